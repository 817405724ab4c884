/*
 * Looks kinds up by scanning the list from the front, so the first match wins, and numbers a new
 * kind from the last entry.
 */
#include "editor/editor_objects_id_list.h"

#include "engine/core/errors.h"

namespace lv {

int32_t EditorObjectsIdList::GetId(std::string_view tag) const {
    for (const auto& entry : _entries) {
        if (entry.Tag() == tag) {
            return entry.Id();
        }
    }
    return -1;
}

std::string EditorObjectsIdList::GetTag(int32_t id) const {
    for (const auto& entry : _entries) {
        if (entry.Id() == id) {
            return entry.Tag();
        }
    }
    return "";
}

void EditorObjectsIdList::AddNewEntry(std::string tag) {
    if (_entries.empty()) {
        throw eng::Error("The kind list needs a first entry to count on from");
    }
    Entry entry;
    // Ids 1, 2, 7 give 8; the order of the entries matters, as only the last one is looked at.
    entry._id = _entries.back().Id() + 1;
    entry._tag = std::move(tag);
    _entries.push_back(std::move(entry));
}

}  // namespace lv

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/fields.h"

namespace lv {

/// The kind list: the id under which each kind of placeable object is stored in a user level, by the kind's tag.
/// Stored levels refer to these ids, so an id once given never changes and is never given to another kind.
class EditorObjectsIdList {
public:
    /// Where the list is authored, under content/.
    static constexpr std::string_view kContentKey = "config/editor_objects_id_list";

    class Entry {
    public:
        void Describe(eng::Fields& fields) {
            fields.Add("id", _id);
            fields.Add("tag", _tag);
        }
        [[nodiscard]] int32_t Id() const { return _id; }
        [[nodiscard]] const std::string& Tag() const { return _tag; }

        int32_t _id = 0;
        std::string _tag;
    };

    void Describe(eng::Fields& fields) { fields.Add("entries", _entries); }

    [[nodiscard]] const std::vector<Entry>& Entries() const { return _entries; }
    /// The id of the first entry with exactly this tag, or -1.
    [[nodiscard]] int32_t GetId(std::string_view tag) const;
    /// The tag of the first entry with this id, or "".
    [[nodiscard]] std::string GetTag(int32_t id) const;
    /// Appends `tag` with the last entry's id plus one, for authoring the list; it must not be empty.
    void AddNewEntry(std::string tag);

private:
    std::vector<Entry> _entries;
};

}  // namespace lv

#pragma once

#include <functional>
#include <vector>

#include "engine/scene/ref.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

namespace lv {

/// The bodies inside a force zone's trigger, in the order they came in, each once. A body counts as inside while the
/// collider that brought it in takes part in the world: a collider that is emptied or switched off reports no exit,
/// and the drawn line, cleared at a restart, must not be pushed from wherever it is drawn next.
class ForceZoneBodies {
public:
    /// The body on the collider's object, if any; false when there is none or it is inside already.
    bool Add(eng::Collider& collider);
    /// Takes out the body on the collider's object; returns it, null when the object has no body.
    eng::Ref<eng::Rigidbody> Remove(eng::Collider& collider);
    /// Drops the bodies that are gone or whose collider left the world, and returns the others. Each body dropped
    /// while it still exists is handed to `left` first, as if it had left the zone.
    std::vector<eng::Ref<eng::Rigidbody>> Current(const std::function<void(eng::Rigidbody&)>& left = {});
    [[nodiscard]] bool Contains(const eng::Rigidbody& body) const;
    [[nodiscard]] size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        eng::Ref<eng::Rigidbody> body;
        eng::Ref<eng::Collider> collider;
    };
    std::vector<Entry> _entries;
};

}  // namespace lv

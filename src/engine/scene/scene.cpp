/*
 * Resolves the first path segment among the live roots and hands the remainder to that root's own
 * search.
 */
#include "engine/scene/scene.h"

namespace eng {

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& root : _roots) {
        if (root->Name() == head && !root->IsDestroying()) {
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

}  // namespace eng

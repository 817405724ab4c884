#pragma once

#include <string>

#include "core/states/async_state_machine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace lv {

/// Finds the one root object of a loaded scene that carries a `T`, looking at the roots themselves, not their
/// children: none raises "Can't find instance of type {0}", several raise "Found multiple instances of type {0}".
namespace SceneHelper {

template <class T>
eng::Ref<T> GetRoot(const eng::Scene& scene) {
    eng::Ref<T> found;
    for (auto& root : scene.Roots()) {
        if (auto candidate = root->GetComponent<T>()) {
            if (found) {
                throw eng::Error("Found multiple instances of type " + StateName<T>());
            }
            found = candidate;
        }
    }
    if (!found) {
        throw eng::Error("Can't find instance of type " + StateName<T>());
    }
    return found;
}

}  // namespace SceneHelper

}  // namespace lv

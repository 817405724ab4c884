#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/device/display.h"
#include "engine/di/container.h"
#include "engine/physics/physics.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tweens.h"

namespace lv::test {

/// Two points no farther apart than `tolerance`, shown as coordinates when they are.
inline ::testing::AssertionResult Near(eng::Vec2 actual, eng::Vec2 expected, float tolerance = 0.01f) {
    if (eng::Distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

/// A headless engine with the game's content, physics and tweens on a virtual clock, into which a test loads a
/// scene of a few objects written as JSON. One step is one physics step.
class SceneFixture : public ::testing::Test {
protected:
    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::Scene> scene;

    /// Injects each loaded scene with what it asks for, when set.
    std::shared_ptr<eng::Container> scope;

    /// Starts the engine with the components that `registerComponents` adds; with `pictures`, also a display
    /// without a window and the sprite loader, for scenes that show sprites.
    void Start(const std::function<void(eng::ComponentRegistry&)>& registerComponents, bool pictures = false) {
        auto owned = std::make_unique<eng::VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        auto& content = engine->AddModule<eng::Content>(std::filesystem::path(LV_SOURCE_DIR) / "content");
        engine->AddModule<eng::SceneLoader>(*engine);
        if (pictures) {
            eng::DisplayOptions options;
            options.headless = true;
            auto& display = engine->AddModule<eng::Display>(options);
            eng::RegisterSpriteLoader(content, display);
        }
        engine->AddModule<eng::Physics>();
        engine->AddModule<eng::Tweens>(*engine);
        if (pictures) {
            eng::RegisterRenderAssets(*engine);
        }
        registerComponents(engine->Components());
        engine->RunFrame();
    }
    void TearDown() override {
        scene.reset();
        scope.reset();
        engine.reset();
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(eng::Time::kFixedStep);
            engine->RunFrame();
        }
    }
    void Seconds(double seconds) { Steps(static_cast<int>(seconds / eng::Time::kFixedStep + 0.5)); }

    /// A scene of the given objects (JSON), injected when there is a scope, its components started with no time
    /// passing.
    void Load(const std::string& objects) {
        scene = engine->GetModule<eng::SceneLoader>().LoadFromText("test", R"({"objects": [)" + objects + "]}");
        if (scope) {
            for (auto& root : scene->Roots()) {
                scope->InjectHierarchy(*root);
            }
        }
        engine->RunFrame();
    }
    [[nodiscard]] eng::GameObject& Find(std::string_view path) const {
        auto* found = scene->Find(path);
        if (found == nullptr) {
            throw std::runtime_error("no " + std::string(path));
        }
        return *found;
    }
    template <class T>
    [[nodiscard]] eng::Ref<T> Get(std::string_view path) const {
        return Find(path).GetComponent<T>();
    }
};

}  // namespace lv::test

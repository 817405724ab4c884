#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/game_engine.h"
#include "driver.h"
#include "engine/content/scene_loader.h"
#include "engine/render/graphics.h"
#include "level/gameplay/basic_gameplay.h"
#include "support/temp_folder.h"

namespace lv::test {

/// One level of the game played by script, as a player would: through pointer events on a virtual clock.
class LevelFixture : public ::testing::Test {
protected:
    std::unique_ptr<eng::Engine> engine;
    eng::VirtualClock* clock = nullptr;
    std::shared_ptr<eng::Scene> level;
    eng::Ref<BasicGameplay> context;
    std::ostringstream output;
    TempFolder data{"lv-level-test"};

    /// Starts a fresh game with nothing loaded.
    void StartGame() {
        engine.reset();
        EngineOptions options;
        options.headless = true;
        options.seed = 3;
        options.launch.dataDir = data.Path();
        auto owned = std::make_unique<eng::VirtualClock>();
        clock = owned.get();
        options.clock = std::move(owned);
        engine = CreateGameEngine(std::move(options));
        // The scripts look at bodies and states, never at pictures: frames skip drawing.
        engine->GetModule<eng::Graphics>().SetDrawOnDemand(true);
    }
    /// Starts a fresh game with the level loaded on its own.
    void Open(const std::string& key) {
        StartGame();
        level = engine->GetModule<eng::SceneLoader>().Load(key);
        context = level->Find("Level")->GetComponent<BasicGameplay>();
    }
    void TearDown() override { engine.reset(); }

    void Play(const std::string& script) {
        drive::Driver driver(*engine, *clock, output);
        ASSERT_TRUE(driver.Run(drive::ParseScript(script))) << output.str();
    }
};

}  // namespace lv::test

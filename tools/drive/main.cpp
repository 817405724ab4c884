// Runs the real game without a window on a virtual clock, from a script of pointer and keyboard actions.

#include <CLI/CLI.hpp>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game_engine.h"
#include "app/launch_options.h"
#include "core/saves/save_service.h"
#include "driver.h"
#include "engine/content/scene_loader.h"
#include "engine/preferences/preferences.h"
#include "level/progress/levels_status_service.h"

namespace {

/// Stores a roadmap's progress as though every level before `level` had been won with three stars.
void StoreReached(const std::filesystem::path& dataFolder, const std::string& roadmap, int level) {
    // For level 30 this stores 29 entries of three stars and then one of zero stars for level 30
    // itself. `level` must be at least 1, or the count wraps round to a huge size; main checks
    // that before calling.
    lv::LevelsCompletionStatusData data;
    data._levelsCompletionStatus.assign(static_cast<size_t>(level - 1), lv::LevelCompletionStatus::ThreeStars);
    data._levelsCompletionStatus.push_back(lv::LevelCompletionStatus::ZeroStars);
    lv::SaveService(dataFolder).Save(data, lv::LevelsStatusService::SaveFileName(roadmap));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Drives the game from a script, without a window, as fast as it can."};
    lv::LaunchOptions launch;
    std::string size;
    std::string date;
    uint64_t seed = 1;
    int age = -1;
    std::vector<std::string> reached;
    std::string script;
    app.add_option("--data-dir", launch.dataDir, "Folder for saves and settings (default: a fresh temporary one)")
        ->type_name("DIR");
    app.add_option("--server", launch.server, "Use the backend at this URL")->type_name("URL");
    app.add_option("--scene", launch.scene, "Open one content scene on its own")->type_name("KEY");
    app.add_option("--size", size, "Picture size (default 540x960)")->type_name("WxH");
    app.add_option("--seed", seed, "Seed of the game's random generator (default 1)")->type_name("N");
    app.add_option("--date", date, "The device's date and time, as 2026-03-01T12:00")->type_name("DATE");
    app.add_option("--age", age, "Store this age beforehand")->type_name("N");
    app.add_option("--reached", reached, "Store progress beforehand: every level of the roadmap before N won")
        ->type_name("ROADMAP/N");
    app.add_option("SCRIPT", script, "The script; - reads standard input")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives here as a ParseError; `exit` prints the help or the
        // error and returns the matching exit code.
        return app.exit(e);
    }
    if (!size.empty() && !lv::ParseSize(size, launch.width, launch.height)) {
        std::fprintf(stderr, "lunavessa-drive: --size takes WxH, for example 540x960\n");
        return 2;
    }
    // A fixed start instead of the real time, so that runs without --date begin at the same
    // moment.
    eng::LocalDateTime start{2026, 3, 1, 12, 0, 0};
    if (!date.empty() && !eng::LocalDateTime::Parse(date, start)) {
        std::fprintf(stderr, "lunavessa-drive: --date takes 2026-03-01T12:00\n");
        return 2;
    }
    std::string text;
    if (script == "-") {
        std::stringstream in;
        in << std::cin.rdbuf();
        text = in.str();
    } else {
        std::ifstream file(script);
        if (!file) {
            std::fprintf(stderr, "lunavessa-drive: cannot read %s\n", script.c_str());
            return 2;
        }
        std::stringstream in;
        in << file.rdbuf();
        text = in.str();
    }
    try {
        // Parsed before the folder and the engine exist, so a script with a syntax error ends
        // early, through the catch below, with exit code 1.
        auto commands = lv::drive::ParseScript(text);
        // A run never touches the player's own saves unless told where they are.
        std::filesystem::path scratch;
        if (launch.dataDir.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "lunavessa-drive-XXXXXX").string();
            // mkdtemp writes the folder's final name over the six X's in place, so it needs the
            // string's own mutable buffer.
            if (mkdtemp(pattern.data()) == nullptr) {
                throw std::runtime_error("cannot make a temporary data folder");
            }
            scratch = pattern;
            launch.dataDir = scratch;
        }
        // Removes the temporary folder on leaving this block, by the early return or an exception
        // too. It is declared before the engine and the driver, so it is destroyed after them,
        // once they no longer use the folder. With --data-dir the path is empty and nothing is
        // deleted.
        struct Cleanup {
            std::filesystem::path path;
            ~Cleanup() {
                std::error_code ignored;
                if (!path.empty()) {
                    std::filesystem::remove_all(path, ignored);
                }
            }
        } cleanup{scratch};
        lv::EngineOptions options;
        options.launch = launch;
        options.headless = true;
        options.seed = seed;
        auto clock = std::make_unique<eng::VirtualClock>(start);
        // Taken before the move below empties `clock`. The clock object itself stays where it is,
        // so the driver advances the same clock that the engine was given.
        auto& virtualClock = *clock;
        options.clock = std::move(clock);
        auto engine = lv::CreateGameEngine(std::move(options));
        // A negative age means that none is stored. Age and progress both go in before the first
        // scene is loaded below.
        if (age >= 0) {
            engine->GetModule<eng::Preferences>().SetInt("userAge", age);
        }
        for (const auto& progress : reached) {
            auto slash = progress.find('/');
            // A missing slash or a missing number gives 0, which the check below refuses.
            // Normal/30 splits into the roadmap Normal and level 30.
            int level = slash == std::string::npos ? 0 : std::atoi(progress.c_str() + slash + 1);
            if (level < 1) {
                std::fprintf(stderr, "lunavessa-drive: --reached takes ROADMAP/N, for example Normal/30\n");
                return 2;
            }
            StoreReached(engine->GetModule<eng::Preferences>().Path().parent_path(), progress.substr(0, slash), level);
        }
        engine->GetModule<eng::SceneLoader>().Load(launch.scene.empty() ? std::string(lv::kFirstScene) : launch.scene);
        lv::drive::Driver driver(*engine, virtualClock, std::cout);
        return driver.Run(commands) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lunavessa-drive: %s\n", e.what());
        return 1;
    }
}

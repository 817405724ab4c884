// The game: opens its window and runs until the player closes it.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "app/game_engine.h"
#include "core/config/version.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/device/input.h"
#include "online/http_backend.h"
#include "platform/crash/crash_reporter.h"

namespace {

// Builds the engine, queues up one scene and runs frames until the input module reports a quit
// request. The engine is local to this function, so it is destroyed on the way out, whether by
// return or by exception.
int Run(const lv::LaunchOptions& launch) {
    lv::EngineOptions options;
    options.launch = launch;
    auto engine = lv::CreateGameEngine(std::move(options));
    auto& loader = engine->GetModule<eng::SceneLoader>();
    // With no --scene the key is empty and kFirstScene is used; a given key replaces it, so that
    // scene opens first.
    loader.Load(launch.scene.empty() ? std::string(lv::kFirstScene) : launch.scene);
    auto& input = engine->GetModule<eng::Input>();
    try {
        while (!input.QuitRequested()) {
            engine->RunFrame();
        }
    } catch (...) {
        // Reported while the engine, and with it the crash reporter, still stands.
        lv::ReportUnhandledError(std::current_exception());
        // Rethrown so that the engine is unwound and main can print the message and return 1.
        throw;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Lunavessa: draw one line and keep the cat safe."};
    lv::LaunchOptions launch;
    std::string size;
    app.add_option("--data-dir", launch.dataDir, "Folder for saves and settings (default: the XDG data folder)")
        ->type_name("DIR");
    app.add_option("--server", launch.server, "Use the backend at this URL instead of the built-in one")
        ->type_name("URL");
    app.add_option("--scene", launch.scene, "Open one content scene on its own, by its key under content/")
        ->type_name("KEY");
    app.add_option("--size", size, "Window size (default 540x960)")->type_name("WxH");
    app.add_flag("--version", launch.showVersion, "Print the version and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also signals --help by throwing a ParseError, so this path prints the help or the
        // error and returns the matching status.
        return app.exit(e);
    }
    // Answered before the size and server checks, so a bad value in either does not stop the
    // version from being printed.
    if (launch.showVersion) {
        std::printf("Lunavessa %s\n", lv::kGameVersion);
        return 0;
    }
    // An empty size skips parsing and keeps the default width and height; "800x600" gives 800 and
    // 600. Status 2 stands for a rejected option value, 1 for a failed run.
    if (!size.empty() && !lv::ParseSize(size, launch.width, launch.height)) {
        std::fprintf(stderr, "lunavessa: --size takes WxH, for example 540x960\n");
        return 2;
    }
    // Checked before Run so that a malformed address ends here, before an engine is built.
    if (!launch.server.empty()) {
        try {
            online::HttpBackend address(launch.server);  // only checks the address; nothing is sent
        } catch (const std::invalid_argument& e) {
            std::fprintf(stderr, "lunavessa: --server: %s\n", e.what());
            return 2;
        }
    }
    try {
        return Run(launch);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lunavessa: %s\n", e.what());
        return 1;
    }
}

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/runtime/engine.h"

namespace lv {

/// The scene the game opens when no other is asked for: it holds the root scope and so starts the game.
inline constexpr const char* kFirstScene = "scenes/main/first";

/// What the game was asked to do on its command line; the driver adds its own on top.
struct LaunchOptions {
    std::filesystem::path dataDir;  // the player's data folder; empty: the XDG default
    std::string server;             // a backend to use instead of the built-in one
    std::string scene;              // a content scene to open on its own
    int width = 540;
    int height = 960;
    bool showVersion = false;
};

/// The launch options as the engine was built with them, the data folder resolved: how the root scope learns of
/// `--server`.
class LaunchModule final : public eng::EngineModule {
public:
    explicit LaunchModule(LaunchOptions options) : _options(std::move(options)) {}
    [[nodiscard]] const LaunchOptions& Options() const { return _options; }

private:
    LaunchOptions _options;
};

/// The data folder the XDG convention gives: $XDG_DATA_HOME/lunavessa, else ~/.local/share/lunavessa.
std::filesystem::path DefaultDataDir();

/// Parses "WxH" ("540x960"); false on anything else or on a size outside 100..10000.
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace lv

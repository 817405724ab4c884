/*
 * Finds the default data folder from the environment and reads window sizes.
 */
#include "app/launch_options.h"

#include <cstdio>
#include <cstdlib>

namespace lv {

std::filesystem::path DefaultDataDir() {
    // A relative path is passed over, since the convention demands absolute ones.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "lunavessa";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "lunavessa";
    }
    return std::filesystem::current_path() / "lunavessa-data";
}

bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0;
    int h = 0;
    int consumed = 0;
    // %n tells how much was read and isn't counted in the result: 540x960px gives 7 of 9
    // characters and fails.
    if (std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &consumed) != 2 || static_cast<size_t>(consumed) != text.size()) {
        return false;
    }
    if (w < 100 || h < 100 || w > 10000 || h > 10000) {
        return false;
    }
    // Written on success only.
    width = w;
    height = h;
    return true;
}

}  // namespace lv

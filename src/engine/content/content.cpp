/*
 * Maps content keys to files under one root folder and shares what is loaded from them.
 * `LoadUntyped` looks in a cache of weak pointers, then finds the loader by type, resolves the key
 * with that loader's endings and runs it. Labels are read once in the constructor and expanded to
 * sorted key lists, so files added later do not join them.
 */
#include "engine/content/content.h"

#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace eng {
namespace fs = std::filesystem;

Content::Content(fs::path root) : _root(std::move(root)) {
    ReadLabels();
}

// Climbs from the executable's folder and takes the first one holding `content/config`: for
// `/a/bin/game` it tries `/a/bin`, `/a`, then `/`. If the link cannot be read or nothing matches,
// the source folder fixed at build time is used.
fs::path Content::FindRoot() {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (fs::path dir = executable.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "content" / "config")) {
                return dir / "content";
            }
            // The parent of the root folder is the root itself, so without this the loop would not
            // end.
            if (dir == dir.root_path()) {
                break;
            }
        }
    }
    return fs::path(LV_SOURCE_DIR) / "content";
}

// Needs `_root` to be set, as `KeysUnder` searches below it. A missing label file simply means no
// labels.
void Content::ReadLabels() {
    fs::path file = _root / "config" / "labels.json";
    if (!fs::exists(file)) {
        return;
    }
    std::ifstream in(file);
    nlohmann::json labels;
    try {
        in >> labels;
    } catch (const nlohmann::json::exception& e) {
        throw ContentError("config/labels.json: " + std::string(e.what()));
    }
    // Each label names folders; every JSON file below such a folder carries it.
    for (auto& [label, folders] : labels.items()) {
        auto& keys = _labels[label];
        for (auto& folder : folders) {
            auto found = KeysUnder(folder.get<std::string>(), ".json");
            keys.insert(keys.end(), found.begin(), found.end());
        }
        std::sort(keys.begin(), keys.end());
    }
}

// An empty path means not found. Keys with ".." could leave the content folder, and a leading
// slash would make the join discard `_root`, so both are refused.
fs::path Content::Resolve(std::string_view key, const std::vector<std::string>& extensions) const {
    if (key.empty() || key.find("..") != std::string_view::npos || key.front() == '/') {
        return {};
    }
    fs::path base = _root / fs::path(std::string(key));
    for (auto& extension : extensions) {
        fs::path candidate = base;
        // Appends instead of replacing an ending, so a key with a dot keeps it: "art/v1.2" becomes
        // "art/v1.2.png".
        candidate += extension;
        if (fs::is_regular_file(candidate)) {
            return candidate;
        }
    }
    return {};
}

bool Content::Exists(std::string_view key) const {
    if (key.empty() || key.find("..") != std::string_view::npos) {
        return false;
    }
    fs::path base = _root / fs::path(std::string(key));
    std::error_code error;
    for (auto& entry : fs::directory_iterator(base.parent_path(), error)) {
        // The stem drops just the last ending, so "art/cat" matches `cat.png` but not
        // `cat.old.png`. A folder that cannot be opened yields no entries and the answer is false.
        if (entry.is_regular_file() && entry.path().stem() == base.filename()) {
            return true;
        }
    }
    return false;
}

// A type without a loader has no endings to test, so any file with the key's name counts.
bool Content::Exists(std::type_index type, std::string_view key) const {
    auto loader = _loaders.find(type);
    if (loader == _loaders.end()) {
        return Exists(key);
    }
    return !Resolve(key, loader->second.extensions).empty();
}

// The cache key includes the type, so one key loaded as two types gives two assets. An expired
// entry counts as absent and is loaded again.
std::shared_ptr<void> Content::LoadUntyped(std::type_index type, std::string_view key) {
    auto cacheKey = std::make_pair(type, std::string(key));
    if (auto found = _cache.find(cacheKey); found != _cache.end()) {
        if (auto held = found->second.lock()) {
            return held;
        }
    }
    auto loader = _loaders.find(type);
    if (loader == _loaders.end()) {
        throw ContentError(std::string(key) + ": no loader for this kind of asset");
    }
    fs::path path = Resolve(key, loader->second.extensions);
    if (path.empty()) {
        throw ContentError(std::string(key) + ": no such content");
    }
    std::shared_ptr<void> asset;
    try {
        asset = loader->second.load({std::string(key), path});
    } catch (const ContentError&) {
        // Passed on as the loader wrote it; other exceptions are turned into `ContentError` below
        // with the key in front.
        throw;
    } catch (const std::exception& e) {
        throw ContentError(std::string(key) + ": " + e.what());
    }
    if (asset == nullptr) {
        throw ContentError(std::string(key) + ": could not be loaded");
    }
    // Stored as a weak pointer, so the cache itself keeps nothing alive. Failures throw before
    // this line, so a later call tries the file again.
    _cache[cacheKey] = asset;
    return asset;
}

std::vector<std::string> Content::KeysWithLabel(std::string_view label) const {
    auto found = _labels.find(label);
    return found == _labels.end() ? std::vector<std::string>{} : found->second;
}

// Keys are relative to the content root, not to `folder`: `levels/Normal/7.json` gives
// "levels/Normal/7". A missing folder gives an empty list, and an error on the way ends the walk
// with what was found so far.
std::vector<std::string> Content::KeysUnder(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> keys;
    fs::path base = _root / fs::path(std::string(folder));
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(base, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == extension) {
            fs::path relative = fs::relative(it->path(), _root);
            relative.replace_extension();
            keys.push_back(relative.generic_string());
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string Content::ReadText(std::string_view key, std::string_view extension) const {
    fs::path path = Resolve(key, {std::string(extension)});
    if (path.empty()) {
        throw ContentError(std::string(key) + std::string(extension) + ": no such content");
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Entries of released assets stay in the map, so its size would count too many.
size_t Content::LoadedCount() const {
    return static_cast<size_t>(
        std::count_if(_cache.begin(), _cache.end(), [](auto& entry) { return !entry.second.expired(); }));
}

std::string Content::KeyOf(const void* asset) const {
    for (const auto& [cacheKey, held] : _cache) {
        // Locking skips released assets, whose old address may by now belong to something else.
        if (auto locked = held.lock(); locked && locked.get() == asset) {
            return cacheKey.second;
        }
    }
    return {};
}

}  // namespace eng

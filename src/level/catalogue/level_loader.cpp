/*
 * Builds a table of level scenes per roadmap from the content labels, then loads and unloads those
 * scenes by number. InitializeAsync must finish first, since loading and counting throw until it
 * has. It collects the keys under each label, sorts them by the number in the key and accepts only
 * an unbroken run from 1. LoadLevelAsync then turns a level into an index in that table and keeps
 * the scene it loads, so that the next load or unload can remove it.
 */
#include "level/catalogue/level_loader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <numeric>
#include <stdexcept>

#include "core/scenes/scene_helper.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"

namespace lv {

// Only the first run of digits counts, wherever it stands: "world2/level_05" gives 2, not 5.
int LevelLoader::LevelNumber(const std::string& key) {
    // The cast matters because std::isdigit is undefined for a negative char.
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    auto begin = std::find_if(key.begin(), key.end(), digit);
    auto end = std::find_if_not(begin, key.end(), digit);
    if (begin == end) {
        throw std::invalid_argument("Level " + key + " has no number in its key");
    }
    int number = 0;
    auto [last, error] = std::from_chars(&*begin, key.data() + (end - key.begin()), number);
    // The run holds at least one digit, so overflow is the only error that can occur here.
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range("Level " + key + " has a number too large");
    }
    return number;
}

eng::Task<> LevelLoader::InitializeAsync(std::vector<std::string> roadmaps) {
    if (_initialized) {
        throw eng::Error("Already initialized");
    }
    auto& content = eng::Engine::Current().GetModule<eng::Content>();
    std::vector<UnsortedRoadmap> unsorted;
    for (const auto& name : roadmaps) {
        // A roadmap whose label has no keys gets no entry, so asking for it later throws instead
        // of returning 0 levels.
        for (const auto& key : content.KeysWithLabel(name)) {
            auto entry = std::find_if(unsorted.begin(), unsorted.end(), [&](auto& road) { return road.Name == name; });
            if (entry == unsorted.end()) {
                entry = unsorted.insert(unsorted.end(), UnsortedRoadmap{name, {}});
            }
            entry->Levels.push_back({key, LevelNumber(key)});
        }
    }
    _roadmaps.clear();
    for (auto& [name, levels] : unsorted) {
        // By number; equal numbers keep the order in which the content listed them.
        std::vector<size_t> order(levels.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return std::pair(levels[a].LevelIndex, a) < std::pair(levels[b].LevelIndex, b);
        });
        RoadmapContainer container;
        int expected = 1;
        for (size_t position : order) {
            const auto& level = levels[position];
            // Gaps and repeats both stop here: numbers 1, 2, 4 and numbers 1, 2, 2 each report
            // level 3 as missing.
            if (level.LevelIndex != expected) {
                throw eng::Error(fmt::format("Missing level {0} on roadmap {1}", expected, name));
            }
            container.Levels.push_back(level.LevelLocation);
            ++expected;
        }
        _roadmaps[name] = std::move(container);
    }
    // Set last, so after a throw above the call can be repeated; the repeat clears the partly
    // filled table.
    _initialized = true;
    co_return;
}

const LevelLoader::RoadmapContainer& LevelLoader::Roadmap(const std::string& roadmap) const {
    auto found = _roadmaps.find(roadmap);
    if (found == _roadmaps.end()) {
        throw std::out_of_range("The given key '" + roadmap + "' was not present in the dictionary");
    }
    return found->second;
}

eng::Task<eng::Ref<ILevelContext>> LevelLoader::LoadLevelAsync(std::string roadmap, int level) {
    if (!_initialized) {
        throw eng::Error("Not initialized");
    }
    // The old scene goes before the arguments are checked, so an unknown roadmap or level throws
    // with no level loaded.
    co_await UnloadLevelAsync();
    const auto& levels = Roadmap(roadmap).Levels;
    if (level < 1 || level > static_cast<int>(levels.size())) {
        throw std::out_of_range(fmt::format("Level {} is out of range on roadmap {}", level, roadmap));
    }
    _loadedScene = co_await eng::Engine::Current().GetModule<eng::SceneLoader>().LoadAsync(levels[level - 1]);
    // A scene without its one root context stays loaded: the next load or unload removes it.
    co_return SceneHelper::GetRoot<ILevelContext>(*_loadedScene);
}

eng::Task<> LevelLoader::UnloadLevelAsync() {
    if (_loadedScene == nullptr || _loadedScene->IsUnloaded()) {
        co_return;
    }
    // The member is emptied before the wait, so a second call made meanwhile finds nothing to
    // unload and returns at once.
    auto scene = std::move(_loadedScene);
    _loadedScene = nullptr;
    co_await eng::Engine::Current().GetModule<eng::SceneLoader>().UnloadAsync(std::move(scene));
}

int LevelLoader::LevelsCount(const std::string& roadmap) const {
    if (!_initialized) {
        throw eng::Error("Not initialized");
    }
    return static_cast<int>(Roadmap(roadmap).Levels.size());
}

}  // namespace lv

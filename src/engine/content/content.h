#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/errors.h"
#include "engine/runtime/engine.h"

namespace eng {

/// What a loader is given: the key asked for and the file found for it.
struct AssetSource {
    std::string key;
    std::filesystem::path path;
};

/// The game's content folder, addressed by key: the path under `content/` without its ending
/// ("art/cat/sleep", "scenes/demos/drawing"). Assets of one type and key are loaded once and shared; the count
/// of the handles (the `shared_ptr`s) given out keeps them, and the last one to go releases them. Labels name
/// groups of keys ("Normal" for that roadmap's levels), read from `config/labels.json`.
class Content final : public EngineModule {
public:
    explicit Content(std::filesystem::path root);

    /// The folder `content/` for this program: beside or above the executable's folder, or the source tree's.
    static std::filesystem::path FindRoot();

    [[nodiscard]] const std::filesystem::path& Root() const { return _root; }

    /// Registers how assets of type `T` load from files with these endings (".svg", ".png"): the first ending
    /// for which a file exists wins.
    template <class T>
    void RegisterLoader(std::vector<std::string> extensions,
                        std::function<std::shared_ptr<T>(const AssetSource&)> load) {
        _loaders[typeid(T)] = {
            std::move(extensions),
            [load = std::move(load)](const AssetSource& source) -> std::shared_ptr<void> { return load(source); }};
    }

    /// The asset, loaded now if it is not held already. Raises `ContentError` naming the key when it is
    /// missing or broken.
    template <class T>
    std::shared_ptr<T> Load(std::string_view key) {
        return std::static_pointer_cast<T>(LoadUntyped(typeid(T), key));
    }
    /// The same, completing on a later frame (never inside the call).
    template <class T>
    Task<std::shared_ptr<T>> LoadAsync(std::string key) {
        co_await Engine::Current().GetScheduler().NextFrame();
        co_return Load<T>(key);
    }
    [[nodiscard]] std::shared_ptr<void> LoadUntyped(std::type_index type, std::string_view key);
    [[nodiscard]] bool HasLoader(std::type_index type) const { return _loaders.contains(type); }

    /// Whether a file exists for the key, with any ending that a loader of `type` takes (any file at all when
    /// no type is given).
    [[nodiscard]] bool Exists(std::string_view key) const;
    [[nodiscard]] bool Exists(std::type_index type, std::string_view key) const;
    /// The file for a key and one of the given endings; empty when there is none.
    [[nodiscard]] std::filesystem::path Resolve(std::string_view key, const std::vector<std::string>& extensions) const;
    /// Keys carrying the label, sorted.
    [[nodiscard]] std::vector<std::string> KeysWithLabel(std::string_view label) const;
    /// Every key under a folder ("levels/Normal"), without endings, sorted.
    [[nodiscard]] std::vector<std::string> KeysUnder(std::string_view folder, std::string_view extension) const;
    /// Reads a whole file of the content folder as text.
    [[nodiscard]] std::string ReadText(std::string_view key, std::string_view extension) const;

    /// Number of distinct assets held right now.
    [[nodiscard]] size_t LoadedCount() const;
    /// The key an asset held right now was loaded under; empty for one that did not come from here. For tools
    /// that describe what is on screen.
    [[nodiscard]] std::string KeyOf(const void* asset) const;

private:
    struct Loader {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<void>(const AssetSource&)> load;
    };
    void ReadLabels();

    std::filesystem::path _root;
    std::map<std::type_index, Loader> _loaders;
    std::map<std::pair<std::type_index, std::string>, std::weak_ptr<void>> _cache;
    std::map<std::string, std::vector<std::string>, std::less<>> _labels;
};

}  // namespace eng

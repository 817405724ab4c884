#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/runtime/engine.h"

namespace eng {

/// Small values kept on the device between runs, by key: integers, floats and texts. They live in one file in
/// the data folder, and every change is written at once, atomically: after a crash the file holds the values
/// from before the change or after it, never a mix.
class Preferences final : public EngineModule {
public:
    static constexpr std::string_view kFileName = "preferences.json";

    /// Reads `folder`/preferences.json when it exists; an unreadable file is logged and counts as empty.
    explicit Preferences(std::filesystem::path folder);

    [[nodiscard]] bool HasKey(std::string_view key) const;
    /// The stored value, or `fallback` when the key is missing or holds another kind of value.
    [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    /// A key holds one value of one kind: setting it again replaces what it held.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file now; false (and logged) when that failed, the old file staying as it was. The values
    /// set are kept either way and written with the next change.
    bool Save();
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Put(std::string_view key, Value value);

    std::filesystem::path _folder;
    std::filesystem::path _path;
    std::map<std::string, Value, std::less<>> _values;
};

/// Replaces the file at `path` with `text` so that it holds the old text or the new one whatever happens: the
/// text goes to "<path>.tmp" beside it, is flushed to the disc, and that file is renamed over `path`. On
/// failure returns false with the reason in `error`, leaving `path` untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);

}  // namespace eng

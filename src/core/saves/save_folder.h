#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

/// The save folder, "GameData" in the persistent data folder, and its files. A file is replaced whole and never
/// half: the bytes go to a temporary file beside it, are flushed to the device, and the temporary is then renamed
/// over the file, so a crash leaves the old file or the new one. Temporaries are never listed as save files, and
/// those that a crash left behind are removed when the folder is opened. File names are plain names: a name that
/// could reach outside the folder (empty, ".", "..", with a slash, a backslash or a NUL) or that a temporary
/// uses is refused with a SaveError.
class SaveFolder {
public:
    static constexpr std::string_view kFolderName = "GameData";
    /// Beside the save folder: where damaged files are moved.
    static constexpr std::string_view kDamagedFolderName = "GameData.damaged";

    explicit SaveFolder(std::filesystem::path dataFolder);

    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }
    [[nodiscard]] bool Exists() const;

    [[nodiscard]] bool Has(const std::string& name) const;
    /// The file's bytes; none when there is no such file. Raises SaveError when it cannot be read.
    [[nodiscard]] std::optional<std::vector<uint8_t>> Read(const std::string& name) const;
    /// Replaces the file whole. Creates the folder first when asked to, else fails without it. Raises SaveError.
    void Write(const std::string& name, std::span<const uint8_t> bytes, bool createFolder) const;
    /// The names of the save files directly in the folder, in byte order. Raises SaveError when the folder is
    /// missing.
    [[nodiscard]] std::vector<std::string> List() const;
    /// Moves the file into the damaged folder, named after it and the local time ("Money.20260301-120000", then
    /// "-2", "-3"... when that is taken); returns where it went. Raises SaveError.
    std::filesystem::path SetAside(const std::string& name) const;

    /// Whether `name` may be used as a save file's name.
    [[nodiscard]] static bool IsPlainName(std::string_view name);

private:
    [[nodiscard]] std::filesystem::path FilePath(const std::string& name) const;
    void RemoveTemporaries() const;

    std::filesystem::path _dataFolder;
    std::filesystem::path _path;
};

/// Replaces the file at `path` whole, as the save folder does its files: the bytes go to `temporary` beside it, are
/// flushed to the device and renamed over it, so a crash leaves the old file or the new one. Raises SaveError.
void ReplaceFileWhole(const std::filesystem::path& path, const std::filesystem::path& temporary,
                      std::span<const uint8_t> bytes);
/// `ReplaceFileWhole` with `text`, through a temporary named after the file with ".tmp" added.
void ReplaceFileWhole(const std::filesystem::path& path, std::string_view text);

}  // namespace lv

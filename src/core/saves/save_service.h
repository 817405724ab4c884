#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/saves/save_folder.h"
#include "core/saves/save_format.h"

namespace lv {

/// The game's local state: one record per named file in the save folder, and the whole folder as text for the
/// cloud copy. Every call blocks the main loop while the file is read or written.
class ISaveService {
public:
    virtual ~ISaveService() = default;

    /// Writes `data` as the whole file, creating the save folder first if needed. A type that is not serializable
    /// is logged as an error and nothing is written. Raises SaveError when the file cannot be written.
    template <class T>
    void Save(const T& data, const std::string& filename) {
        if (IsSerializable<T>()) {
            if constexpr (SaveRoot<T>) {
                WriteFile(filename, EncodeSave(data));
            }
        }
    }

    /// The record of the file; a fresh `T` when there is no file or `T` is not serializable (logged as an error).
    /// Raises SaveError when the file cannot be read, SaveFormatError when it does not hold a `T`. Callers use
    /// `LoadOrFresh`, which survives a damaged file.
    template <class T>
    [[nodiscard]] T Load(const std::string& filename) {
        static_assert(std::default_initializable<T>, "a saved type gives its fresh state with no arguments");
        if (!IsSerializable<T>()) {
            return T{};
        }
        if constexpr (SaveRoot<T>) {
            auto bytes = ReadFile(filename);
            return bytes ? DecodeSaveFile<T>(*bytes, filename) : T{};
        } else {
            return T{};
        }
    }

    [[nodiscard]] virtual bool HasSaved(const std::string& filename) = 0;
    /// Every save file directly in the folder: its name, and its bytes in standard Base64. Raises SaveError when
    /// the folder does not exist.
    [[nodiscard]] virtual std::map<std::string, std::string> GetAllSaveData() = 0;
    /// Writes each entry's decoded bytes as the whole file of that name, in key order. An entry that fails (a name
    /// that is not a plain file name, bad Base64, no save folder, a write error) is logged as a warning and the
    /// next one is tried. Creates no folder and deletes no file.
    virtual void SetSaveData(const std::map<std::string, std::string>& data) = 0;
    /// Moves a damaged file out of the save folder, keeping it for inspection; returns where it went.
    virtual std::filesystem::path SetAside(const std::string& filename) = 0;

protected:
    virtual void WriteFile(const std::string& filename, std::span<const uint8_t> bytes) = 0;
    /// None when there is no such file.
    virtual std::optional<std::vector<uint8_t>> ReadFile(const std::string& filename) = 0;
};

/// The save service over the save folder of a persistent data folder. It keeps nothing but the folder's path.
class SaveService final : public ISaveService {
public:
    /// `dataFolder` is the persistent data folder (the program's data directory; a test's own folder); the files go
    /// to its "GameData".
    explicit SaveService(std::filesystem::path dataFolder) : _folder(std::move(dataFolder)) {}

    [[nodiscard]] bool HasSaved(const std::string& filename) override { return _folder.Has(filename); }
    [[nodiscard]] std::map<std::string, std::string> GetAllSaveData() override;
    void SetSaveData(const std::map<std::string, std::string>& data) override;
    std::filesystem::path SetAside(const std::string& filename) override { return _folder.SetAside(filename); }

    [[nodiscard]] const SaveFolder& Folder() const { return _folder; }

protected:
    void WriteFile(const std::string& filename, std::span<const uint8_t> bytes) override {
        _folder.Write(filename, bytes, true);
    }
    std::optional<std::vector<uint8_t>> ReadFile(const std::string& filename) override {
        return _folder.Read(filename);
    }

private:
    SaveFolder _folder;
};

}  // namespace lv

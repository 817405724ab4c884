#pragma once

#include <filesystem>
#include <string>

#include "core/saves/save_folder.h"
#include "core/saves/save_format.h"

namespace lv {

/// Save records as files of the save folder, for the few owners that keep their file without the save service
/// (the item catalogues' unlock lists, the update notice). Same folder, naming and format as `SaveService`.
class BinarySerializer {
public:
    /// `dataFolder` is the persistent data folder; the files go to its "GameData".
    explicit BinarySerializer(std::filesystem::path dataFolder) : _folder(std::move(dataFolder)) {}

    [[nodiscard]] bool HasSaved(const std::string& filename) const { return _folder.Has(filename); }

    /// Writes `data` as the whole file, creating the folder first if needed. A type that is not serializable is
    /// logged as an error and nothing is written. Raises SaveError when the file cannot be written.
    template <class T>
    void Save(const T& data, const std::string& filename) const {
        if (IsSerializable<T>()) {
            if constexpr (SaveRoot<T>) {
                _folder.Write(filename, EncodeSave(data), true);
            }
        }
    }

    /// The record of the file; a fresh `T` when there is no file or `T` is not serializable (logged as an error).
    /// Raises SaveError when the file cannot be read, SaveFormatError when it does not hold a `T`.
    template <class T>
    [[nodiscard]] T Load(const std::string& filename) const {
        static_assert(std::default_initializable<T>, "a saved type gives its fresh state with no arguments");
        if (!IsSerializable<T>()) {
            return T{};
        }
        if constexpr (SaveRoot<T>) {
            auto bytes = _folder.Read(filename);
            return bytes ? DecodeSaveFile<T>(*bytes, filename) : T{};
        } else {
            return T{};
        }
    }

    /// Moves a damaged file out of the save folder; see `SaveFolder::SetAside`.
    std::filesystem::path SetAside(const std::string& filename) const { return _folder.SetAside(filename); }

    [[nodiscard]] const SaveFolder& Folder() const { return _folder; }

private:
    SaveFolder _folder;
};

}  // namespace lv

/*
 * Turns the save folder into a map from file name to Base64 text and back, through the same
 * SaveFolder that single records use.
 */
#include "core/saves/save_service.h"

#include "core/saves/base64.h"
#include "engine/core/log.h"

namespace lv {

std::map<std::string, std::string> SaveService::GetAllSaveData() {
    std::map<std::string, std::string> data;
    for (const std::string& name : _folder.List()) {
        // A file that has gone since the listing yields no bytes and is left out of the map.
        if (auto bytes = _folder.Read(name)) {
            data.emplace(name, EncodeBase64(*bytes));
        }
    }
    return data;
}

void SaveService::SetSaveData(const std::map<std::string, std::string>& data) {
    for (const auto& [name, text] : data) {
        try {
            if (!SaveFolder::IsPlainName(name)) {
                throw SaveError("not a plain file name");
            }
            _folder.Write(name, DecodeBase64(text), false);
        } catch (const std::exception& error) {
            eng::LogWarning("Save data '{}' was not written: {}", name, error.what());
        }
    }
}

}  // namespace lv

/*
 * Loads the store's configuration from a JSON file, checking its shape strictly and stopping at
 * the first fault. Both keys are optional, so `{}` gives a configuration with no remote values and
 * no admins.
 */
#include "online/store_config.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace online {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(fmt::format("store config {}: {}", path, what));
}

}  // namespace

StoreConfig StoreConfig::Load(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        Fail(path, "cannot be read");
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(stream);
    } catch (const nlohmann::json::parse_error& error) {
        Fail(path, fmt::format("is not JSON ({})", error.what()));
    }
    if (!json.is_object()) {
        Fail(path, "must hold one JSON object");
    }
    StoreConfig config;
    for (const auto& [key, value] : json.items()) {
        if (key == "remoteValues") {
            if (!value.is_object()) {
                Fail(path, "\"remoteValues\" must be an object of key to value");
            }
            for (const auto& [name, remote] : value.items()) {
                // The value is kept as JSON text, not unwrapped: the number 150 becomes `150`,
                // while the string 1.4.0 keeps its quotes and becomes `"1.4.0"`.
                config.remoteValues[name] = remote.dump();
            }
        } else if (key == "admins") {
            if (!value.is_array()) {
                Fail(path, "\"admins\" must be an array of user ids");
            }
            for (const auto& admin : value) {
                if (!admin.is_string() || admin.get_ref<const std::string&>().empty()) {
                    Fail(path, fmt::format("\"admins\" holds {}, which is not a user id", admin.dump()));
                }
                // The set drops an id that is listed twice.
                config.admins.insert(admin.get<std::string>());
            }
        } else {
            // Refusing unknown keys makes a misspelling such as "admin" stop the load; ignoring it
            // would leave the admins empty without a word.
            Fail(path, fmt::format("unknown key \"{}\" (known: \"remoteValues\", \"admins\")", key));
        }
    }
    return config;
}

}  // namespace online

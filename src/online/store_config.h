#pragma once

#include <map>
#include <set>
#include <string>

namespace online {

/// What a backend is told rather than what it stores: the remote values it hands out and the user ids of the
/// admins. `lunavessa-server --config FILE` reads it from a JSON file:
///
///     { "remoteValues": { "level_load_price": 150, "new_app_version": "1.4.0" },
///       "admins": [ "u-3f9c..." ] }
struct StoreConfig {
    std::map<std::string, std::string> remoteValues;  // key to a JSON text
    std::set<std::string> admins;

    /// Reads the file; throws `std::runtime_error` naming the file and the fault when it is not of that form.
    static StoreConfig Load(const std::string& path);
};

}  // namespace online

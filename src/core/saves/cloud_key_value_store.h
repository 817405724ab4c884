#pragma once

#include <functional>
#include <map>
#include <string>

namespace lv {

/// How a synchronisation treats the values set since the last one.
enum class CloudWrite {
    Replace,     // every value set replaces the cloud's
    OnlyAbsent,  // only keys the cloud lacks are written; the cloud keeps the values it holds
};

/// A key-value store of strings kept in the cloud for this player. Values are set locally and sent at the next
/// synchronisation; reads see the cloud as of the last synchronisation that succeeded. Main loop only.
class ICloudKeyValueStore {
public:
    using SyncResult = std::function<void(bool success)>;

    virtual ~ICloudKeyValueStore() = default;

    /// Keeps `value` under `key` locally, for sending at the next synchronisation.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    /// The cloud's value of `key` as of the last synchronisation; empty when it held none.
    [[nodiscard]] virtual std::string GetString(const std::string& key) const = 0;
    /// Every key and value of the cloud as of the last synchronisation.
    [[nodiscard]] virtual std::map<std::string, std::string> Snapshot() const = 0;
    /// Sends the values set since the last synchronisation, then reads the cloud. Returns at once; `onResult`
    /// runs on the main loop once it has ended. After a success, `Snapshot` and `GetString` give the cloud's
    /// entries; after a failure they are as they were, and unsent values wait for the next synchronisation.
    virtual void Synchronize(SyncResult onResult = {}, CloudWrite write = CloudWrite::Replace) = 0;
};

}  // namespace lv

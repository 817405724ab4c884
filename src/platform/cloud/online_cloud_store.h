#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "core/online/online_backend.h"
#include "core/saves/cloud_key_value_store.h"
#include "engine/async/task.h"
#include "engine/di/container.h"

namespace lv {

/// The player's cloud key-value store on the online backend. Its local side (the values not sent yet and the
/// cloud as last read) is kept in a file of its own beside the save folder, so that nothing set is lost when the
/// game ends before a synchronisation succeeds. Synchronisations run one after another, in the order asked for.
class OnlineCloudStore final : public ICloudKeyValueStore, public eng::Managed {
public:
    static constexpr std::string_view kFileName = "cloud-sync.json";

    /// `dataFolder` is the persistent data folder.
    explicit OnlineCloudStore(std::filesystem::path dataFolder);

    void Inject(eng::Injector& injector) { injector.Get(_backend); }

    void SetString(const std::string& key, const std::string& value) override { _pending[key] = value; }
    [[nodiscard]] std::string GetString(const std::string& key) const override;
    [[nodiscard]] std::map<std::string, std::string> Snapshot() const override { return _snapshot; }
    void Synchronize(SyncResult onResult = {}, CloudWrite write = CloudWrite::Replace) override;

    /// The values set and not yet sent.
    [[nodiscard]] const std::map<std::string, std::string>& Pending() const { return _pending; }

private:
    struct Request {
        SyncResult onResult;
        CloudWrite write;
    };

    eng::Task<> RunQueue();
    eng::Task<bool> SyncOnce(CloudWrite write);
    void ReadFile();
    void WriteFile() const;

    eng::Inject<IOnlineBackend> _backend;
    std::filesystem::path _file;
    std::map<std::string, std::string> _pending;
    std::map<std::string, std::string> _snapshot;
    std::deque<Request> _queue;
    bool _running = false;
};

}  // namespace lv

/*
 * Keeps two maps, the values waiting to be sent and the cloud as last read, and mirrors both in
 * one file. Synchronize queues a request, and a single loop takes the requests in turn: each saves
 * the maps, sends the waiting values, reads the cloud back, saves again and reports the outcome.
 * GetString looks only at the cloud as last read, so a value just set can't show there before an
 * exchange has read it back.
 */
#include "platform/cloud/online_cloud_store.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "core/saves/save_error.h"
#include "core/saves/save_folder.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace lv {

OnlineCloudStore::OnlineCloudStore(std::filesystem::path dataFolder) : _file(std::move(dataFolder) / kFileName) {
    ReadFile();
}

std::string OnlineCloudStore::GetString(const std::string& key) const {
    auto found = _snapshot.find(key);
    return found == _snapshot.end() ? std::string() : found->second;
}

void OnlineCloudStore::Synchronize(SyncResult onResult, CloudWrite write) {
    _queue.push_back({std::move(onResult), write});
    // A loop already running picks the new request up, even one made from a result callback; a
    // second loop would let exchanges overlap.
    if (!_running) {
        RunQueue().Forget();
    }
}

eng::Task<> OnlineCloudStore::RunQueue() {
    _running = true;
    while (!_queue.empty()) {
        auto next = std::move(_queue.front());
        _queue.pop_front();
        bool success = false;
        try {
            success = co_await SyncOnce(next.write);
        } catch (const eng::OperationCanceled&) {
            // Lets a later call start the loop again. The cancelled request's callback is not
            // called.
            _running = false;
            throw;  // the game is closing
        }
        if (next.onResult) {
            // An exception leaving the loop here would keep _running true, and no later request
            // would run.
            try {
                next.onResult(success);
            } catch (const std::exception& e) {
                eng::LogError("A cloud synchronisation's result could not be handled: {}", e.what());
            }
        }
    }
    _running = false;
}

eng::Task<bool> OnlineCloudStore::SyncOnce(CloudWrite write) {
    WriteFile();  // what was set survives the game ending during the exchange
    // A copy, because SetString can change _pending during the exchange.
    auto sending = _pending;
    bool onlyAbsent = write == CloudWrite::OnlyAbsent;
    // Shared with the lambda so that partial progress outlives an exception: if the write succeeds
    // and the read throws, the sent values still leave _pending, yet the result is false.
    auto sent = std::make_shared<bool>(false);
    auto cloud = std::make_shared<std::optional<std::map<std::string, std::string>>>();
    try {
        co_await _backend->RunAsync(
            [sending, onlyAbsent, sent, cloud](online::IBackend& backend, const std::string& token) {
                backend.SignIn(token);
                if (!sending.empty()) {
                    backend.WriteCloud(token, sending, onlyAbsent);
                }
                *sent = true;
                *cloud = backend.ReadCloud(token);
            });
    } catch (const eng::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        eng::LogWarning("The cloud synchronisation failed: {}", e.what());
    }
    if (*sent) {
        // Values set again while the exchange ran are newer than those sent, and wait for the next one.
        for (const auto& [key, value] : sending) {
            auto found = _pending.find(key);
            // With "1" sent and "2" set meanwhile, the values differ and "2" stays.
            if (found != _pending.end() && found->second == value) {
                _pending.erase(found);
            }
        }
    }
    if (*cloud) {
        _snapshot = std::move(**cloud);
    }
    WriteFile();
    co_return cloud->has_value();
}

void OnlineCloudStore::ReadFile() {
    std::ifstream in(_file);
    if (!in) {
        return;
    }
    try {
        auto json = nlohmann::json::parse(in);
        _pending = json.value("pending", std::map<std::string, std::string>{});
        _snapshot = json.value("snapshot", std::map<std::string, std::string>{});
    } catch (const std::exception& e) {
        // Only a copy of the save folder and of the cloud is lost: both are sent or read again.
        eng::LogWarning("The cloud store's local copy was unreadable and starts empty: {}", e.what());
        // _pending may already be filled when reading the snapshot throws, so both are emptied.
        _pending.clear();
        _snapshot.clear();
    }
}

void OnlineCloudStore::WriteFile() const {
    nlohmann::json json{{"pending", _pending}, {"snapshot", _snapshot}};
    try {
        ReplaceFileWhole(_file, json.dump());
    } catch (const SaveError& e) {
        eng::LogWarning("The cloud store's local copy could not be written: {}", e.what());
    }
}

}  // namespace lv

#include "core/saves/cloud_save_service.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "core/saves/save_error.h"
#include "core/saves/save_folder.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "online/digest.h"

namespace lv {

CloudSaveService::CloudSaveService(std::filesystem::path dataFolder) : _stateFile(std::move(dataFolder) / kFileName) {
    ReadState();
}

eng::Task<> CloudSaveService::InitializeAsync() {
    if (!_started) {
        _started = true;
        auto cancel = std::make_shared<eng::CancellationSource>();
        RunUploads(cancel->Token()).Forget();
        _disposables.Add(eng::Subscription([cancel] { cancel->Cancel(); }));
    }
    return eng::CompletedTask();
}

eng::Task<> CloudSaveService::RunUploads(eng::CancellationToken token) {
    auto& scheduler = eng::Engine::Current().GetScheduler();
    // Firings keep to a fixed beat from the start, however late a frame lets one run.
    double next = scheduler.UnscaledTime() + kUploadInterval;
    while (true) {
        co_await scheduler.Delay(next - scheduler.UnscaledTime(), eng::TimeMode::Unscaled, token);
        next += kUploadInterval;
        try {
            UploadData();
        } catch (const std::exception& e) {
            eng::LogError("The cloud upload failed: {}", e.what());
        }
    }
}

void CloudSaveService::UploadData() {
    std::map<std::string, std::string> files;
    try {
        files = _saveService->GetAllSaveData();
    } catch (const SaveError& e) {
        eng::LogWarning("Nothing to upload to the cloud: {}", e.what());
        return;
    }
    for (const auto& [key, value] : files) {
        eng::LogInfo("Uploaded {}", key);
        _store->SetString(key, value);
    }
    if (_merged) {
        // Sent: the store keeps unsent values across runs and sends them at its next synchronisation.
        for (const auto& [key, value] : files) {
            Remember(key, value);
        }
        WriteState();
        _store->Synchronize({}, CloudWrite::Replace);
    } else {
        // The cloud keeps what it holds; only the values it took count as exchanged. Should this synchronisation
        // fail, the store sends these values at a later one, maybe in a later run: until a merge, a cloud value
        // equal to one of them is this device's own too.
        for (const auto& [key, value] : files) {
            _sent[key] = online::Sha256Hex(value);
        }
        WriteState();
        std::weak_ptr<CloudSaveService> weak = std::static_pointer_cast<CloudSaveService>(shared_from_this());
        _store->Synchronize(
            [weak, files](bool success) {
                auto self = weak.lock();
                if (!self || !success) {
                    return;
                }
                for (const auto& [key, value] : files) {
                    if (self->_store->GetString(key) == value) {
                        self->Remember(key, value);
                    }
                }
                self->WriteState();
            },
            CloudWrite::OnlyAbsent);
    }
    eng::LogInfo("Cloud save data uploaded");
}

void CloudSaveService::RequestSync() {
    std::weak_ptr<CloudSaveService> weak = std::static_pointer_cast<CloudSaveService>(shared_from_this());
    _store->Synchronize(
        [weak](bool success) {
            if (auto self = weak.lock()) {
                self->Merge(success);
            }
        },
        _merged ? CloudWrite::Replace : CloudWrite::OnlyAbsent);
}

void CloudSaveService::Merge(bool success) {
    eng::LogInfo("Save data loading result {}", success ? "True" : "False");
    if (!success) {
        return;
    }
    std::map<std::string, std::string> files;
    try {
        files = _saveService->GetAllSaveData();
    } catch (const SaveError& e) {
        eng::LogWarning("The cloud's save data was not merged: {}", e.what());
        return;
    }
    eng::LogInfo("Save data loaded");
    for (const auto& [key, ignored] : _store->Snapshot()) {
        auto cloud = _store->GetString(key);
        auto local = files.find(key);
        if (local != files.end() && local->second != cloud && IsLastExchanged(key, cloud)) {
            // The cloud still holds what this device last sent or received: the file here is newer.
            Remember(key, cloud);
            eng::LogInfo("Kept the newer local {}", key);
            continue;
        }
        files[key] = cloud;
        Remember(key, cloud);
        eng::LogInfo("Loaded {}", key);
    }
    _saveService->SetSaveData(files);
    _merged = true;
    _sent.clear();  // from now on every value sent is remembered as exchanged
    WriteState();
    ReloadAll();
}

void CloudSaveService::ReloadAll() {
    // Every re-read starts at once, side by side; nobody waits for them, and a failure is logged as unobserved.
    for (auto& handler : _reloadHandlers) {
        if (auto* reload = handler.Get()) {
            try {
                reload->ReloadSave().Forget();
            } catch (const std::exception& e) {
                eng::LogError("A service could not re-read its save files: {}", e.what());
            }
        }
    }
}

void CloudSaveService::Remember(const std::string& key, const std::string& value) {
    _exchanged[key] = online::Sha256Hex(value);
}

bool CloudSaveService::IsLastExchanged(const std::string& key, const std::string& value) const {
    auto digest = online::Sha256Hex(value);
    auto exchanged = _exchanged.find(key);
    auto sent = _sent.find(key);
    return (exchanged != _exchanged.end() && exchanged->second == digest) ||
           (sent != _sent.end() && sent->second == digest);
}

void CloudSaveService::ReadState() {
    std::ifstream in(_stateFile);
    if (!in) {
        return;
    }
    try {
        auto json = nlohmann::json::parse(in);
        _merged = json.value("merged", false);
        _exchanged = json.value("exchanged", std::map<std::string, std::string>{});
        _sent = json.value("sent", std::map<std::string, std::string>{});
    } catch (const std::exception& e) {
        // Forgetting means only that the cloud wins at the next merge, as on a new device.
        eng::LogWarning("The cloud copy's state was unreadable and starts afresh: {}", e.what());
        _merged = false;
        _exchanged.clear();
        _sent.clear();
    }
}

void CloudSaveService::WriteState() const {
    nlohmann::json json{{"merged", _merged}, {"exchanged", _exchanged}, {"sent", _sent}};
    try {
        ReplaceFileWhole(_stateFile, json.dump());
    } catch (const SaveError& e) {
        eng::LogWarning("The cloud copy's state could not be written: {}", e.what());
    }
}

}  // namespace lv

#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/helpers/disposables_cache.h"
#include "core/saves/cloud_key_value_store.h"
#include "core/saves/save_reload_handler.h"
#include "core/saves/save_service.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/reactive/disposable.h"

namespace lv {

/// The cloud copy of the save folder: one cloud entry per save file, its bytes in Base64, so that progress
/// survives a reinstall or a change of device.
class ICloudSaveService {
public:
    virtual ~ICloudSaveService() = default;
    /// Starts the periodic upload; completes at once.
    virtual eng::Task<> InitializeAsync() = 0;
    /// Asks for the one download of the run, which merges the cloud's files into the save folder and has every
    /// service re-read its files; returns at once.
    virtual void RequestSync() = 0;
};

/// Uploads the whole save folder every 100 s of real time (also while the game is paused) and, once per run,
/// merges the cloud's files into it. The cloud wins for every file it holds, except where its value is still
/// the one this device last sent or received: then the device's file is newer and stays. Until a merge has
/// succeeded on this device, uploads leave alone the keys the cloud already holds, so a device whose first
/// synchronisation failed cannot overwrite the cloud's progress with a fresh start.
///
/// What it remembers for that (a digest of the last value exchanged per key, of the last one sent before the
/// first merge, which the cloud may take only at a later synchronisation, and whether a merge has succeeded)
/// lives in its own file beside the save folder, which the copy does not carry.
class CloudSaveService : public ICloudSaveService, public eng::IDisposable, public eng::Managed {
public:
    static constexpr std::string_view kFileName = "cloud-save.json";
    static constexpr double kUploadInterval = 100;  // seconds of real time

    /// `dataFolder` is the persistent data folder; the save folder is its "GameData".
    explicit CloudSaveService(std::filesystem::path dataFolder);

    void Inject(eng::Injector& injector) {
        injector.Get(_saveService);
        injector.Get(_store);
        injector.GetAll(_reloadHandlers);
    }

    eng::Task<> InitializeAsync() override;
    void RequestSync() override;
    /// Sends every save file, changed or not, and synchronises the store.
    virtual void UploadData();
    /// Stops the upload timer.
    void Dispose() override { _disposables.Dispose(); }

    /// Whether a merge has succeeded on this device, in this run or an earlier one.
    [[nodiscard]] bool HasMerged() const { return _merged; }

private:
    eng::Task<> RunUploads(eng::CancellationToken token);
    void Merge(bool success);
    void ReloadAll();
    /// Notes `value` as the one this device and the cloud last exchanged for `key`.
    void Remember(const std::string& key, const std::string& value);
    [[nodiscard]] bool IsLastExchanged(const std::string& key, const std::string& value) const;
    void ReadState();
    void WriteState() const;

    eng::Inject<ISaveService> _saveService;
    eng::Inject<ICloudKeyValueStore> _store;
    std::vector<eng::Inject<ISaveReloadHandler>> _reloadHandlers;
    DisposablesCache _disposables;
    std::filesystem::path _stateFile;
    std::map<std::string, std::string> _exchanged;  // key -> SHA-256 of the value last sent or received
    std::map<std::string, std::string> _sent;       // before the first merge: key -> SHA-256 of the value last sent
    bool _merged = false;
    bool _started = false;
};

}  // namespace lv

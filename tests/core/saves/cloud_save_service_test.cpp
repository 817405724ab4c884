/*
 * Runs the cloud save service over real files in a test folder and an in-memory cloud. A merge
 * brings cloud values into the files and starts the reload handlers, and an upload sends the files
 * as Base64 text. Start rebuilds the container over the same folder and store, which is how a
 * later run of the game is played out, so whatever must survive a restart has to come from disk or
 * from the cloud. Time moves only through Pass, and uploads are counted from captured log lines.
 */
#include "core/saves/cloud_save_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/saves/base64.h"
#include "core/saves/save_test_folder.h"
#include "engine/core/log.h"
#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"

namespace lv {
namespace {

/// A cloud store in memory. A synchronisation sends the values set, by its write mode, then reads the cloud;
/// `failing` makes it report failure and change nothing, `deferred` holds it until `Finish`.
class FakeCloudStore final : public ICloudKeyValueStore {
public:
    std::map<std::string, std::string> cloud;
    // Values set but not yet sent. They survive a failed synchronisation and go out with the next
    // one that succeeds.
    std::map<std::string, std::string> pending;
    // What reads see: the cloud as of the last successful synchronisation, so later changes to the
    // cloud stay hidden until the next one.
    std::map<std::string, std::string> snapshot;
    std::vector<CloudWrite> syncs;
    bool failing = false;
    bool deferred = false;

    void SetString(const std::string& key, const std::string& value) override { pending[key] = value; }
    [[nodiscard]] std::string GetString(const std::string& key) const override {
        auto found = snapshot.find(key);
        return found == snapshot.end() ? "" : found->second;
    }
    [[nodiscard]] std::map<std::string, std::string> Snapshot() const override { return snapshot; }
    void Synchronize(SyncResult onResult, CloudWrite write) override {
        // The mode is noted even when the synchronisation fails, so tests can check what was asked
        // for.
        syncs.push_back(write);
        _waiting.emplace_back(std::move(onResult), write);
        if (!deferred) {
            Finish();
        }
    }
    void Finish() {
        // The list is moved out first, so a callback that synchronises again adds to a fresh list
        // and does not disturb this loop.
        auto waiting = std::move(_waiting);
        for (auto& [onResult, write] : waiting) {
            if (!failing) {
                for (auto& [key, value] : pending) {
                    // OnlyAbsent leaves a key alone if the cloud has it: with Money in the cloud
                    // and Money and Coins pending, only Coins is written.
                    if (write == CloudWrite::Replace || !cloud.contains(key)) {
                        cloud[key] = value;
                    }
                }
                // Cleared even when OnlyAbsent skipped a key, so a skipped value is not sent again
                // later.
                pending.clear();
                snapshot = cloud;
            }
            if (onResult) {
                onResult(!failing);
            }
        }
    }

private:
    std::vector<std::pair<SyncResult, CloudWrite>> _waiting;
};

using Journal = std::vector<std::string>;

/// A service with save files; its re-read notes its number and, for the first, never ends.
template <int N>
class Reloader final : public ISaveReloadHandler {
public:
    void Inject(eng::Injector& injector) { _journal = injector.Scope().Resolve<Journal>(); }
    eng::Task<> ReloadSave() override {
        _journal->push_back("reload" + std::to_string(N));
        // Nothing completes this source, so the first handler stays suspended. A service that
        // awaited each reload in turn would never reach the second.
        if constexpr (N == 1) {
            co_await _never.GetTask();
        }
    }

private:
    eng::TaskCompletionSource<> _never;
    std::shared_ptr<Journal> _journal;
};

std::string Base64(const std::string& text) {
    return EncodeBase64(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

class CloudSaveServiceTest : public test::SaveTestFolder {
protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        Start();
    }
    void TearDown() override {
        container->Dispose();
        SaveTestFolder::TearDown();
    }
    /// A start of the game over the same data folder and the same cloud.
    void Start() {
        // The old container is disposed before a new one is built, so two services never work on
        // the same folder at once. The journal is emptied, but the captured log keeps growing
        // across starts.
        if (container) {
            container->Dispose();
        }
        journal->clear();
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(journal);
        builder.Register<SaveService>(_data).As<ISaveService>();
        builder.RegisterInstance(store).As<ICloudKeyValueStore>();
        // Each number makes a distinct type, and the order of registration is the order in which
        // the reloads are expected.
        builder.Register<Reloader<1>>().As<ISaveReloadHandler>();
        builder.Register<Reloader<2>>().As<ISaveReloadHandler>();
        builder.Register<Reloader<3>>().As<ISaveReloadHandler>();
        // AsSelf is what lets the concrete class be resolved below.
        builder.Register<CloudSaveService>(_data).As<ICloudSaveService>().AsSelf();
        container = builder.Build();
        service = container->Resolve<CloudSaveService>();
    }
    // Goes straight to the file and past SaveService, as if the game had saved earlier.
    void Write(const std::string& name, const std::string& text) {
        WriteBytes(_saves / name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::string Read(const std::string& name) {
        auto bytes = FileBytes(_saves / name);
        return {bytes.begin(), bytes.end()};
    }
    /// Lets `seconds` of real time pass, in frames of a tenth of a second.
    void Pass(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.3 s gives 3.5, cut to 3, even if the product
        // falls a hair below 3.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            clock->Advance(0.1);
            engine.RunFrame();
        }
    }
    // Counts over the whole test, since the captured log is not reset between calls.
    int Uploads() const {
        int count = 0;
        for (auto& line : log.Lines()) {
            count += line.text == "Cloud save data uploaded" ? 1 : 0;
        }
        return count;
    }
    Journal LogLines() const {
        Journal lines;
        for (auto& line : log.Lines()) {
            lines.push_back(line.text);
        }
        return lines;
    }

    // The engine takes ownership on the next line, and this plain pointer only serves to advance
    // the clock. It must be declared first, because members are initialised in order of
    // declaration.
    eng::VirtualClock* clock = new eng::VirtualClock();
    eng::Engine engine{std::unique_ptr<eng::IClock>(clock)};
    eng::LogCapture log;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<FakeCloudStore> store = std::make_shared<FakeCloudStore>();
    std::shared_ptr<eng::Container> container;
    std::shared_ptr<CloudSaveService> service;
};

TEST_F(CloudSaveServiceTest, UploadsEveryFileEvery100SecondsOfRealTimeAlsoWhileTheGameIsPaused) {
    Write("Money", "m");
    Write("Settings", "s");
    engine.RunFrame();
    service->InitializeAsync().Result();
    Pass(99.8);
    EXPECT_EQ(Uploads(), 0) << "the first upload comes 100 s after start-up, not at once";
    // Brings the total to 100.1 s, just past the first beat.
    Pass(0.3);
    EXPECT_EQ(Uploads(), 1);
    EXPECT_EQ(LogLines(), (Journal{"Uploaded Money", "Uploaded Settings", "Cloud save data uploaded"}));
    EXPECT_EQ(store->cloud, (std::map<std::string, std::string>{{"Money", Base64("m")}, {"Settings", Base64("s")}}));

    engine.GetTime().SetTimeScale(0);
    Pass(99.5);
    EXPECT_EQ(Uploads(), 1);
    Pass(1);
    EXPECT_EQ(Uploads(), 2) << "the paused game's clock does not hold the timer back";
    Pass(1000);
    // 1200.6 s have passed by now, which holds twelve whole beats of 100 s. A timer that restarted
    // late after each upload would fall behind.
    EXPECT_EQ(Uploads(), 12) << "the beat does not drift";

    service->Dispose();
    Pass(300);
    EXPECT_EQ(Uploads(), 12) << "disposing stops the timer";
}

TEST_F(CloudSaveServiceTest, WithoutASaveFolderATimerFiringUploadsNothingAndTheNextOneStillRuns) {
    service->InitializeAsync().Result();
    Pass(100.1);
    EXPECT_EQ(Uploads(), 0);
    // Not even an empty synchronisation is sent when there is nothing to upload.
    EXPECT_TRUE(store->syncs.empty());
    Write("Money", "m");
    // Reaches 200.1 s, so the second beat falls after the file was written.
    Pass(100);
    EXPECT_EQ(Uploads(), 1);
}

TEST_F(CloudSaveServiceTest, TheCloudWinsForTheFilesItHoldsAndEveryReloadStartsInOrderWithoutWaiting) {
    Write("Money", "local money");
    Write("Settings", "local settings");
    store->cloud = {{"Money", Base64("cloud money")}, {"Hat of a later version", Base64("hat")}};
    service->RequestSync();
    EXPECT_EQ(Read("Money"), "cloud money");
    EXPECT_EQ(Read("Settings"), "local settings");
    EXPECT_EQ(Read("Hat of a later version"), "hat") << "a key the game does not know is written all the same";
    EXPECT_EQ(*journal, (Journal{"reload1", "reload2", "reload3"})) << "the first re-read never ends";
    // Keys come in sorted order, so the hat is logged before Money. Settings has no line because
    // the cloud does not hold it.
    EXPECT_EQ(LogLines(), (Journal{"Save data loading result True", "Save data loaded", "Loaded Hat of a later version",
                                   "Loaded Money"}));
    EXPECT_TRUE(service->HasMerged());
}

TEST_F(CloudSaveServiceTest, AFailedSynchronisationLogsFalseAndChangesNothing) {
    Write("Money", "local money");
    store->cloud = {{"Money", Base64("cloud money")}};
    store->failing = true;
    service->RequestSync();
    // The whole log is compared, so a stray line about loading would fail here.
    EXPECT_EQ(LogLines(), (Journal{"Save data loading result False"}));
    EXPECT_EQ(Read("Money"), "local money");
    EXPECT_TRUE(journal->empty());
    EXPECT_FALSE(service->HasMerged());
}

TEST_F(CloudSaveServiceTest, AMergeThatCompletesLaterStillReplacesTheFilesAndReloads) {
    Write("Money", "local money");
    store->cloud = {{"Money", Base64("cloud money")}};
    store->deferred = true;
    service->RequestSync();
    // The store holds the synchronisation back, so the local file must stay until Finish reports
    // success.
    EXPECT_EQ(Read("Money"), "local money");
    store->Finish();
    EXPECT_EQ(Read("Money"), "cloud money");
    EXPECT_EQ(journal->size(), 3u);
}

TEST_F(CloudSaveServiceTest, TheFileStaysWhereTheCloudStillHoldsWhatThisDeviceLastExchanged) {
    // A first run merges and uploads; then the player wins, and the game ends before the next upload.
    Write("Money", "100");
    Write("Stars", "3");
    service->RequestSync();
    // From here the cloud and the service's memory agree on Money 100 and Stars 3. At the next
    // merge Money is still 100 in the cloud, so the local 150 stays, while Stars has become 7 and
    // is taken over.
    service->UploadData();
    Write("Money", "150");
    Write("Stars", "4");
    // Meanwhile another device sends its own stars.
    store->cloud["Stars"] = Base64("7");

    Start();
    service->RequestSync();
    EXPECT_EQ(Read("Money"), "150") << "the cloud holds only this device's older money";
    EXPECT_EQ(Read("Stars"), "7") << "the cloud's stars changed elsewhere, and the cloud wins";
    EXPECT_TRUE(log.Contains("Kept the newer local Money", eng::LogLevel::Info));

    // The next upload sends the kept file, and a later start keeps nothing stale.
    service->UploadData();
    EXPECT_EQ(store->cloud["Money"], Base64("150"));
    Start();
    service->RequestSync();
    // The upload also renewed what is remembered, so cloud, file and memory all stand at 150.
    EXPECT_EQ(Read("Money"), "150");
}

TEST_F(CloudSaveServiceTest, UntilAMergeHasSucceededUploadsLeaveTheCloudsKeysAlone) {
    store->cloud = {{"Money", Base64("progress")}};
    Write("Money", "fresh");
    Write("Coins", "fresh coins");
    store->failing = true;
    service->RequestSync();
    store->failing = false;
    service->UploadData();
    // The first entry is the failed merge, the second the upload. Both leave existing keys alone,
    // since no merge has succeeded yet.
    EXPECT_EQ(store->syncs, (std::vector<CloudWrite>{CloudWrite::OnlyAbsent, CloudWrite::OnlyAbsent}));
    EXPECT_EQ(store->cloud["Money"], Base64("progress"));
    EXPECT_EQ(store->cloud["Coins"], Base64("fresh coins")) << "keys the cloud lacks are sent";

    Start();  // the next run's merge succeeds, and from then on uploads replace, in later runs too
    service->RequestSync();
    EXPECT_EQ(Read("Money"), "progress");
    EXPECT_EQ(Read("Coins"), "fresh coins");
    Start();
    Write("Money", "more progress");
    // No merge has run since this start, so Replace shows that the earlier success was remembered
    // across the restart.
    service->UploadData();
    EXPECT_EQ(store->syncs.back(), CloudWrite::Replace);
    EXPECT_EQ(store->cloud["Money"], Base64("more progress"));
}

TEST_F(CloudSaveServiceTest, AnUploadThatWaitedForTheNetworkIsThisDevicesOwnWhenItLandsBeforeTheFirstMerge) {
    // A first run offline: the merge fails and the upload waits in the store; the player wins and quits.
    Write("Money", "100");
    store->failing = true;
    service->RequestSync();
    // The store reports failure but keeps Money 100 pending, and it survives the restart because
    // the store is the same object.
    service->UploadData();
    Write("Money", "150");

    store->failing = false;
    Start();
    // This synchronisation first writes the pending 100, as the cloud has no Money, and then reads
    // it back. The service must know 100 as its own although that upload was reported as failed,
    // or it would overwrite 150.
    service->RequestSync();
    EXPECT_EQ(store->cloud["Money"], Base64("100")) << "the waiting upload landed first";
    EXPECT_EQ(Read("Money"), "150") << "the cloud holds only this device's older money";

    Start();  // and it stays so until the next upload, in a later run too
    service->RequestSync();
    EXPECT_EQ(Read("Money"), "150");
}

TEST_F(CloudSaveServiceTest, AnUnreadableStateFileCountsAsANewDevice) {
    Write("Money", "100");
    service->RequestSync();
    service->UploadData();
    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before the next start.
    std::ofstream(_data / CloudSaveService::kFileName) << "{ not json";
    Write("Money", "150");
    Start();
    // The earlier merge is forgotten along with the remembered values, and reading the broken file
    // does not stop the start.
    EXPECT_FALSE(service->HasMerged());
    service->RequestSync();
    EXPECT_EQ(Read("Money"), "100") << "with nothing remembered, the cloud wins";
}

}  // namespace
}  // namespace lv

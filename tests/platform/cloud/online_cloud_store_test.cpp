/*
 * Checks that progress kept in the online store survives failed calls, restarts and a change of
 * device. A Device pairs one data folder with a container of save and cloud services, and reaches
 * the backend through its own bridge. The devices of a test share one Switch, which passes calls
 * on or throws while offline. Tests write game files and call RequestSync and UploadData, or set
 * values on the store directly, then compare files, pending entries and the cloud. The fixture
 * runs every case on two backends.
 */
#include "platform/cloud/online_cloud_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/saves/cloud_save_service.h"
#include "core/saves/save_service.h"
#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"
#include "online/sql_store.h"
#include "support/fake_online_backend.h"
#include "support/temp_folder.h"

namespace lv {
namespace {

using Entries = std::map<std::string, std::string>;

/// One device: its data folder, and the game's cloud copy over the online store, started again on demand.
class Device {
public:
    // Devices given the same token work on one account's cloud entries; a different token gives a
    // separate account.
    Device(std::shared_ptr<online::IBackend> cloud, std::string token)
        : _bridge(std::make_shared<test::FakeOnlineBackend>(std::move(cloud), std::move(token))) {
        Start();
    }
    ~Device() { _container->Dispose(); }

    /// Quits the game and starts it again.
    void Start() {
        // The old services are disposed before new ones are built over the same folder, so two
        // generations do not work on its files at once. The folder and the bridge outlive the
        // restart, so what the new services know of earlier play comes from disk or from the
        // cloud. Both copy and store are replaced below: a pointer saved from them before a
        // restart refers to disposed services.
        if (_container) {
            _container->Dispose();
        }
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(std::static_pointer_cast<IOnlineBackend>(_bridge)).As<IOnlineBackend>();
        builder.Register<SaveService>(_data.Path()).As<ISaveService>();
        // AsSelf registers the concrete class beside its interface, which the Resolve calls below
        // depend on.
        builder.Register<OnlineCloudStore>(_data.Path()).As<ICloudKeyValueStore>().AsSelf();
        builder.Register<CloudSaveService>(_data.Path()).As<ICloudSaveService>().AsSelf();
        _container = builder.Build();
        copy = _container->Resolve<CloudSaveService>();
        store = _container->Resolve<OnlineCloudStore>();
    }
    void Write(const std::string& name, const std::string& text) {
        // An ofstream does not create missing folders, so GameData is made first; if it exists,
        // this does nothing. The file's earlier content is replaced, not appended to.
        std::filesystem::create_directories(_data.Path() / "GameData");
        std::ofstream(_data.Path() / "GameData" / name, std::ios::binary) << text;
    }
    [[nodiscard]] std::string Read(const std::string& name) const {
        // A missing file reads as an empty string, so a test that expects content fails at its
        // comparison instead of throwing here.
        std::ifstream in(_data.Path() / "GameData" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::shared_ptr<CloudSaveService> copy;
    std::shared_ptr<OnlineCloudStore> store;

private:
    test::TempFolder _data{"lv-cloud-copy-test"};
    std::shared_ptr<test::FakeOnlineBackend> _bridge;
    std::shared_ptr<eng::Container> _container;
};

/// A backend that can be cut off: every call fails as unreachable while `offline` is set.
class Switch final : public online::IBackend {
public:
    explicit Switch(std::unique_ptr<online::IBackend> inner) : _inner(std::move(inner)) {}
    bool offline = false;

    std::string SignIn(const std::string& token) override { return Reach().SignIn(token); }
    std::string PublishLevel(const std::string& token, const online::LevelDraft& draft) override {
        return Reach().PublishLevel(token, draft);
    }
    void DeleteLevel(const std::string& token, const std::string& id) override { Reach().DeleteLevel(token, id); }
    void ChangeCounter(const std::string& token, const std::string& id, online::Counter counter, int delta) override {
        Reach().ChangeCounter(token, id, counter, delta);
    }
    std::vector<online::LevelRecord> ListLevels(const online::ListQuery& query) override {
        return Reach().ListLevels(query);
    }
    std::map<std::string, std::string> ReadCloud(const std::string& token) override { return Reach().ReadCloud(token); }
    void WriteCloud(const std::string& token, const std::map<std::string, std::string>& entries,
                    bool onlyAbsent) override {
        Reach().WriteCloud(token, entries, onlyAbsent);
    }
    std::map<std::string, std::string> RemoteValues() override { return Reach().RemoteValues(); }
    void CheckHealth() override { Reach().CheckHealth(); }

private:
    online::IBackend& Reach() {
        // The flag is read at every call, so a test can cut the connection between two steps of
        // the same device. The throw comes before the inner backend is touched: a write made
        // offline leaves nothing behind in it.
        if (offline) {
            throw online::BackendError(online::BackendError::Kind::Unavailable, "The backend is unreachable");
        }
        return *_inner;
    }
    std::unique_ptr<online::IBackend> _inner;
};

/// Every case runs against the test's backend in memory and against the game's own store on SQLite.
class CloudCopyTest : public ::testing::TestWithParam<bool> {
protected:
    CloudCopyTest() {
        std::unique_ptr<online::IBackend> inner;
        if (GetParam()) {
            inner = std::make_unique<online::SqlStore>(
                online::OpenSqlDatabase((_storeFolder.Path() / "online.sqlite").string()), online::StoreConfig{});
        } else {
            inner = std::make_unique<test::MemoryBackend>();
        }
        cloud = std::make_shared<Switch>(std::move(inner));
    }
    /// The account's entries in the cloud.
    Entries Cloud() {
        // This goes straight to the shared backend, past the devices and their bridges, so it
        // shows what really arrived. It passes through the Switch too, and throws if offline is
        // still set.
        cloud->SignIn(kAccount);
        return cloud->ReadCloud(kAccount);
    }

    // Declared before cloud and therefore destroyed after it, so the SQLite store is let go before
    // the folder that holds its file.
    test::TempFolder _storeFolder{"lv-cloud-store"};
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    std::shared_ptr<Switch> cloud;
    const std::string kAccount = std::string(64, 'a');
};

// The parameter picks the backend in the constructor: false is the one in memory, true the SQLite
// store. The names given here become the suffix of each test's name.
INSTANTIATE_TEST_SUITE_P(Backends, CloudCopyTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SqlStore" : "InMemory"; });

TEST_P(CloudCopyTest, ASynchronisationSendsTheValuesSetThenReadsTheCloudAndReportsOnTheMainLoop) {
    Device device(cloud, kAccount);
    device.store->SetString("Money", "bW9uZXk=");
    std::vector<bool> results;
    device.store->Synchronize([&results](bool success) { results.push_back(success); });
    // The device's bridge runs requests inside the call, so the callback has already run by this
    // line. The case with held requests below turns this off through the immediate flag.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(device.store->Snapshot(), (Entries{{"Money", "bW9uZXk="}}));
    EXPECT_EQ(device.store->GetString("Money"), "bW9uZXk=");
    EXPECT_EQ(device.store->GetString("Settings"), "");
    EXPECT_TRUE(device.store->Pending().empty());

    // Another device's entry appears at the next synchronisation; a failed one changes nothing it read.
    cloud->WriteCloud(kAccount, {{"Settings", "c2V0"}}, false);  // another device
    device.store->Synchronize();
    EXPECT_EQ(device.store->GetString("Settings"), "c2V0");
    cloud->offline = true;
    device.store->Synchronize([&results](bool success) { results.push_back(success); });
    // A failed synchronisation still calls back, with false, and both entries read earlier remain
    // in the snapshot.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(device.store->Snapshot().size(), 2u);
}

TEST_P(CloudCopyTest, ValuesThatCouldNotBeSentSurviveARestartAndGoAtTheNextSynchronisation) {
    Device device(cloud, kAccount);
    cloud->offline = true;
    device.store->SetString("Money", "MQ==");
    device.store->Synchronize();
    // The restart builds a new store over the same folder, so the pending entry found next must
    // have been read back from disk.
    device.Start();
    EXPECT_EQ(device.store->Pending(), (Entries{{"Money", "MQ=="}}));
    cloud->offline = false;
    device.store->Synchronize();
    EXPECT_TRUE(device.store->Pending().empty());
    EXPECT_EQ(Cloud(), (Entries{{"Money", "MQ=="}}));
}

TEST_P(CloudCopyTest, SynchronisationsRunOneAfterAnotherAndAValueSetMeanwhileWaitsForTheNext) {
    Device device(cloud, kAccount);
    // Hold every request until the test lets it run.
    auto bridge = std::make_shared<test::FakeOnlineBackend>(cloud, kAccount);
    // With this off, requests queue in the bridge and run at Flush, which lets the test set a
    // value while a synchronisation is under way.
    bridge->immediate = false;
    eng::ContainerBuilder builder(nullptr);
    builder.RegisterInstance(std::static_pointer_cast<IOnlineBackend>(bridge)).As<IOnlineBackend>();
    test::TempFolder data("lv-cloud-store-test");
    builder.Register<OnlineCloudStore>(data.Path()).AsSelf();
    auto container = builder.Build();
    auto store = container->Resolve<OnlineCloudStore>();

    std::vector<std::string> results;
    store->SetString("Money", "MQ==");
    // The store is read when the callback runs, not when it is queued. By then Money has been set
    // again to the second value, yet the callback must still see the first one, which is what that
    // synchronisation sent.
    store->Synchronize([&](bool) { results.push_back("first " + store->GetString("Money")); });
    store->SetString("Money", "Mg==");
    store->Synchronize([&](bool) { results.push_back("second " + store->GetString("Money")); });
    EXPECT_EQ(bridge->Waiting(), 1u) << "the second waits for the first";
    // Runs the first request alone: the second synchronisation puts its own request in the queue
    // once the first is done, and that one waits for the next Flush.
    bridge->Flush();
    EXPECT_EQ(results, std::vector<std::string>{"first MQ=="});
    EXPECT_EQ(store->Pending(), (Entries{{"Money", "Mg=="}})) << "set while the first ran: not sent yet";
    bridge->Flush();
    EXPECT_EQ(results, (std::vector<std::string>{"first MQ==", "second Mg=="}));
    EXPECT_TRUE(store->Pending().empty());
    container->Dispose();
}

TEST_P(CloudCopyTest, WinningQuittingAtOnceAndStartingAgainLosesNothing) {
    Device device(cloud, kAccount);
    device.Write("Money", "100");
    device.copy->RequestSync();
    device.copy->UploadData();
    // The cloud now holds 100 while the file says 250. After the restart the merge must keep the
    // local 250, because this device is ahead of its own last upload and not behind another
    // device.
    device.Write("Money", "250");  // a win, and the game ends before the next upload
    device.Start();
    device.copy->RequestSync();
    EXPECT_EQ(device.Read("Money"), "250");
}

TEST_P(CloudCopyTest, ASecondDeviceWithTheSameAccountGetsTheCloudsProgress) {
    Device first(cloud, kAccount);
    first.Write("Money", "900");
    first.Write("Hats", "crown");
    first.copy->RequestSync();
    first.copy->UploadData();

    Device second(cloud, kAccount);  // the same sign-in file
    second.Write("Money", "0");
    second.Write("Settings", "quiet");
    // Three outcomes of one merge: Money exists on both sides and the cloud's 900 replaces the
    // local 0, Hats exists only in the cloud and is created here, and Settings exists only here
    // and is kept.
    second.copy->RequestSync();
    EXPECT_EQ(second.Read("Money"), "900");
    EXPECT_EQ(second.Read("Hats"), "crown");
    EXPECT_EQ(second.Read("Settings"), "quiet");

    Device stranger(cloud, std::string(64, 'b'));
    stranger.Write("Money", "5");
    stranger.copy->RequestSync();
    EXPECT_EQ(stranger.Read("Money"), "5") << "another account sees nothing of it";
}

TEST_P(CloudCopyTest, ANewDeviceWhoseFirstSynchronisationFailedKeepsTheCloudsProgress) {
    Device first(cloud, kAccount);
    first.Write("Money", "900");
    first.copy->RequestSync();
    first.copy->UploadData();

    cloud->offline = true;
    Device fresh(cloud, kAccount);
    fresh.Write("Money", "0");  // fresh defaults
    fresh.copy->RequestSync();
    cloud->offline = false;
    // The connection is back, but this device has not yet merged, so uploading its 0 would wipe
    // out the 900 of the first device. Uploads must therefore leave the cloud's value alone until
    // a merge has succeeded; the second call shows that repeating the upload does not get round
    // this.
    fresh.copy->UploadData();  // the timer fires while the merge never happened
    fresh.copy->UploadData();
    EXPECT_EQ(Cloud().at("Money"), "OTAw") << "the cloud still holds 900";

    // After a restart with the backend in reach the merge succeeds at last, and the cloud's 900
    // replaces the default 0.
    fresh.Start();
    fresh.copy->RequestSync();
    EXPECT_EQ(fresh.Read("Money"), "900");
}

}  // namespace
}  // namespace lv

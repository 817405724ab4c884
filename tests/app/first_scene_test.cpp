/*
 * Tests start-up at two depths. The first test builds the whole game headless, loads the first
 * scene, inspects its root container and runs frames until start-up has settled in the menu or in
 * a failure notice. The second runs the entry point alone against fake services, with a state
 * machine that records how the states are registered and a journal that shows what start-up called
 * first.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "support/temp_folder.h"

#include "app/bootstrap_entry_point.h"
#include "app/failure_notice_view.h"
#include "app/game_engine.h"
#include "app/loader_lifetime_scope.h"
#include "core/saves/save_reload_handler.h"
#include "editor/editor_tutorial_service_impl.h"
#include "editor/level_editor_save_manager_impl.h"
#include "engine/content/scene_loader.h"
#include "engine/preferences/preferences.h"
#include "flow/flow_fakes.h"
#include "flow/pending_states.h"
#include "flow/quest_states.h"
#include "level/collectibles/collectibles_service_impl.h"
#include "level/marks/level_notification_service_impl.h"
#include "level/progress/levels_status_service.h"
#include "meta/items/item_shops.h"
#include "meta/items/player_view_service.h"
#include "meta/quests/daily_quest_service.h"
#include "meta/quests/daily_reward_service.h"
#include "meta/wallet/money_service.h"
#include "platform/analytics/local_analytics_sdk.h"
#include "platform/crash/crash_reporter.h"

namespace lv {
namespace {

// Tells whether a handler is a T at run time; the list holds them by their common interface, so
// the order can only be checked by casting. A null handler gives false.
template <class T>
bool Is(const std::shared_ptr<ISaveReloadHandler>& handler) {
    return dynamic_cast<T*>(handler.get()) != nullptr;
}

TEST(FirstScene, BuildsTheRootScopeWithTheSaveHandlersInOrderAndNeverLeavesTheOverlayUp) {
    EngineOptions options;
    options.headless = true;
    options.seed = 1;
    options.clock = std::make_unique<eng::VirtualClock>();
    // Declared before the engine, so the folder outlives it even when an assertion leaves the test
    // early.
    test::TempFolder data("lv-first-scene-test");
    options.launch.dataDir = data.Path();
    auto engine = CreateGameEngine(std::move(options));
    // Has to be stored before the scene is loaded, since start-up reads it. It also decides the
    // analytics events expected further down.
    engine->GetModule<eng::Preferences>().SetInt("userAge", 30);  // the age gate has its own journey
    auto scene = engine->GetModule<eng::SceneLoader>().Load(kFirstScene);
    auto root = scene->Find("Root")->GetComponent<LoaderLifetimeScope>();
    // Stops here if the scope was not built, because everything below goes through `root`.
    ASSERT_TRUE(root && root->Container());

    auto handlers = root->Container()->ResolveAll<ISaveReloadHandler>();
    // An assertion, not an expectation: the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(handlers.size(), 11u);
    EXPECT_TRUE(Is<LevelNotificationService>(handlers[0]));
    EXPECT_TRUE(Is<LevelsStatusService>(handlers[1]));
    EXPECT_TRUE(Is<MoneyService>(handlers[2]));
    EXPECT_TRUE(Is<CollectiblesService>(handlers[3]));
    EXPECT_TRUE(Is<PlayerViewService>(handlers[4]));
    EXPECT_TRUE(Is<HatsShop>(handlers[5]));
    EXPECT_TRUE(Is<SkinsShop>(handlers[6]));
    EXPECT_TRUE(Is<LevelEditorSaveManager>(handlers[7]));
    EXPECT_TRUE(Is<DailyQuestService>(handlers[8]));
    EXPECT_TRUE(Is<DailyRewardService>(handlers[9]));
    EXPECT_TRUE(Is<EditorTutorialService>(handlers[10]));

    // Start-up goes on over several frames. The bound keeps a start-up that never finishes from
    // hanging the test; it shows up in the checks below instead.
    for (int i = 0; i < 30; ++i) {
        engine->RunFrame();
    }
    auto& machine = root->Container()->Resolve<IAppStateService>()->Machine();
    auto overlay = scene->Find("Loading")->GetComponent<LoadingScreenService>();
    auto notice = scene->Find("FailureNotice")->GetComponent<FailureNoticeView>();
    // Zero means that each request to show the overlay has been matched by one to hide it, on the
    // failure path too.
    EXPECT_EQ(overlay->Counter(), 0);
    bool reachedMenu = dynamic_cast<AppStateMenu*>(machine.CurrentState()) != nullptr;
    // For two booleans, unequal means exactly one is true: both a notice over the menu and neither
    // of them fail.
    EXPECT_NE(notice->IsShown(), reachedMenu) << "start-up either reaches the menu or says why it could not";
    if (reachedMenu) {
        // Crash reports were switched on at the end of start-up, into the data folder, and none was written.
        auto reporter = std::dynamic_pointer_cast<LocalCrashReporter>(root->Container()->Resolve<ICrashReporter>());
        // The cast gives null if another kind of reporter is bound, and the checks below need this
        // one.
        ASSERT_TRUE(reporter);
        EXPECT_TRUE(reporter->Started());
        EXPECT_TRUE(reporter->ReportsUncaughtExceptionsAsFatal());
        EXPECT_EQ(reporter->Folder(), data.Path() / LocalCrashReporter::kFolderName);
        EXPECT_TRUE(reporter->Reports().empty());

        // Analytics started on the way, into the data folder; the age was stored, so it is not logged again.
        std::vector<std::string> events;
        // The log holds one JSON object per line, so it is parsed line by line; a line without an
        // "event" key throws and fails the test.
        std::ifstream log(data.Path() / LocalAnalyticsSdk::kFileName);
        for (std::string line; std::getline(log, line);) {
            events.push_back(nlohmann::json::parse(line).at("event"));
        }
        // The whole list is compared, so an additional event or a different order fails as well.
        EXPECT_EQ(events, (std::vector<std::string>{"amount_collectible_plank", "levels_complete_count",
                                                    "levels_complete_count_space_event", "all_stars_count",
                                                    "all_stars_count_space_event"}));
    }
    // Ends the engine while the handles above are still held. Left to the end of the scope, they
    // would be released first, as they were declared after it.
    engine.reset();
}

/// Notes, as each state is registered, the first of the game's states, in their order, not yet registered: a
/// registration in that order names each state once.
class RecordingStates final : public AsyncStateMachine, public IAppStateService {
public:
    // Kept weak because the container is given a share in this object; a strong pointer back would
    // keep both alive for good.
    void Inject(eng::Injector& injector) { _scope = injector.Scope().weak_from_this(); }
    // One object is both the service and its machine. The base classes share some method names,
    // and the using-declarations below choose the service's versions.
    AsyncStateMachine& Machine() override { return *this; }
    using IAppStateService::GoToStateAsync;
    using IAppStateService::RegisterState;
    using IAppStateService::TryGoToStateAsync;
    std::vector<std::string> order;

protected:
    // Runs while a state is being registered, before `GetState` can find it, so the first state
    // missing from the chain is the one expected now. On the second call bootstrap is found and
    // loading is not, which notes "loading". If loading came first, both calls would note
    // "bootstrap", and the repeat would break the comparison. A thirteenth state would note
    // "more".
    void Prepare(const std::function<void(eng::Container&)>& inject) override {
        order.push_back(!GetState<AppStateBootstrap>()               ? "bootstrap"
                        : !GetState<AppStateLevelLoading>()          ? "loading"
                        : !GetState<AppStateInGame>()                ? "ingame"
                        : !GetState<AppStatePopup>()                 ? "popup"
                        : !GetState<AppStateMenu>()                  ? "menu"
                        : !GetState<AppStateWin>()                   ? "win"
                        : !GetState<AppStateLose>()                  ? "lose"
                        : !GetState<AppStateEditor>()                ? "editor"
                        : !GetState<AppStateQuestHardLevelLoading>() ? "questLoading"
                        : !GetState<AppStateQuestHardLevel>()        ? "quest"
                        : !GetState<AppStateQuestHardLevelWin>()     ? "questWin"
                        : !GetState<AppStateQuestHardLevelLose>()    ? "questLose"
                                                                     : "more");
        // Needs `Inject` to have run and the container to be alive, as the locked pointer is used
        // unchecked.
        inject(*_scope.lock());
    }

private:
    std::weak_ptr<eng::Container> _scope;
};

TEST(BootstrapEntryPoint, RegistersTheStatesInOrderAndEntersStartUp) {
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    fakes::Services services;
    eng::ContainerBuilder builder(nullptr);
    services.Register(builder, false);
    // Kept as a shared pointer of the test's own, so the record can be read after the container
    // has used the object.
    auto states = std::make_shared<RecordingStates>();
    builder.RegisterExisting(states).As<IAppStateService>();
    builder.RegisterEntryPoint<BootstrapEntryPoint>();
    auto container = builder.Build();
    // Building the container is not enough: this call runs the entry point, which registers the
    // states and enters the first.
    container->StartEntryPoints();

    EXPECT_EQ(states->order, (std::vector<std::string>{"bootstrap", "loading", "ingame", "popup", "menu", "win", "lose",
                                                       "editor", "questLoading", "quest", "questWin", "questLose"}));
    // Guards the `front()` below.
    ASSERT_FALSE(services.journal->empty());
    EXPECT_EQ(services.journal->front(), "young.init") << "start-up is entered first, with the age gate";
    // The test runs no frame, so with the fakes start-up has to get all the way to the menu before
    // this line.
    EXPECT_TRUE(dynamic_cast<AppStateMenu*>(states->CurrentState()) != nullptr);
    container->Dispose();
}

}  // namespace
}  // namespace lv

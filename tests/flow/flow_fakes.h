/*
 * Gives flow tests a set of fake services whose calls leave text entries in one shared journal, so
 * a test can check the order of calls across services. Fakes built on Step are made through
 * Recorder::Make, which hands them the journal and a common failing name, and they record by
 * calling Step::Run. Services extends Recorder: it keeps the fakes that tests steer or inspect as
 * members and makes the others while registering them. A test creates a Services, calls Register
 * on a builder, builds the container, drives the flow and then compares the journal with the
 * entries it expects.
 */
#pragma once

// Stand-ins for the application-wide services: each writes what it is asked to do to a shared journal and
// completes at once, unless told to fail.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/di/container_builder.h"
#include "engine/scene/component.h"
#include "flow/app_states.h"
#include "flow/popup_state.h"
#include "level/core/level_context.h"

namespace lv::fakes {

using Journal = std::vector<std::string>;

/// Writes a step, failing it when its name is the one to fail.
class Step {
public:
    // Fakes inherit this constructor with a using declaration, which is what lets Recorder::Make
    // build any of them from the same two arguments.
    Step(std::shared_ptr<Journal> journal, std::string name) : _journal(std::move(journal)), _name(std::move(name)) {}
    // Sets the same two fields as the constructor, for an object that already exists. It leaves
    // _failing as it was, so the object keeps the failing name it had before.
    void Init(std::shared_ptr<Journal> journal, std::string name) {
        _journal = std::move(journal);
        _name = std::move(name);
    }
    // Builds an entry from the fake's name, a dot and the step, so the fake named "overlay"
    // running "up" writes "overlay.up". It can be const because it changes the journal behind the
    // pointer, not the pointer itself.
    eng::Task<> Run(const std::string& what = "init") const {
        // The entry is written before the failure check, so a step that fails still shows up in
        // the journal, as the last thing its fake did.
        _journal->push_back(_name + "." + what);
        // The whole entry has to match, arguments included: to fail a level load the name must be
        // something like "controller.load(Normal,81)", not just "controller.load".
        if (*_failing == _name + "." + what) {
            // Run is a plain function and not a coroutine, so this leaves the call itself before a
            // task exists. Callers that discard the task with a void cast therefore still see the
            // failure.
            throw eng::Error(_name + " broke");
        }
        // The task is already finished on return, so a fake adds no waiting of its own and any
        // frames a test has to run come from the code under test.
        return eng::CompletedTask();
    }
    // Public so that Recorder::Make can replace it with the shared name. A fake built directly
    // keeps this private string, and setting Recorder::failing has no effect on it.
    std::shared_ptr<std::string> _failing = std::make_shared<std::string>();

protected:
    // Shared by all the fakes of one Recorder. Entries from different services land in one list,
    // which is what makes their relative order checkable.
    std::shared_ptr<Journal> _journal;
    std::string _name;
};

// Owns the journal and the failing name that tie a group of fakes together. Two Recorders share
// nothing, so each test that creates its own starts with an empty journal.
struct Recorder {
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    // A test writes to the string behind this pointer, for example *failing = "overlay.up", and
    // every fake already made sees it at once. Replacing the pointer would reach only fakes made
    // afterwards.
    std::shared_ptr<std::string> failing = std::make_shared<std::string>();
    // T needs a constructor taking the journal and a name, and an accessible _failing, so in
    // practice it derives from Step. Test files use this for their own fakes too, which then write
    // to the same journal.
    template <class T>
    std::shared_ptr<T> Make(const std::string& name) {
        // The name becomes the prefix of the fake's entries. Nothing checks that it is unique, so
        // two fakes with one name cannot be told apart in the journal.
        auto made = std::make_shared<T>(journal, name);
        made->_failing = failing;
        return made;
    }
};

// Journals its start-up only. Loading through it leaves no entry and yields an empty reference, so
// tests that need a level take it from a controller fake instead.
class LevelLoader final : public ILevelLoader, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync(std::vector<std::string> roadmaps) override {
        // Records how many roadmaps were passed and not which ones: two of them give
        // "levels.init(2)".
        return Run("init(" + std::to_string(roadmaps.size()) + ")");
    }
    eng::Task<eng::Ref<ILevelContext>> LoadLevelAsync(std::string, int) override {
        // A default reference, pointing at no level context. Code that uses the result has to cope
        // with that.
        co_return eng::Ref<ILevelContext>{};
    }
    eng::Task<> UnloadCurrentLevel() override { return eng::CompletedTask(); }
    // The same count for every roadmap name, known or not.
    [[nodiscard]] int LevelsCount(const std::string&) const override { return 6; }
};

// Hands out empty screen references. Flows under test show screens through the screen service
// fake, which does not ask this loader for anything.
class UiLoader final : public IUiLoader, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    eng::Task<eng::Ref<IUiScreen>> GetScreen(std::type_index) override { co_return eng::Ref<IUiScreen>{}; }
    eng::Task<> ReleaseScreen(std::type_index) override { return eng::CompletedTask(); }
};

// An empty collection: both counts stay zero because AddCollectible discards what it is given.
class Collectibles final : public ICollectiblesService, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    [[nodiscard]] int GetCollectibleCount(const std::string&) const override { return 0; }
    [[nodiscard]] int GetAllCountCollectibles() const override { return 0; }
    [[nodiscard]] bool CheckSenderMatch(const std::string&, const std::string&) const override { return false; }
    void AddCollectible(const ICollectibleItemInfo&, const std::string&, int, bool) override {}
};

// Needs no level to work with: it journals its start-up and otherwise offers a flag that a test or
// the flow may change.
class Hints final : public ILevelHintService, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    // Shares one property with NeedsButton, so a value set through either is read back through
    // both.
    eng::ReactiveProperty<bool>& NeedsLevelDisplay() override { return _flag; }
    eng::ReactiveProperty<bool>& NeedsButton() override { return _flag; }
    void UnlockOnCurrentLevel() override {}

private:
    eng::ReactiveProperty<bool> _flag;
};

// Suits flows that only need some balance to exist. A test that checks payments needs a fake with
// separate balances.
class Money final : public IMoneyService, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    // Money and coins are the same property here: adding 10 coins would also raise the money by
    // 10.
    [[nodiscard]] eng::ReactiveProperty<int>& CurrentMoney() override { return _amount; }
    [[nodiscard]] eng::ReactiveProperty<int>& CurrentCoins() override { return _amount; }

private:
    eng::ReactiveProperty<int> _amount;
};

// Common body of the two shop fakes. Interface is the shop being faked, and Item and Database
// supply the types its item and entry queries return. Interface must lead to IShop, since Action
// returns the object itself as one.
template <class Interface, class Item, class Database>
class Shop : public Interface, public Step {
public:
    using Step::Step;
    // A real list that callers may subscribe to, but this class does not invoke it, because no
    // purchase succeeds here.
    eng::CallbackList<const std::string&>& OnProductBought() override { return _bought; }
    // Every purchase or free item is refused and nothing is unlocked, so the shop behaves as one
    // with no stock and the answers agree with the empty lists below.
    bool TryBuyItemName(const std::string&) override { return false; }
    bool TryTakeFreeItem(const std::string&, bool) override { return false; }
    bool IsUnlocked(const std::string&) override { return false; }
    IShop& Action() override { return *this; }
    eng::Task<> InitializeAsync() override { return Run(); }
    int GetProductCount() override { return 0; }
    std::vector<std::string> GetAllItemsName() override { return {}; }
    bool HasItem(const std::string&) override { return false; }
    // A null pointer for any name, in line with HasItem answering false.
    std::shared_ptr<Item> GetItemByName(const std::string&) override { return nullptr; }
    const std::vector<typename Database::DatabaseEntry>& GetEntry() override { return _entries; }

private:
    eng::CallbackList<const std::string&> _bought;
    std::vector<typename Database::DatabaseEntry> _entries;
};
// Adds the one query that Shop does not cover, since GetAllItems is declared for hats alone. The
// constructor comes from Step by way of Shop.
class Hats final : public Shop<IHatsShop, Hat, HatDatabase> {
public:
    using Shop::Shop;
    std::vector<std::shared_ptr<Hat>> GetAllItems() override { return {}; }
};
class Skins final : public Shop<ISkinsShop, Skin, SkinDatabase> {
public:
    using Shop::Shop;
};

// Changes of music type are dropped without an entry, so an expected journal need not list them.
class Music final : public IMusicService, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    void SetMusicType(LevelMusicType) override {}
};

// One-shot sounds are dropped without an entry, which keeps button and effect sounds out of the
// journals that tests compare.
class Sound final : public ISoundService, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    void PlayOneShortSound(SoundType) override {}
};

// Reports an empty selection. Of its actions, start-up and SetLastAvailable are journalled, while
// choosing a hat or a skin finishes without a trace and does not change what SelectedHat returns.
class Look final : public IPlayerViewService, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    // Hat and skin return one property. It is called _name2 because Step already has a _name,
    // which holds the journal prefix.
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& SelectedHat() const override { return _name2; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& SelectedSkin() const override { return _name2; }
    [[nodiscard]] std::shared_ptr<const Hat> SelectedHatObject() const override { return nullptr; }
    [[nodiscard]] std::shared_ptr<const Skin> SelectedSkinObject() const override { return nullptr; }
    eng::Task<> SelectHat(std::string) override { return eng::CompletedTask(); }
    eng::Task<> SelectSkin(std::string) override { return eng::CompletedTask(); }
    // Appears as "look.lastAvailable" when registered by Services, so a test can check where in a
    // flow the look is reset.
    eng::Task<> SetLastAvailable() override { return Run("lastAvailable"); }

private:
    eng::ReactiveProperty<std::string> _name2;
};

// Sound, vibration and music share one flag. Switching any of them switches all three, so this
// fake cannot show that a flow treats them differently.
class Settings final : public ISettingsService, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    eng::ReactiveProperty<bool>& SoundEnabled() override { return _flag; }
    eng::ReactiveProperty<bool>& VibrationEnabled() override { return _flag; }
    eng::ReactiveProperty<bool>& MusicEnabled() override { return _flag; }

private:
    eng::ReactiveProperty<bool> _flag;
};

class Toasts final : public IPopupMessageService, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    // The message text is part of the entry, as in "toasts.toast(Saved)", while the message type
    // is ignored. The interface returns nothing, so the finished task is dropped.
    void ShowMessage(const std::string& text, PopupMessageType) override { (void)Run("toast(" + text + ")"); }
};

// A calendar with nothing to claim: no rewards, none available, a constant 24 hours to wait, and
// every claim refused. Its answers do not change, and it sends no update itself.
class Calendar final : public IDailyRewardService, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    [[nodiscard]] const std::vector<DailyQuestRewardContainer>& Rewards() const override { return _rewards; }
    [[nodiscard]] const eng::IObservable<>& OnRewardsUpdate() const override { return _updates; }
    [[nodiscard]] int RewardsClaimed() const override { return 0; }
    [[nodiscard]] bool IsRewardAvailable() const override { return false; }
    [[nodiscard]] int HoursRemaining() const override { return 24; }
    bool TryClaimReward() override { return false; }

private:
    std::vector<DailyQuestRewardContainer> _rewards;
    eng::Subject<> _updates;
};

// Ignores what is stored in it: a state that was set is not read back, and each query answers
// LevelNotification::Something whatever the level and roadmap.
class Marks final : public ILevelNotificationService, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    [[nodiscard]] int CurrentLevelIndex() const override { return 1; }
    [[nodiscard]] LevelNotification GetLevelNotificationState(int, const std::string&) const override {
        return LevelNotification::Something;
    }
    void SetLevelNotificationState(int, LevelNotification, const std::string&) override {}
};

// Offers no quests. A test about a quest builds the quest itself and injects it from the
// container.
class Quests final : public IDailyQuestService, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    [[nodiscard]] int GetHoursRemaining() override { return 24; }
    [[nodiscard]] std::vector<std::shared_ptr<IDailyQuest>> GetDailyQuests() override { return {}; }
};

// Registered as "popups", whereas the service that shows popups is registered as "popup". The two
// prefixes differ by one letter, so take care when writing expected entries.
class Popups final : public IPopupLoader, public Step {
public:
    using Step::Step;
    eng::Task<eng::Ref<IPopup>> GetPopup(std::type_index) override { co_return eng::Ref<IPopup>{}; }
    eng::Task<> ReleasePopup(std::type_index) override { return eng::CompletedTask(); }
    eng::Task<> InitializeAsync() override { return Run(); }
};

// Journals both edges of the loading overlay and counts how many times it has been raised without
// being lowered.
class Overlay final : public ILoadingScreenService, public Step {
public:
    using Step::Step;
    eng::Task<> StartLoading() override {
        // Counted before Run, so a start that is told to fail has still raised the counter. A flow
        // that must clean up after the failure has to call StopLoading to bring it back.
        ++counter;
        return Run("up");
    }
    eng::Task<> StopLoading() override {
        --counter;
        return Run("down");
    }
    // Zero means each start had its stop. One up and one down give 0, a forgotten stop leaves 1,
    // and a surplus stop gives -1.
    int counter = 0;
};

class Notice final : public IFailureNotice, public Step {
public:
    using Step::Step;
    // Puts the full text in the entry, so a test can check what the player is told as well as
    // when.
    void ShowFailure(const std::string& text) override { (void)Run("show(" + text + ")"); }
};

/// Names the screen shown, and whether instantly.
class Screens final : public IUiScreenService, public Step {
public:
    using Step::Step;
    // Ignores the setup callback, so nothing a state configures on its screen is run. Tests that
    // check such settings need a screen service with real screen objects.
    eng::Task<> ShowScreen(std::type_index type, Setup, bool showInstantly, bool) override {
        // The type must be exactly one of those listed. Any other screen interface is journalled
        // as "other", so add a branch here before expecting a name for a new screen.
        std::string name = type == typeid(IHomeScreen)       ? "home"
                           : type == typeid(IShopScreen)     ? "shop"
                           : type == typeid(IMainPlayScreen) ? "play"
                           : type == typeid(IWinScreen)      ? "win"
                           : type == typeid(ILoseScreen)     ? "lose"
                                                             : "other";
        // A home screen shown at once gives "screens.show(home,instantly)", and with animation
        // "screens.show(home)".
        return Run("show(" + name + (showInstantly ? ",instantly" : "") + ")");
    }
};

// The level that the Controller fake reports as current. It journals showing and hiding, while
// Restart and SetHardMode pass without a trace.
class Context final : public IMainLevelContext, public eng::Managed, public Step {
public:
    using Step::Step;
    eng::Task<> Initialize() override { return eng::CompletedTask(); }
    eng::Task<> ShowAsync() override { return Run("show"); }
    eng::Task<> HideAsync() override { return Run("hide"); }
    void Restart() override {}
    // Win and lose share a subject that this class does not fire. A test ends the level through
    // the controller's own win and lose subjects instead.
    [[nodiscard]] const eng::IObservable<>& OnLose() const override { return _never; }
    [[nodiscard]] const eng::IObservable<>& OnWin() const override { return _never; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<float>& DrawingResourceRemaining() const override {
        return _ink;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Stars() const override { return stars; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Timer() const override { return _count; }
    [[nodiscard]] const std::string& LevelMessage() const override { return _message; }
    void SetHardMode() override {}
    // Public so that a test can set the stars a level ends with before it fires the win.
    eng::ReactiveProperty<int> stars{0};

private:
    eng::Subject<> _never;
    eng::ReactiveProperty<float> _ink{1};
    eng::ReactiveProperty<int> _count;
    std::string _message = "level_1";
};

// Lets a test play the part of the level: it fires win or lose and sets roadmap, level and context
// directly. Load calls only write entries, so they leave CurrentLevel and the context unchanged.
class Controller final : public ILevelController, public Step {
public:
    using Step::Step;
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& CurrentRoadmap() const override { return roadmap; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& CurrentLevel() const override { return level; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<LevelCompletionStatus>& CurrentLevelStatus() const override {
        return _status;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Attempts() const override { return _count; }
    [[nodiscard]] const eng::IObservable<>& OnLevelWin() const override { return win; }
    [[nodiscard]] const eng::IObservable<>& OnLevelLose() const override { return lose; }
    [[nodiscard]] const eng::IObservable<int>& OnLevelSkip() const override { return _skip; }
    [[nodiscard]] eng::Ref<ILevelContext> CurrentLevelContext() const override { return context; }
    eng::Task<> LoadLastOpenedLevel() override { return Run("loadLastOpened"); }
    eng::Task<> LoadLevel(std::string name, int number) override {
        // Roadmap and number in that order, so level 3 of "Normal" reads
        // "controller.load(Normal,3)".
        return Run("load(" + name + "," + std::to_string(number) + ")");
    }
    eng::Task<> LoadNextLevel() override { return Run("loadNext"); }
    eng::Task<> UnloadLevel() override { return Run("unload"); }
    void RestartLevel() override { (void)Run("restart"); }
    void SkipLevel() override {}

    eng::Subject<> win;
    eng::Subject<> lose;
    // Empty on a Controller made alone. The Services constructor fills it, and a test may replace
    // it.
    std::shared_ptr<Context> context;
    eng::ReactiveProperty<std::string> roadmap{std::string("Normal")};
    eng::ReactiveProperty<int> level{1};

private:
    eng::ReactiveProperty<int> _count;
    eng::ReactiveProperty<LevelCompletionStatus> _status;
    eng::Subject<int> _skip;
};

// Advertisements that do not succeed: a rewarded one reports NotLoaded and leaves no entry, while
// an interstitial is journalled and reports Failed. Flows must therefore carry on without a shown
// advertisement.
class Ads final : public IAdvertisementService, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    void ShowBanner() override { (void)Run("banner"); }
    // Written as "ads.noBanner", so it stands apart from the "ads.banner" of ShowBanner.
    void HideBanner() override { (void)Run("noBanner"); }
    eng::Task<AdvertisementStatus> ShowRewardedAsync(std::string) override { co_return AdvertisementStatus::NotLoaded; }
    eng::Task<AdvertisementStatus> ShowInterstitialIfNeededAsync() override {
        (void)Run("interstitial");
        co_return AdvertisementStatus::Failed;
    }
};

class Analytics final : public IAnalyticService, public Step {
public:
    using Step::Step;
    eng::Task<> InitialzieAsync() override { return Run(); }
};

// Has no start-up step. The authorization request is its single entry, which shows where in the
// flow the player is asked.
class Tracking final : public IATTService, public Step {
public:
    using Step::Step;
    void RequestAuthorizationTracking() override { (void)Run("request"); }
};

class Connectivity final : public IInternetConnectionCheckService, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
};

// Fixed settings for each test, with level publishing allowed. Reading them leaves no entry.
class RemoteConfig final : public IRemoteConfigService, public Step {
public:
    using Step::Step;
    [[nodiscard]] int64_t PublishLevelCoinsPrice() override { return 30; }
    [[nodiscard]] bool LevelPublishingAllowed() override { return true; }
    [[nodiscard]] std::string NewAppVersion() override { return "0.1.0"; }
    eng::Task<> InitializeAsync() override { return Run(); }
};

class Crashes final : public ICrashReportService, public Step {
public:
    using Step::Step;
    eng::Task<> InitialzieAsync() override { return Run(); }
};

// Records that a sync was asked for. No data is copied, so the entry is all there is to check.
class CloudCopy final : public ICloudSaveService, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    void RequestSync() override { (void)Run("sync"); }
};

// Each download, vote and publication is journalled by kind only. Page sizes, authors, names and
// level ids are left out, so tests cannot tell two likes of different levels apart.
class OnlineLevels final : public ILevelOnlineDbService, public Step {
public:
    using Step::Step;
    // All three lists are this one, which stays empty after downloads too.
    const SavedLevelList& DownloadedUserLevelsNew() const override { return _levels; }
    const SavedLevelList& DownloadedUserLevelsCustom() const override { return _levels; }
    const eng::IObservable<eng::Unit>& OnLevelsListUpdated() const override { return _updated; }
    // Returns a plain bool and not a task, yet writes the usual "init" entry. Told to fail, it
    // throws and does not return false.
    bool Initialize() override {
        (void)Run();
        return true;
    }
    const SavedLevelList& GetDownloadedUserLevelsPopular(TimeGroup) override { return _levels; }
    eng::Task<> DownloadNextNewLevels(int) override { return Run("newest"); }
    eng::Task<> DownloadNextPopularLevels(int, TimeGroup) override { return Run("popular"); }
    eng::Task<> DownloadNextCustomLevelsByAuthor(int, const std::string&) override { return Run("byAuthor"); }
    eng::Task<> DownloadNextCustomLevelsByName(int, const std::string&) override { return Run("byName"); }
    void ResetCustomSearch() override { (void)Run("reset"); }
    eng::Task<std::string> PublishLevel(std::shared_ptr<SavedLevelContainer>, std::string) override {
        // Runs inside the coroutine body, so a failure here ends the publication before the id is
        // returned.
        co_await Run("publish");
        co_return "published";
    }
    eng::Task<> AddLike(std::string) override { return Run("like"); }
    eng::Task<> RemoveLike(std::string) override { return Run("unlike"); }
    eng::Task<> AddDislike(std::string) override { return Run("dislike"); }
    eng::Task<> RemoveDislike(std::string) override { return Run("undislike"); }
    eng::Task<> DeleteLevel(std::shared_ptr<SavedLevelContainer>) override { return Run("delete"); }

private:
    SavedLevelList _levels;
    eng::Subject<eng::Unit> _updated;
};

// Has no level open or selected: the current container, the current id and the selected level are
// all absent. Saving still reports success, and selecting a level is not remembered.
class OwnLevels final : public ILevelEditorSaveManager, public Step {
public:
    using Step::Step;
    eng::Task<> InitializeAsync() override { return Run(); }
    std::optional<LevelDataContainer> GetCurrentContainer() const override { return std::nullopt; }
    std::optional<std::string> GetCurrentId() const override { return std::nullopt; }
    void SetupCurrentContext() override {}
    eng::Task<bool> SaveCurrentLevel(bool) override {
        co_await Run("save");
        co_return true;
    }
    void SelectLevel(std::shared_ptr<SavedLevelContainer>) override {}
    std::shared_ptr<SavedLevelContainer> SelectedLevel() const override { return nullptr; }
    void SelectSnapshotLevel() override {}
    void DeleteSavedLevel(std::shared_ptr<SavedLevelContainer>) override { (void)Run("delete"); }
    void ConfirmPublish(std::shared_ptr<SavedLevelContainer>, std::string) override { (void)Run("confirm"); }
    const SavedLevelList& SavedLevels() const override { return _levels; }
    const eng::IObservable<eng::Unit>& OnLevelsListUpdated() const override { return _updated; }

private:
    SavedLevelList _levels;
    eng::Subject<eng::Unit> _updated;
};

// Tutorials stay incomplete, since marking one does nothing. A flow that asks again after marking
// gets the same answer as before.
class EditorTutorial final : public IEditorTutorialService, public Step {
public:
    using Step::Step;
    bool CreateLevelButtonTutorialCompleted() const override { return false; }
    bool MyLevelsTutorialCompleted() const override { return false; }
    bool UserLevelsTutorialCompleted() const override { return false; }
    bool InEditorTutorialCompleted() const override { return false; }
    eng::Task<> InitializeAsync() override { return Run(); }
    void MarkCreateLevelButtonTutorialCompleted() override {}
    void MarkMyLevelsTutorialCompleted() override {}
    void MarkUserLevelsTutorialCompleted() override {}
    void MarkInEditorTutorialCompleted() override {}
};

class Reaction final : public ICinematicSceneService, public Step {
public:
    using Step::Step;
    eng::Task<> EnableAsync() override { return Run("enable"); }
    // Turns the type into its name by using the enum value as an index, so the names table has to
    // list the values in order and without gaps. Happy gives "reaction.cat(Happy)".
    void SetCinematicType(CinematicType type) override {
        (void)Run(std::string("cat(") + eng::EnumNames<CinematicType>::values[static_cast<size_t>(type)].second + ")");
    }
};

class Young final : public IYoungModeService, public Step {
public:
    using Step::Step;
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<bool>& YoungModeEnabled() const override { return young; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& AgeAskedThisSession() const override { return _age; }
    eng::Task<> InitializeAsync() override { return Run(); }
    // Public so that a test can switch young mode, including between two runs of one flow.
    eng::ReactiveProperty<bool> young{false};

private:
    eng::ReactiveProperty<int> _age{0};
};

class Reward final : public IRewardService, public Step {
public:
    using Step::Step;
    [[nodiscard]] int TotalCurrentReward() const override { return 0; }
    // The entry lists the star difference first, then the level, then the roadmap: two new stars
    // on level 1 of "Normal" give "reward.pay(2,1,Normal)".
    void GenerateAndClaimReward(int starsDelta, int level, const std::string& roadmap) override {
        (void)Run("pay(" + std::to_string(starsDelta) + "," + std::to_string(level) + "," + roadmap + ")");
    }
    void DoubleAndClaimReward() override {}
};

// Remembers the statuses it is given, so a flow can read back what it wrote. The star and
// completion counts are not derived from them and share one property.
class Statuses final : public ILevelsStatusService, public Step {
public:
    using Step::Step;
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& GetAllStarsCount(const std::string&) override {
        return _count;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& GetCompletedLevelsCount(const std::string&) override {
        return _count;
    }
    void SetLevelStatus(const std::string& roadmap, int level, LevelCompletionStatus status) override {
        // The key is roadmap and number joined, so level 1 of "Normal" is found under "Normal1". A
        // test that fills the map directly must build its keys the same way. Setting a level again
        // overwrites its status.
        stored[roadmap + std::to_string(level)] = status;
        (void)Run("set(" + roadmap + "," + std::to_string(level) + "," + std::to_string(static_cast<int>(status)) +
                  ")");
    }
    [[nodiscard]] LevelCompletionStatus GetLevelStatus(const std::string& roadmap, int level) override {
        // Looks up with find, so asking about an unknown level does not add it to the map that a
        // test may inspect.
        auto found = stored.find(roadmap + std::to_string(level));
        // A level with no stored status counts as Locked, so a test must store one for each level
        // it wants open.
        return found == stored.end() ? LevelCompletionStatus::Locked : found->second;
    }
    std::map<std::string, LevelCompletionStatus> stored;

private:
    eng::ReactiveProperty<int> _count;
};

/// A popup that closes when told to.
class FakePopup final : public eng::Component, public INewPosterPopup, public IHatProgressPopup {
public:
    // Showing and hiding finish at once and leave no mark. Hide does not fire closed either, so
    // the test decides when the popup counts as closed by calling closed.OnNext().
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    eng::Task<> Show() override { return eng::CompletedTask(); }
    eng::Task<> Hide() override { return eng::CompletedTask(); }
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return closed; }
    void SetPoster(const std::string& picture) override { poster = picture; }
    IHatProgressPopup& SetProgress(int current, int max) override {
        // Kept as text for an easy comparison: 3 of 5 becomes "3/5".
        progress = std::to_string(current) + "/" + std::to_string(max);
        // Returns the same popup so that calls can be chained, and SetHat does likewise.
        return *this;
    }
    IHatProgressPopup& SetHat(const Hat& /*hat*/) override { return *this; }
    eng::Subject<> closed;
    std::string poster, progress;
};

/// Shows one popup object for every request and names the kind asked for.
class PopupShower final : public IPopupService, public Step {
public:
    using Step::Step;
    eng::Task<eng::Ref<IPopup>> ShowPopup(std::type_index type, Setup setup) override {
        // The name reflects the type requested, although the same object is returned in every
        // case. FakePopup implements the poster and hat interfaces but not IQuestionPopup.
        std::string name = type == typeid(INewPosterPopup)     ? "poster"
                           : type == typeid(IHatProgressPopup) ? "hat"
                           : type == typeid(IQuestionPopup)    ? "question"
                                                               : "other";
        (void)Run("show(" + name + ")");
        // The callback may be empty. When there is one it runs after the entry is written and
        // before the popup is returned, so the caller receives it already configured.
        if (setup) {
            setup(*popup);
        }
        co_return eng::Ref<IPopup>::To(*popup);
    }
    eng::Task<> HideCurrentPopup() override { return Run("hide"); }
    // Starts out empty. A test must assign a popup before the flow asks for one, because ShowPopup
    // dereferences this with or without a setup.
    eng::Ref<FakePopup> popup;
};

/// Every service the states ask for, as fakes writing to one journal.
struct Services : Recorder {
    // The members below call Make while they are initialised. That works because the Recorder
    // base, with its journal and failing name, is constructed first. They are kept here so that a
    // test can reach the very objects it registers.
    std::shared_ptr<Overlay> overlay = Make<Overlay>("overlay");
    std::shared_ptr<Controller> controller = Make<Controller>("controller");
    std::shared_ptr<Screens> screens = Make<Screens>("screens");
    std::shared_ptr<Notice> notice = Make<Notice>("notice");
    std::shared_ptr<Young> young = Make<Young>("young");
    std::shared_ptr<Statuses> statuses = Make<Statuses>("statuses");
    std::shared_ptr<PopupShower> popups = Make<PopupShower>("popup");

    // Joins the fake level to the controller, so CurrentLevelContext has something to return from
    // the start. It journals as "level".
    Services() { controller->context = Make<Context>("level"); }

    // Fills the builder with one fake per interface. Fakes that are not members are made anew on
    // each call and cannot be reached through Services, though they write to its journal.
    void Register(eng::ContainerBuilder& builder, bool withMachine = true) {
        // Pass false to leave the state service out, for a test that supplies its own or needs
        // none.
        if (withMachine) {
            // The one real service here. It needs the container, which does not exist while the
            // builder is still being filled, so it is registered by type with that argument left
            // to be resolved.
            builder.Register<AppStateService>(eng::Resolved<eng::Container>{}).As<IAppStateService>();
        }
        builder.RegisterInstance(Make<LevelLoader>("levels")).As<ILevelLoader>();
        builder.RegisterInstance(controller).As<ILevelController>();
        builder.RegisterInstance(Make<Hints>("hints")).As<ILevelHintService>();
        builder.RegisterInstance(Make<Marks>("marks")).As<ILevelNotificationService>();
        builder.RegisterInstance(Make<Quests>("quests")).As<IDailyQuestService>();
        builder.RegisterInstance(Make<Calendar>("calendar")).As<IDailyRewardService>();
        builder.RegisterInstance(screens).As<IUiScreenService>();
        builder.RegisterInstance(Make<UiLoader>("ui")).As<IUiLoader>();
        builder.RegisterInstance(Make<Settings>("settings")).As<ISettingsService>();
        builder.RegisterInstance(Make<Money>("money")).As<IMoneyService>();
        builder.RegisterInstance(Make<Sound>("sound")).As<ISoundService>();
        builder.RegisterInstance(Make<Music>("music")).As<IMusicService>();
        builder.RegisterInstance(overlay).As<ILoadingScreenService>();
        builder.RegisterInstance(notice).As<IFailureNotice>();
        builder.RegisterInstance(Make<Collectibles>("collectibles")).As<ICollectiblesService>();
        builder.RegisterInstance(Make<Toasts>("toasts")).As<IPopupMessageService>();
        builder.RegisterInstance(Make<Popups>("popups")).As<IPopupLoader>();
        builder.RegisterInstance(Make<Look>("look")).As<IPlayerViewService>();
        builder.RegisterInstance(Make<Hats>("hats")).As<IHatsShop>();
        builder.RegisterInstance(Make<Skins>("skins")).As<ISkinsShop>();
        builder.RegisterInstance(Make<Ads>("ads")).As<IAdvertisementService>();
        builder.RegisterInstance(Make<Analytics>("analytics")).As<IAnalyticService>();
        builder.RegisterInstance(Make<Tracking>("tracking")).As<IATTService>();
        builder.RegisterInstance(Make<Crashes>("crashes")).As<ICrashReportService>();
        builder.RegisterInstance(Make<Connectivity>("connectivity")).As<IInternetConnectionCheckService>();
        builder.RegisterInstance(Make<RemoteConfig>("remoteConfig")).As<IRemoteConfigService>();
        builder.RegisterInstance(Make<Reaction>("reaction")).As<ICinematicSceneService>();
        builder.RegisterInstance(young).As<IYoungModeService>();
        builder.RegisterInstance(Make<Reward>("reward")).As<IRewardService>();
        builder.RegisterInstance(statuses).As<ILevelsStatusService>();
        builder.RegisterInstance(popups).As<IPopupService>();
        builder.RegisterInstance(Make<CloudCopy>("cloud")).As<ICloudSaveService>();
        builder.RegisterInstance(Make<OnlineLevels>("onlineLevels")).As<ILevelOnlineDbService>();
        builder.RegisterInstance(Make<OwnLevels>("ownLevels")).As<ILevelEditorSaveManager>();
        builder.RegisterInstance(Make<EditorTutorial>("editorTutorial")).As<IEditorTutorialService>();
    }
};

}  // namespace lv::fakes

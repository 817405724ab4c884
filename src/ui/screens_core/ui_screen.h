#pragma once

#include <functional>
#include <string>
#include <typeindex>

#include "engine/async/task.h"
#include "engine/reactive/observable.h"
#include "engine/scene/ref.h"

namespace lv {

class IMainLevelContext;

/// A full-screen screen: initialised once after its scene loads, then shown and hidden by the screen service.
class IUiScreen {
public:
    virtual ~IUiScreen() = default;
    virtual eng::Task<> Initialize() = 0;
    virtual eng::Task<> Show(bool instantly) = 0;
    virtual eng::Task<> Hide(bool instantly) = 0;
};

// The screens, each the key under which the loader finds its scene. A screen adds its own operations to its
// interface; derive virtually so that a screen component can also derive from `ABaseScreen`.
class IHomeScreen : public virtual IUiScreen {};
class IWinScreen : public virtual IUiScreen {};
class ILoseScreen : public virtual IUiScreen {};
class ISettingsScreen : public virtual IUiScreen {};
class IMainPlayScreen : public virtual IUiScreen {};
class IShopScreen : public virtual IUiScreen {};
class ILevelsScreen : public virtual IUiScreen {
public:
    /// The roadmap and the first and last 0-based level index to show.
    virtual void Setup(std::string roadmap, int start, int end) = 0;
};
class ILevelsGroupScreen : public virtual IUiScreen {
public:
    virtual ILevelsGroupScreen& SetTargetRoadmap(std::string roadmap) = 0;
};
class IRoadmapsScreen : public virtual IUiScreen {};
class IUserLevelsScreen : public virtual IUiScreen {};
class IUserLevelWinScreen : public virtual IUiScreen {};
/// After a lost user level or daily quest: retry and back, which the showing state answers.
class IUserLevelLoseScreen : public virtual IUiScreen {
public:
    [[nodiscard]] virtual const eng::IObservable<>& OnRetry() const = 0;
    [[nodiscard]] virtual const eng::IObservable<>& OnBack() const = 0;
    /// Whether the like and dislike buttons may rate the user level selected last, which holds only when that is
    /// the level just played: never after a daily quest. Off until a showing state turns it on.
    virtual void SetRatingAllowed(bool allowed) = 0;
};
class IEditorScreen : public virtual IUiScreen {};
/// The heads-up display of a level played outside the roadmaps: countdown, ink, retry and back. The showing state
/// hands it the level and decides where back leads.
class IUserLevelGameplayScreen : public virtual IUiScreen {
public:
    /// One item per press of the back button.
    [[nodiscard]] virtual const eng::IObservable<>& OnBack() const = 0;
    /// Kept for the next show, which follows its ink and countdown.
    virtual void SetContext(eng::Ref<IMainLevelContext> context) = 0;
};
class IPublishLevelWinScreen : public virtual IUiScreen {};
/// The reward of a won daily quest, with the wallet, and a way back.
class IBaseWinScreen : public virtual IUiScreen {
public:
    [[nodiscard]] virtual const eng::IObservable<>& OnBack() const = 0;
    /// 0 or less hides that currency's panel.
    virtual void SetMoneyReward(int money) = 0;
    virtual void SetCoinsReward(int coins) = 0;
};

/// Loads screen scenes on demand, keyed by the screen's interface; the play screen stays loaded.
class IUiLoader {
public:
    virtual ~IUiLoader() = default;
    virtual eng::Task<> InitializeAsync() = 0;
    /// The screen, loading and initialising its scene unless it is loaded. Fails "Not initialized" before
    /// `InitializeAsync` has completed.
    virtual eng::Task<eng::Ref<IUiScreen>> GetScreen(std::type_index type) = 0;
    /// Unloads the screen's scene (never the play screen's).
    virtual eng::Task<> ReleaseScreen(std::type_index type) = 0;

    template <class T>
    eng::Task<eng::Ref<T>> GetScreen() {
        auto screen = co_await GetScreen(typeid(T));
        co_return screen.template As<T>();
    }
    template <class T>
    eng::Task<> ReleaseScreen() {
        return ReleaseScreen(typeid(T));
    }
};

/// Shows exactly one screen at a time. Only the application states call it.
class IUiScreenService {
public:
    using Setup = std::function<void(IUiScreen&)>;
    virtual ~IUiScreenService() = default;

    /// Loads the screen, runs the setup on it, hides the old one while the new one shows, and releases the old
    /// scene. For the screen that is current already it only runs the setup.
    virtual eng::Task<> ShowScreen(std::type_index type, Setup screenSetup, bool showInstantly, bool hideIsntantly) = 0;

    template <class T>
    eng::Task<> ShowScreen(std::function<void(T&)> screenSetup = nullptr, bool showInstantly = false,
                           bool hideIsntantly = false) {
        Setup setup;
        if (screenSetup) {
            setup = [screenSetup = std::move(screenSetup)](IUiScreen& screen) {
                screenSetup(dynamic_cast<T&>(screen));
            };
        }
        return ShowScreen(typeid(T), std::move(setup), showInstantly, hideIsntantly);
    }
};

}  // namespace lv

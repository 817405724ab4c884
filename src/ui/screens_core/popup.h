#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/async/task.h"
#include "engine/reactive/observable.h"
#include "engine/scene/ref.h"

namespace lv {

struct Hat;
class SavedLevelContainer;

/// A modal popup: initialised after its scene loads, shown, and hidden by its owner through the popup service.
class IPopup {
public:
    virtual ~IPopup() = default;
    virtual eng::Task<> InitializeAsync() = 0;
    virtual eng::Task<> Show() = 0;
    virtual eng::Task<> Hide() = 0;
    /// Fires when the player closes the popup, or a popup that closes itself has finished.
    [[nodiscard]] virtual const eng::IObservable<>& OnClosed() const = 0;
};

// The popups, each the key under which the loader finds its scene. A popup adds its own operations to its
// interface; derive virtually so that a popup component can also derive from `ABasePopup`.
class ISpaceEventPopup : public virtual IPopup {};
class IOurGamesPopup : public virtual IPopup {};
/// Reveals a poster just found; closes itself a moment after it has appeared.
class INewPosterPopup : public virtual IPopup {
public:
    /// The poster picture's content key; ignored from the start of a show until its hide.
    virtual void SetPoster(const std::string& poster) = 0;
};
/// Asks the player to confirm one action, optionally for a price: a watched rewarded video, or money or coins that
/// are paid or that the player must merely own. The setters return the popup for chaining.
class IQuestionPopup : public virtual IPopup {
public:
    /// Once per accepted press, after the action has run.
    [[nodiscard]] virtual const eng::IObservable<>& OnApply() const = 0;
    virtual IQuestionPopup& SetAdsPrice() = 0;
    virtual IQuestionPopup& SetCoinsPrice(int coins, bool enableTransaction) = 0;
    virtual IQuestionPopup& DisablePrice() = 0;
    /// Both texts are shown as given; `onClick` runs on each accepted press.
    virtual IQuestionPopup& Setup(const std::string& text, const std::string& clickButtonText,
                                  std::function<void()> onClick) = 0;
};
/// Today's daily quests as cards, each with its reward and a play button, and the hours until they change.
class IDailyQuestPopup : public virtual IPopup {};
/// A text with a picture, a confirm button whose caption the opener chooses, and a back button. The picture is
/// loaded when the popup shows and released when it hides. The setters return the popup for chaining.
class IImageNotificationPopup : public virtual IPopup {
public:
    /// The picture's content key; nothing is loaded before `Show`. An empty key keeps the scene's own picture.
    virtual IImageNotificationPopup& SetImage(const std::string& image) = 0;
    /// Shown as given: openers pass translated texts.
    virtual IImageNotificationPopup& SetText(const std::string& text) = 0;
    virtual IImageNotificationPopup& SetupConfirmButton(const std::string& text) = 0;
    /// Once per press of the confirm button; the popup stays until its opener hides it.
    [[nodiscard]] virtual const eng::IObservable<>& OnConfirm() const = 0;
};
/// The image notice's twin with a video clip in place of the picture.
class IVideoNotificationPopup : public virtual IPopup {
public:
    /// The clip's content key; nothing is loaded before `Show`.
    virtual IVideoNotificationPopup& SetVideo(const std::string& video) = 0;
    virtual IVideoNotificationPopup& SetText(const std::string& text) = 0;
    virtual IVideoNotificationPopup& SetupConfirmButton(const std::string& text) = 0;
    [[nodiscard]] virtual const eng::IObservable<>& OnConfirm() const = 0;
};
/// Asks whether to delete one of the player's own levels.
class IDeleteLevelPopup : public virtual IPopup {
public:
    /// The level the delete button removes; none deletes nothing.
    virtual IDeleteLevelPopup& SetTargetLevel(std::shared_ptr<SavedLevelContainer> levelContainer) = 0;
};
/// How far the collected pieces have brought the player towards a hat; closes itself after its bar has grown.
class IHatProgressPopup : public virtual IPopup {
public:
    /// `max` is at least 1.
    virtual IHatProgressPopup& SetProgress(int current, int max) = 0;
    virtual IHatProgressPopup& SetHat(const Hat& hat) = 0;
};
/// One text that the player can only close.
class IWarningMessagePopup : public virtual IPopup {
public:
    virtual IWarningMessagePopup& SetText(const std::string& text) = 0;
};
/// The reward calendar: one card per step, the claimed ones marked, today's reward with its claim button.
class IDailyRewardPopup : public virtual IPopup {};
/// Invites the player to a roadmap; its play button takes them there.
class IEventPopup : public virtual IPopup {
public:
    /// Once per press of play, before the popup asks for the roadmap's level groups.
    [[nodiscard]] virtual const eng::IObservable<>& OnPlayAction() const = 0;
};
class IJungleEventPopup : public virtual IEventPopup {};
class IWaterEventPopup : public virtual IEventPopup {};

/// Loads a popup's scene for each show and unloads it after the hide.
class IPopupLoader {
public:
    virtual ~IPopupLoader() = default;
    virtual eng::Task<eng::Ref<IPopup>> GetPopup(std::type_index type) = 0;
    virtual eng::Task<> ReleasePopup(std::type_index type) = 0;
    /// Completes at once.
    virtual eng::Task<> InitializeAsync() = 0;

    template <class T>
    eng::Task<eng::Ref<T>> GetPopup() {
        auto popup = co_await GetPopup(typeid(T));
        co_return popup.template As<T>();
    }
};

/// Shows one popup at a time over the current screen; its owner hides it again.
class IPopupService {
public:
    using Setup = std::function<void(IPopup&)>;
    virtual ~IPopupService() = default;

    /// Yields the popup once its show animation has ended. While another popup is current, waits until that one
    /// has been hidden, so each owner's `HideCurrentPopup` hides its own popup.
    virtual eng::Task<eng::Ref<IPopup>> ShowPopup(std::type_index type, Setup popupSetup) = 0;
    /// Hides and unloads the current popup; completes at once when there is none.
    virtual eng::Task<> HideCurrentPopup() = 0;

    template <class T>
    eng::Task<eng::Ref<T>> ShowPopup(std::function<void(T&)> popupSetup = nullptr) {
        Setup setup;
        if (popupSetup) {
            setup = [popupSetup = std::move(popupSetup)](IPopup& popup) { popupSetup(dynamic_cast<T&>(popup)); };
        }
        auto popup = co_await ShowPopup(typeid(T), std::move(setup));
        co_return popup.template As<T>();
    }
};

}  // namespace lv

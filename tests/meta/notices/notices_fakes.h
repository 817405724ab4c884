#pragma once

// Stand-ins for what the start-of-menu notices call: a popup service that shows one scripted popup object for every
// request and writes each request to a journal, and a state machine whose only state is the modal popup.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/states/async_state_machine.h"
#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "flow/app_states.h"
#include "flow/popup_state.h"
#include "ui/screens_core/popup.h"

namespace lv::test {

using Journal = std::vector<std::string>;

/// Every notice popup at once: it answers through its streams when the test presses its buttons.
class NoticePopup final : public eng::Component,
                          public IImageNotificationPopup,
                          public IJungleEventPopup,
                          public IWaterEventPopup,
                          public IWarningMessagePopup {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    eng::Task<> Show() override { return eng::CompletedTask(); }
    eng::Task<> Hide() override { return eng::CompletedTask(); }
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return closed; }
    [[nodiscard]] const eng::IObservable<>& OnConfirm() const override { return confirmed; }
    [[nodiscard]] const eng::IObservable<>& OnPlayAction() const override { return played; }
    NoticePopup& SetImage(const std::string& value) override {
        image = value;
        return *this;
    }
    NoticePopup& SetText(const std::string& value) override {
        text = value;
        return *this;
    }
    NoticePopup& SetupConfirmButton(const std::string& value) override {
        confirm = value;
        return *this;
    }
    eng::Subject<> closed, confirmed, played;
    std::string image, text, confirm;
};

inline std::string PopupName(std::type_index type) {
    return type == typeid(IImageNotificationPopup) ? "image"
           : type == typeid(IJungleEventPopup)     ? "jungle"
           : type == typeid(IWaterEventPopup)      ? "water"
           : type == typeid(IWarningMessagePopup)  ? "warning"
                                                   : "other";
}

class NoticePopups final : public IPopupService {
public:
    NoticePopups(std::shared_ptr<Journal> journal, eng::Ref<NoticePopup> popup)
        : _journal(std::move(journal)), _popup(std::move(popup)) {}
    eng::Task<eng::Ref<IPopup>> ShowPopup(std::type_index type, Setup setup) override {
        _journal->push_back("show " + PopupName(type));
        if (setup) {
            setup(*_popup);
        }
        co_return eng::Ref<IPopup>::To(*_popup);
    }
    eng::Task<> HideCurrentPopup() override {
        _journal->push_back("hide");
        return eng::CompletedTask();
    }

private:
    std::shared_ptr<Journal> _journal;
    eng::Ref<NoticePopup> _popup;
};

/// The modal popup state, entered for nothing but the record of what it was asked to show.
class RecordedPopupState final : public AppStatePopup {
public:
    explicit RecordedPopupState(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}
    eng::Task<> OnEnterAsync() override {
        bool quests = ChosenPopup() == std::type_index(typeid(IDailyQuestPopup));
        bool back = NextState() == std::type_index(typeid(AppStateMenu));
        _journal->push_back(std::string("state popup") + (quests ? " quests" : "") + (back ? " then menu" : ""));
        return eng::CompletedTask();
    }
    eng::Task<> OnExitAsync() override { return eng::CompletedTask(); }

private:
    std::shared_ptr<Journal> _journal;
};

class PopupOnlyStates final : public IAppStateService {
public:
    explicit PopupOnlyStates(std::shared_ptr<Journal> journal) {
        _machine.RegisterState<AppStatePopup>(std::make_shared<RecordedPopupState>(std::move(journal)));
    }
    AsyncStateMachine& Machine() override { return _machine; }

private:
    AsyncStateMachine _machine;
};

}  // namespace lv::test

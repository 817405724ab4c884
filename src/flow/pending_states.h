#pragma once

#include <functional>
#include <string>
#include <typeindex>

#include "core/states/async_state_machine.h"
#include "engine/async/task.h"

namespace lv {

/// States that the menus already ask for and whose own steps come with their screens: they keep what they were set
/// up with and enter nothing yet.
class PendingAppState : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& /*injector*/) {}
    eng::Task<> OnEnterAsync() override { return eng::CompletedTask(); }
    eng::Task<> OnExitAsync() override { return eng::CompletedTask(); }
    eng::Task<> OnPostEnterAsync() override { return eng::CompletedTask(); }
};

/// A modal popup over the screen, then the state named by `SetNextState`.
class AppStatePopup : public PendingAppState {
public:
    enum class Popup { None, OurGames, Quest, Question, Poster };

    template <class T>
    void SetNextState(AsyncStateMachine::Setup<T> setup = nullptr) {
        _nextState = typeid(T);
        _hasNextSetup = static_cast<bool>(setup);
    }
    void SetOurGamesPopup() { _popup = Popup::OurGames; }
    void SetQuestPopup() { _popup = Popup::Quest; }
    void SetQuestionPopup(std::string text, std::string buttonText, std::function<void()> onClick) {
        _popup = Popup::Question;
        _text = std::move(text);
        _buttonText = std::move(buttonText);
        _onClick = std::move(onClick);
    }

    [[nodiscard]] Popup CurrentPopup() const { return _popup; }
    [[nodiscard]] std::type_index NextStateType() const { return _nextState; }
    [[nodiscard]] bool HasNextSetup() const { return _hasNextSetup; }
    [[nodiscard]] const std::string& Text() const { return _text; }
    [[nodiscard]] const std::string& ButtonText() const { return _buttonText; }
    [[nodiscard]] const std::function<void()>& OnClick() const { return _onClick; }

private:
    Popup _popup = Popup::None;
    std::type_index _nextState = typeid(AppStateMenu);
    bool _hasNextSetup = false;
    std::string _text, _buttonText;
    std::function<void()> _onClick;
};

/// The user-levels hub.
class AppStateEditor : public PendingAppState {
public:
    enum class Target { OwnLevels, OnlineLevels };
    void SetTargetScreenUserLevels() { _target = Target::OnlineLevels; }
    void SetTargetScreenOwnLevels() { _target = Target::OwnLevels; }
    [[nodiscard]] Target CurrentTarget() const { return _target; }

private:
    Target _target = Target::OwnLevels;
};

}  // namespace lv

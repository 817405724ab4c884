#pragma once

#include <functional>
#include <string>
#include <typeindex>

#include "core/states/async_state_machine.h"
#include "ui/screens_core/ui_screen.h"

namespace lv {

/// The application's states as the menus ask for them. Each keeps what its setup stored until the next setup
/// changes it; entering and leaving them is the application flow's business.
class AppStateBase : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& /*injector*/) {}
    eng::Task<> OnEnterAsync() override { return eng::CompletedTask(); }
    eng::Task<> OnExitAsync() override { return eng::CompletedTask(); }
    eng::Task<> OnPostEnterAsync() override { return eng::CompletedTask(); }
};

/// The menu: shows one screen, set up before it shows.
class AppStateMenu : public AppStateBase {
public:
    template <class T>
    void SetTargetScreen(std::function<void(T&)> screenSetup = nullptr, bool instantly = false) {
        _targetScreen = typeid(T);
        _screenSetup = nullptr;
        if (screenSetup) {
            _screenSetup = [screenSetup = std::move(screenSetup)](IUiScreen& screen) {
                screenSetup(dynamic_cast<T&>(screen));
            };
        }
        _instantly = instantly;
    }

    [[nodiscard]] std::type_index TargetScreen() const { return _targetScreen; }
    [[nodiscard]] const IUiScreenService::Setup& ScreenSetup() const { return _screenSetup; }
    [[nodiscard]] bool Instantly() const { return _instantly; }

private:
    std::type_index _targetScreen = typeid(IHomeScreen);
    IUiScreenService::Setup _screenSetup;
    bool _instantly = false;
};

/// Playing the level that is loaded.
class AppStateInGame : public AppStateBase {};

/// Loads a level, then goes on to play or to the menu.
class AppStateLevelLoading : public AppStateBase {
public:
    enum class LoadMode { LastOpened, Manually, Next };
    enum class NextState { Level, Menu };

    void SetLevelManually(std::string roadmap, int level) {
        _mode = LoadMode::Manually;
        _roadmap = std::move(roadmap);
        _level = level;
    }
    void SetLastOpenedLevel() { _mode = LoadMode::LastOpened; }
    void SetNextLevel() { _mode = LoadMode::Next; }
    void SetNextStateLevel() { _next = NextState::Level; }
    void SetNextStateMenu() { _next = NextState::Menu; }

    [[nodiscard]] LoadMode Mode() const { return _mode; }
    [[nodiscard]] NextState Next() const { return _next; }
    [[nodiscard]] const std::string& Roadmap() const { return _roadmap; }
    /// 1-based level number.
    [[nodiscard]] int Level() const { return _level; }

private:
    LoadMode _mode = LoadMode::LastOpened;
    NextState _next = NextState::Menu;
    std::string _roadmap = "Normal";
    int _level = 1;
};

/// A modal popup over the screen, then the state named by `SetNextState`.
class AppStatePopup : public AppStateBase {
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
class AppStateEditor : public AppStateBase {
public:
    enum class Target { OwnLevels, OnlineLevels };
    void SetTargetScreenUserLevels() { _target = Target::OnlineLevels; }
    void SetTargetScreenOwnLevels() { _target = Target::OwnLevels; }
    [[nodiscard]] Target CurrentTarget() const { return _target; }

private:
    Target _target = Target::OwnLevels;
};

}  // namespace lv

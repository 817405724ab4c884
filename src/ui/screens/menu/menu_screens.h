#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/settings.h"
#include "core/states/async_state_machine.h"
#include "engine/content/asset.h"
#include "engine/di/container.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "level/catalogue/level_catalogue.h"
#include "level/collectibles/collectibles_service.h"
#include "level/collectibles/collectibles_service_impl.h"
#include "level/marks/level_notification_service.h"
#include "level/progress/levels_status.h"
#include "meta/audio/sound_service.h"
#include "meta/settings/settings_service.h"
#include "meta/wallet/money_service.h"
#include "ui/kit/customizable_button.h"
#include "ui/screens/menu/bee_ui_overlay.h"
#include "ui/screens/menu/url_opener.h"
#include "ui/screens_core/base_screen.h"

namespace eng {
class Engine;
}

namespace lv {

/// The main menu: play the level behind the menu, or open the roadmaps, settings, shop, other games, daily quests
/// and the user-levels hub. Tapping the logo a few times offers a hidden poster.
class HomeScreen final : public ABaseScreen, public IHomeScreen {
public:
    /// The name of the home screen's scene, recorded as the sender of the hidden poster.
    static constexpr const char* kSceneName = "MainMenuUI";

    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;

    eng::Task<> Initialize() override;
    eng::Task<> Show(bool instantly) override;
    eng::Task<> Hide(bool instantly) override;
    /// One tap of the logo.
    void SecretAction();

private:
    void Listen(const eng::Ref<eng::Button>& button, std::function<void()> action);
    void Click() { _soundService->PlayOneShortSound(SoundType::ClickButtonClip); }

    eng::Inject<IGlobalSettings> _globalSettings;
    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<ICollectiblesService> _collectiblesService;
    eng::Inject<ISoundService> _soundService;
    eng::Inject<IMoneyService> _moneyService;

    eng::Ref<eng::Button> _playButton, _levelsButton, _settingsButton, _shopButton, _ourGames, _userLevelsButton,
        _dailyQuestButton, _logo;
    eng::Ref<eng::RectTransform> _logoImage;
    eng::Ref<eng::Text> _moneyText, _coinsText;
    eng::Ref<AnimatedUIPanel> _beePanel;
    eng::Ref<BeeUiOverlay> _beeUiOverlay;
    eng::Ref<eng::GameObject> _adminPanel;
    eng::Asset<CollectibleItemInfo> _collectibleItemInfo;
    float _minusScaleSize = 0.05f;
    int _needClicksToUnlockSecret = 1;
    int _clickSecretCount = 0;
};

/// One box per roadmap, the user-levels hub and back home; the panels and boxes grow in once the screen shows.
class RoadmapsScreen final : public ABaseScreen, public IRoadmapsScreen {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;

    eng::Task<> Initialize() override;
    eng::Task<> Show(bool instantly) override;
    eng::Task<> Hide(bool instantly) override;
    void BindRoadmap(const eng::Ref<eng::Button>& button, std::string roadmap);

private:
    void Click() { _soundService->PlayOneShortSound(SoundType::ClickButtonClip); }

    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<ISoundService> _soundService;
    eng::Inject<IGlobalSettings> _globalSettings;
    eng::Ref<eng::Button> _backButton, _normalRoadmap, _spaceRoadmap, _waterRoadmap, _jungleRoadmap, _userLevelsButton;
    std::vector<eng::Ref<eng::RectTransform>> _panels, _boxs;
    eng::Ref<eng::RectTransform> _cat;
    float _speedShow = 0.3f, _intervalElement = 0.02f, _intervalBox = 0.02f;
    float _minScale = 0.8f, _scaleSpeed = 0.5f;
    eng::Ease _easyShow = eng::Ease::Linear, _easyShowBox = eng::Ease::Linear, _easyCat = eng::Ease::Linear;
    float _currentIntervalBox = 0;
    eng::Sequence _globalAnimation;
    eng::Tween _catAnimation;
};

/// A box of consecutive levels: its range, its stars and a lock that turns into a play icon.
class LevelGroupCustomizableButton final : public CustomizableButton {
public:
    void Describe(eng::Fields& fields) override;
    void SetStarsCount(const std::string& text) { _starsCount->SetText(text); }
    void Unlock() { _lock->SetSprite(_playIcon); }

private:
    eng::Ref<eng::Text> _starsCount;
    eng::Ref<eng::UiImage> _lock;
    std::shared_ptr<eng::Sprite> _playIcon;
};

/// One level: locked, or open with its number, stars and map-mark dot.
class LevelCustomizableButton final : public CustomizableButton {
public:
    void Describe(eng::Fields& fields) override;
    /// Shows every star background and the first `value` stars; hides none.
    void ActiveStar(int value);
    void Unlock() { _lock->Object().SetActive(false); }
    void SetLevelText(const std::string& text) { _level->SetText(text); }
    void ShowLevelText() { _level->Object().SetActive(true); }
    void SetNotification(bool state) { _notification->Object().SetActive(state); }

private:
    std::vector<eng::Ref<eng::UiImage>> _starsBackgrounds, _stars;
    eng::Ref<eng::UiImage> _lock, _notification;
    eng::Ref<eng::Text> _level;
};

/// A roadmap's levels in boxes of `_maxLevelsInGroup`; every box after the first one whose last level is locked
/// stays locked.
class LevelsGroupScreen final : public ABaseScreen, public ILevelsGroupScreen {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;

    LevelsGroupScreen& SetTargetRoadmap(std::string roadmap) override {
        _roadmap = std::move(roadmap);
        return *this;
    }
    eng::Task<> Initialize() override;
    eng::Task<> Show(bool instantly) override;
    eng::Task<> Hide(bool instantly) override;

    [[nodiscard]] const std::vector<eng::Ref<LevelGroupCustomizableButton>>& Boxes() const { return _elements; }

private:
    void BuildBoxes();
    void BuildBox(int start, int end);

    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<ILevelsStatusService> _levelsStatusService;
    eng::Inject<ISoundService> _soundService;
    eng::Inject<ILevelLoader> _levelLoader;
    int _maxLevelsInGroup = 24;
    eng::Ref<eng::Button> _backButton;
    eng::Ref<eng::RectTransform> _levelsPanel;
    eng::Ref<eng::Text> _allStarsCount;
    bool _nextGroupOpened = true;
    std::string _roadmap = "Normal";
    std::vector<eng::Ref<LevelGroupCustomizableButton>> _elements;
    eng::ContentRef _normalBoxPrefab, _spaceBoxPrefab, _waterBoxPrefab, _junglePrefab;
};

/// Builds one button per level of a range.
class SpawnLevelsUI final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;
    /// `start` and `end` are 0-based level indices, both included.
    void RespawnLevelsUI(const std::string& roadmap, int start, int end);
    [[nodiscard]] const std::vector<eng::Ref<LevelCustomizableButton>>& Buttons() const {
        return _levelCustomizableButtons;
    }

private:
    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<ILevelsStatusService> _levelsStatusService;
    eng::Inject<ISoundService> _soundService;
    eng::Inject<ILevelNotificationService> _levelNotificationService;
    eng::ContentRef _buttonPrefab;
    eng::Ref<eng::RectTransform> _levelsPanel;
    std::vector<eng::Ref<LevelCustomizableButton>> _levelCustomizableButtons;
    std::shared_ptr<eng::Sprite> _openedLevel;
};

/// The levels of one box.
class LevelsScreen final : public ABaseScreen, public ILevelsScreen {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;

    /// The roadmap and the first and last level index to show.
    void Setup(std::string roadmap, int start, int end) override {
        _roadmap = std::move(roadmap);
        _start = start;
        _end = end;
    }
    eng::Task<> Initialize() override;
    eng::Task<> Show(bool instantly) override;

private:
    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<ISoundService> _soundService;
    eng::Inject<ILevelsStatusService> _levelsStatusService;
    eng::Ref<eng::Button> _backButton;
    eng::Ref<eng::Text> _allStarsCount;
    eng::Ref<SpawnLevelsUI> _spawnLevelsUI;
    std::string _roadmap = "Normal";
    int _start = 1;
    int _end = 25;
};

/// An on/off switch whose knob slides between two rests.
class AnimatedToggleUI final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void OnDestroy() override { KillAnimation(); }

    void SetValue(bool value);
    void KillAnimation() { _animation.Kill(); }
    [[nodiscard]] const eng::Ref<eng::Button>& Button() const { return _button; }

private:
    eng::Ref<eng::UiImage> _icon, _line;
    eng::Ref<eng::Button> _button;
    std::shared_ptr<eng::Sprite> _lineEnabledSprite, _lineDisabledSprite, _enabledSprite, _disabledSprite;
    eng::Ref<eng::RectTransform> _enabledPosition, _disabledPosition;
    float _duration = 0.2f;
    eng::Tween _animation;
};

/// Music, sounds and vibration switches, an information panel and the privacy page.
class SettingsScreen final : public ABaseScreen, public ISettingsScreen {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;

    eng::Task<> Initialize() override;
    void UpdateParametersView();
    void UpdateParameterMusic() { Reflect(_musicToggle, _settingsService->MusicEnabled().Value()); }
    void UpdateParameterSound() { Reflect(_soundToggle, _settingsService->SoundEnabled().Value()); }
    void UpdateParameterVibration() { Reflect(_vibrationToggle, _settingsService->VibrationEnabled().Value()); }
    /// The address the privacy button opens, from the authored host of the maker's site.
    [[nodiscard]] std::string PrivacyPolicyAddress() const { return PrivacyPolicyUrl(_privacyPolicyHost); }

private:
    static void Reflect(const eng::Ref<AnimatedToggleUI>& toggle, bool value) {
        if (toggle) {
            toggle->SetValue(value);
        }
    }
    void ListenToggle(const eng::Ref<AnimatedToggleUI>& toggle,
                      eng::ReactiveProperty<bool>& (ISettingsService::*flag)(), void (SettingsScreen::*update)());
    void Click() { _soundService->PlayOneShortSound(SoundType::ClickButtonClip); }

    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<ISettingsService> _settingsService;
    eng::Inject<ISoundService> _soundService;
    eng::Inject<IUrlOpener> _urlOpener;
    eng::Ref<eng::Button> _backButton, _infoButton, _infoBackButton, _privacyPolicyButton;
    eng::Ref<AnimatedToggleUI> _musicToggle, _soundToggle, _vibrationToggle;
    eng::Ref<eng::GameObject> _infoPanel;
    std::string _privacyPolicyHost;
};

/// Opens its authored address when the button beside it is tapped.
class OpenUrlButton final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override { fields.Add("androidUrl", _androidUrl); }
    void Inject(eng::Injector& injector) override { injector.Get(_urlOpener); }
    void Awake() override;
    void OpenUrl() { _urlOpener->Open(_androidUrl); }

private:
    eng::Inject<IUrlOpener> _urlOpener;
    std::string _androidUrl;
};

void RegisterMenuScreenComponents(eng::Engine& engine);

}  // namespace lv

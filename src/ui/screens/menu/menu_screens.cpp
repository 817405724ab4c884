/*
 * Runs the menu's home, roadmap, level group, level and settings screens and registers their
 * components. Initialize wires the buttons, Show fills in or animates what can change, and Hide
 * stops or removes it where needed. Screens do not open each other directly: a click asks the
 * application state service for the menu state with a target screen, or for another state such as
 * a popup. The chosen roadmap and level range travel along that path, from the roadmaps through
 * the level groups to the levels and on to level loading.
 */
#include "ui/screens/menu/menu_screens.h"
#include "ui/screens/menu/menu_widgets.h"

#include <fmt/format.h>

#include "engine/content/scene_loader.h"
#include "engine/locale/localization.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "flow/app_states.h"
#include "flow/pending_states.h"
#include "flow/popup_state.h"

namespace lv {

namespace {

// A button that is not assigned is skipped, so the callers below need no checks of their own. The
// subscription is tied to the owner, which matters because the actions capture the screen's this
// pointer.
void Subscribe(eng::Component& owner, const eng::Ref<eng::Button>& button, std::function<void()> action) {
    if (button) {
        button->OnClick().Subscribe(std::move(action)).AddTo(owner);
    }
}

void SetActive(const eng::Ref<eng::Button>& button, bool active) {
    if (button) {
        button->Object().SetActive(active);
    }
}

// Asks for the menu state with Screen as its target. The setup is carried inside the state's own
// setup and handed to SetTargetScreen, which is how a screen gets its data, such as a roadmap,
// along with the request. The inner lambda is mutable because it moves the setup out, so it can
// deliver it only once. Nothing waits for the transition.
template <class Screen>
void GoToScreen(IAppStateService& states, std::function<void(Screen&)> setup = nullptr) {
    states
        .TryGoToStateAsync<AppStateMenu>([setup = std::move(setup)](AppStateMenu& menu) mutable {
            menu.SetTargetScreen<Screen>(std::move(setup), false);
        })
        .Forget();
}

/// The same, but a request during a transition fails with the machine's error instead of being dropped.
template <class Screen>
void GoToScreenStrict(IAppStateService& states) {
    states.GoToStateAsync<AppStateMenu>([](AppStateMenu& menu) { menu.SetTargetScreen<Screen>(nullptr, false); })
        .Forget();
}

}  // namespace

// Home.

void HomeScreen::Describe(eng::Fields& fields) {
    ABaseScreen::Describe(fields);
    fields.Add("playButton", _playButton);
    fields.Add("levelsButton", _levelsButton);
    fields.Add("settingsButton", _settingsButton);
    fields.Add("shopButton", _shopButton);
    fields.Add("ourGames", _ourGames);
    fields.Add("userLevelsButton", _userLevelsButton);
    fields.Add("dailyQuestButton", _dailyQuestButton);
    fields.Add("logo", _logo);
    fields.Add("logoImage", _logoImage);
    fields.Add("moneyText", _moneyText);
    fields.Add("coinsText", _coinsText);
    fields.Add("beePanel", _beePanel);
    fields.Add("beeUiOverlay", _beeUiOverlay);
    fields.Add("adminPanel", _adminPanel);
    fields.Add("collectibleItemInfo", _collectibleItemInfo);
    fields.Add("minusScaleSize", _minusScaleSize);
    fields.Add("needClicksToUnlockSecret", _needClicksToUnlockSecret);
}

void HomeScreen::Inject(eng::Injector& injector) {
    injector.Get(_globalSettings);
    injector.Get(_appStateService);
    injector.Get(_collectiblesService);
    injector.Get(_soundService);
    injector.Get(_moneyService);
}

eng::Task<> HomeScreen::Initialize() {
    // Also true when no collectible is assigned, so the logo reacts to clicks only while there is
    // a secret left to find.
    auto secretFound = [this] {
        return !_collectibleItemInfo || _collectiblesService->CheckSenderMatch(_collectibleItemInfo->Id(), kSceneName);
    };
    if (!secretFound()) {
        Subscribe(*this, _logo, [this] { SecretAction(); });
    }
    Subscribe(*this, _playButton, [this] {
        Click();
        _appStateService->TryGoToStateAsync<AppStateInGame>().Forget();
    });
    Subscribe(*this, _settingsButton, [this] {
        Click();
        GoToScreen<ISettingsScreen>(*_appStateService);
    });
    Subscribe(*this, _shopButton, [this] { GoToScreen<IShopScreen>(*_appStateService); });
    Subscribe(*this, _levelsButton, [this] {
        Click();
        GoToScreen<IRoadmapsScreen>(*_appStateService);
    });
    Subscribe(*this, _ourGames, [this] {
        Click();
        _appStateService
            ->TryGoToStateAsync<AppStatePopup>([](AppStatePopup& popup) {
                popup.SetNextState<AppStateMenu>();
                popup.SetOurGamesPopup();
            })
            .Forget();
    });
    // This build type hides both buttons; the user levels button then gets no click action either.
    bool velkor = _globalSettings->BuildType() == BuildType::Velkor;
    SetActive(_ourGames, !velkor);
    SetActive(_userLevelsButton, !velkor);
    if (!velkor) {
        Subscribe(*this, _userLevelsButton, [this] {
            Click();
            _appStateService->TryGoToStateAsync<AppStateEditor>().Forget();
        });
    }
    Subscribe(*this, _dailyQuestButton, [this] {
        Click();
        _appStateService
            ->TryGoToStateAsync<AppStatePopup>([](AppStatePopup& popup) {
                // Names the menu as the state that follows the popup, since the popup replaces the
                // menu state.
                popup.SetNextState<AppStateMenu>();
                popup.SetQuestPopup();
            })
            .Forget();
    });
    // Keeps a label in step with an amount. The lambda holds its own copy of the label reference,
    // because the parameter is gone by the time the amount changes.
    auto bind = [this](const eng::Ref<eng::Text>& label, eng::ReactiveProperty<int>& amount) {
        if (label) {
            amount.Subscribe([label](const int& value) { label->SetText(std::to_string(value)); }).AddTo(*this);
        }
    };
    bind(_moneyText, _moneyService->CurrentMoney());
    bind(_coinsText, _moneyService->CurrentCoins());
    if (_beePanel) {
        _beePanel->Initialize();
    }
    // The admin tools (copying the player's id) need a signed-in player, which this build does not have.
    if (_adminPanel) {
        _adminPanel->SetActive(false);
    }
    // The base class is initialized last here, after the buttons and labels are wired; the
    // roadmaps and settings screens do it first.
    co_await ABaseScreen::Initialize();
}

eng::Task<> HomeScreen::Show(bool instantly) {
    // The screen, the bee panel and the flying bees are awaited together, so the task ends when
    // the slowest of them has finished. Hide works the same way.
    std::vector<eng::Task<>> parts;
    parts.push_back(ABaseScreen::Show(instantly));
    if (_beePanel) {
        parts.push_back(_beePanel->Show(instantly));
    }
    if (_beeUiOverlay) {
        parts.push_back(_beeUiOverlay->Show());
    }
    co_await eng::WhenAll(std::move(parts));
}

eng::Task<> HomeScreen::Hide(bool instantly) {
    std::vector<eng::Task<>> parts;
    parts.push_back(ABaseScreen::Hide(instantly));
    if (_beePanel) {
        parts.push_back(_beePanel->Hide(instantly));
    }
    if (_beeUiOverlay) {
        parts.push_back(_beeUiOverlay->Hide());
    }
    co_await eng::WhenAll(std::move(parts));
}

// Counts clicks on the logo and shrinks it a little each time; once enough are counted, a further
// click offers the secret. With 3 clicks needed and a shrink of 0.1, a logo at scale 1 goes to
// 0.9, 0.81 and 0.729, and the fourth click opens the question. The count then stays at its limit,
// so later clicks ask again without shrinking the logo.
void HomeScreen::SecretAction() {
    if (_clickSecretCount < _needClicksToUnlockSecret) {
        if (_logoImage) {
            auto& logo = _logoImage->Object().GetTransform();
            logo.SetLocalScale(logo.LocalScale() * (1 - _minusScaleSize));
        }
        ++_clickSecretCount;
        return;
    }
    // Checked again because the logo keeps its click action after the collectible has been added.
    if (!_collectibleItemInfo || _collectiblesService->CheckSenderMatch(_collectibleItemInfo->Id(), kSceneName)) {
        return;
    }
    auto& texts = GetEngine().GetModule<eng::Localization>();
    auto text = texts.Translate("you_found_the_secret");
    auto button = texts.Translate("get");
    // The popup keeps the callback after the menu state has been left, so it holds a reference
    // that can be tested instead of a bare this.
    auto self = eng::Ref<HomeScreen>::To(*this);
    auto onClick = [self] {
        if (!self) {
            return;
        }
        // The collectible is added only in this callback, not when the question opens; a poster
        // popup with its picture is requested next.
        self->_collectiblesService->AddCollectible(*self->_collectibleItemInfo, kSceneName, 1, true);
        self->_appStateService
            ->TryGoToStateAsync<AppStatePopup>(
                [poster = self->_collectibleItemInfo->Sprite().key](AppStatePopup& popup) {
                    popup.SetPosterPopup(poster);
                    popup.SetNextState<AppStateMenu>();
                })
            .Forget();
    };
    // The texts and the callback are captured by value, because the setup may run after
    // SecretAction has returned.
    _appStateService
        ->TryGoToStateAsync<AppStatePopup>([text, button, onClick](AppStatePopup& popup) {
            // Found for the price of a watched video.
            popup.SetQuestionPopup(text, button, onClick, [](IQuestionPopup& question) { question.SetAdsPrice(); });
            popup.SetNextState<AppStateMenu>();
        })
        .Forget();
}

// Roadmaps.

void RoadmapsScreen::Describe(eng::Fields& fields) {
    ABaseScreen::Describe(fields);
    fields.Add("backButton", _backButton);
    fields.Add("normalRoadmap", _normalRoadmap);
    fields.Add("spaceRoadmap", _spaceRoadmap);
    fields.Add("waterRoadmap", _waterRoadmap);
    fields.Add("jungleRoadmap", _jungleRoadmap);
    fields.Add("userLevelsButton", _userLevelsButton);
    fields.Add("panels", _panels);
    fields.Add("boxs", _boxs);
    fields.Add("cat", _cat);
    fields.Add("speedShow", _speedShow);
    fields.Add("intervalElement", _intervalElement);
    fields.Add("intervalBox", _intervalBox);
    fields.Add("easyShow", _easyShow);
    fields.Add("easyShowBox", _easyShowBox);
    fields.Add("minScale", _minScale);
    fields.Add("scaleSpeed", _scaleSpeed);
    fields.Add("easyCat", _easyCat);
}

void RoadmapsScreen::Inject(eng::Injector& injector) {
    injector.Get(_appStateService);
    injector.Get(_soundService);
    injector.Get(_globalSettings);
}

eng::Task<> RoadmapsScreen::Initialize() {
    co_await ABaseScreen::Initialize();
    // These names are more than labels: BuildBox compares the roadmap with "Space", "Water" and
    // "Jungle" to choose a box, and other names get the normal one. Change them in both places
    // together.
    BindRoadmap(_normalRoadmap, "Normal");
    BindRoadmap(_spaceRoadmap, "Space");
    BindRoadmap(_waterRoadmap, "Water");
    BindRoadmap(_jungleRoadmap, "Jungle");
    if (_globalSettings->BuildType() == BuildType::Velkor) {
        SetActive(_userLevelsButton, false);
    } else {
        Subscribe(*this, _userLevelsButton, [this] {
            Click();
            _appStateService
                ->GoToStateAsync<AppStateEditor>([](AppStateEditor& editor) { editor.SetTargetScreenUserLevels(); })
                .Forget();
        });
    }
    Subscribe(*this, _backButton, [this] {
        Click();
        GoToScreenStrict<IHomeScreen>(*_appStateService);
    });
}

void RoadmapsScreen::BindRoadmap(const eng::Ref<eng::Button>& button, std::string roadmap) {
    // The name is moved into the click action and copied again for each request, so the button can
    // be used repeatedly.
    Subscribe(*this, button, [this, roadmap = std::move(roadmap)] {
        Click();
        GoToScreen<ILevelsGroupScreen>(*_appStateService,
                                       [roadmap](ILevelsGroupScreen& screen) { screen.SetTargetRoadmap(roadmap); });
    });
}

eng::Task<> RoadmapsScreen::Show(bool instantly) {
    // Every panel and box starts small while the screen itself shows, and they grow together once it has; all
    // tweens start at once and differ only in their durations.
    for (auto& panel : _panels) {
        panel->Object().GetTransform().SetLocalScale({0, 0});
    }
    for (auto& box : _boxs) {
        box->Object().GetTransform().SetLocalScale({0.5f, 0.5f});
    }
    // The cat goes back to full size first, because its pulse below starts from the scale it has
    // at that moment.
    if (_cat) {
        _cat->Object().GetTransform().SetLocalScale({1, 1});
    }
    co_await ABaseScreen::Show(instantly);
    auto& tweens = GetEngine().GetModule<eng::Tweens>();
    // Stops what is left of an earlier show, so that two sequences do not scale the same elements.
    _globalAnimation.Kill();
    _globalAnimation = tweens.NewSequence();
    // Unscaled time keeps the animation running when the game's time scale is 0.
    _globalAnimation.SetUpdate(eng::TimeMode::Unscaled);
    float duration = _speedShow;
    for (auto& panel : _panels) {
        _globalAnimation.Join(tweens.Scale(panel->Object().GetTransform(), 1.0f, duration).SetEase(_easyShow));
        // Each panel takes longer than the one before: with a show time of 0.3 and an interval of
        // 0.1, three panels take 0.3, 0.4 and 0.5 seconds.
        duration += _intervalElement;
    }
    _currentIntervalBox += duration;
    for (auto& box : _boxs) {
        _globalAnimation.Join(
            tweens.Scale(box->Object().GetTransform(), 1.0f, _currentIntervalBox).SetEase(_easyShowBox));
        _currentIntervalBox += _intervalBox;
    }
    _catAnimation.Kill();
    if (_cat) {
        // Loops without end between full size and _minScale, so it runs until Hide or the next
        // Show kills it.
        _catAnimation = tweens.Scale(_cat->Object().GetTransform(), _minScale, _scaleSpeed)
                            .SetEase(_easyCat)
                            .SetLoops(-1, eng::LoopType::Yoyo)
                            .SetUpdate(eng::TimeMode::Unscaled);
    }
}

eng::Task<> RoadmapsScreen::Hide(bool instantly) {
    _globalAnimation.Kill(true);
    _catAnimation.Kill(true);
    // Sets the full size directly as well, so the elements do not stay at whatever scale the
    // tweens left them. This matters most for the cat, whose endless loop has no final scale.
    for (auto& grown : {&_panels, &_boxs}) {
        for (auto& element : *grown) {
            element->Object().GetTransform().SetLocalScale({1, 1});
        }
    }
    if (_cat) {
        _cat->Object().GetTransform().SetLocalScale({1, 1});
    }
    co_await ABaseScreen::Hide(instantly);
}

// Level groups and levels.

void LevelGroupCustomizableButton::Describe(eng::Fields& fields) {
    CustomizableButton::Describe(fields);
    fields.Add("starsCount", _starsCount);
    fields.Add("lock", _lock);
    fields.Add("playIcon", _playIcon);
}

void LevelCustomizableButton::Describe(eng::Fields& fields) {
    CustomizableButton::Describe(fields);
    fields.Add("starsBackgrounds", _starsBackgrounds);
    fields.Add("stars", _stars);
    fields.Add("lock", _lock);
    fields.Add("notification", _notification);
    fields.Add("level", _level);
}

// Shows every star background and lights the first stars up to value. The count is capped by the
// stars the button has: a value of 5 with 3 stars lights 3, and 0 or less lights none. It does not
// switch stars off, so it suits a newly made button, which is how RespawnLevelsUI uses it.
void LevelCustomizableButton::ActiveStar(int value) {
    for (auto& background : _starsBackgrounds) {
        background->Object().SetActive(true);
    }
    int count = std::min(value, static_cast<int>(_stars.size()));
    for (int i = 0; i < count; ++i) {
        _stars[static_cast<size_t>(i)]->Object().SetActive(true);
    }
}

void LevelsGroupScreen::Describe(eng::Fields& fields) {
    ABaseScreen::Describe(fields);
    fields.Add("maxLevelsInGroup", _maxLevelsInGroup);
    fields.Add("backButton", _backButton);
    fields.Add("levelsPanel", _levelsPanel);
    fields.Add("allStarsCount", _allStarsCount);
    fields.Add("normalBoxPrefab", _normalBoxPrefab);
    fields.Add("spaceBoxPrefab", _spaceBoxPrefab);
    fields.Add("waterBoxPrefab", _waterBoxPrefab);
    fields.Add("junglePrefab", _junglePrefab);
}

void LevelsGroupScreen::Inject(eng::Injector& injector) {
    injector.Get(_appStateService);
    injector.Get(_levelsStatusService);
    injector.Get(_soundService);
    injector.Get(_levelLoader);
}

eng::Task<> LevelsGroupScreen::Initialize() {
    Subscribe(*this, _backButton, [this] {
        _soundService->PlayOneShortSound(SoundType::ClickButtonClip);
        GoToScreen<IHomeScreen>(*_appStateService);
    });
    co_await ABaseScreen::Initialize();
}

eng::Task<> LevelsGroupScreen::Show(bool instantly) {
    if (_allStarsCount) {
        // Read once per show; the label does not follow later changes while the screen is open.
        _allStarsCount->SetText(std::to_string(_levelsStatusService->GetAllStarsCount(_roadmap).Value()));
    }
    // Built before the base screen shows, so the boxes are in place when it appears.
    BuildBoxes();
    co_await ABaseScreen::Show(instantly);
}

eng::Task<> LevelsGroupScreen::Hide(bool instantly) {
    // The boxes are destroyed only after the base screen has finished hiding, so they stay visible
    // until then. Show builds new ones with current stars and locks.
    co_await ABaseScreen::Hide(instantly);
    auto& world = GetEngine().GetWorld();
    for (auto& box : _elements) {
        if (box) {
            world.Destroy(box->Object());
        }
    }
    _elements.clear();
}

// Splits the roadmap's levels into boxes of equal size, with a smaller last box for the remainder.
// Indices are zero-based and both ends are included: 25 levels in groups of 10 give 0 to 9, 10 to
// 19 and 20 to 24. With no levels, no box is made.
void LevelsGroupScreen::BuildBoxes() {
    int count = _levelLoader->LevelsCount(_roadmap);
    // At least 1, because a size of 0 would divide by zero below and keep the loop from advancing.
    int size = std::max(_maxLevelsInGroup, 1);
    int rest = count % size;
    for (int start = 0; start + size <= count; start += size) {
        BuildBox(start, start + size - 1);
    }
    if (rest > 0) {
        BuildBox(count - rest, count - 1);
    }
}

// Makes one box for the levels start to end, both included. The boxes must be built in rising
// order, because each one decides through _nextGroupOpened whether those after it are open.
void LevelsGroupScreen::BuildBox(int start, int end) {
    const eng::ContentRef* prefab = &_normalBoxPrefab;
    if (_roadmap == "Space") {
        prefab = &_spaceBoxPrefab;
    } else if (_roadmap == "Water") {
        prefab = &_waterBoxPrefab;
    } else if (_roadmap == "Jungle") {
        prefab = &_junglePrefab;
    }
    auto object = GetEngine().GetModule<eng::SceneLoader>().Instantiate(prefab->key, *Object().GetScene(),
                                                                        &_levelsPanel->Object());
    auto box = object->GetComponent<LevelGroupCustomizableButton>();
    _elements.push_back(box);
    int stars = 0;
    for (int level = start; level <= end; ++level) {
        stars += LevelCompletionStatusExtensions::StarsCount(_levelsStatusService->GetLevelStatus(_roadmap, level));
    }
    // Three stars for each level, so levels 10 to 19 give 30.
    int most = (end - start + 1) * 3;
    // An open box can be clicked and shows earned and possible stars, such as "12/30"; a closed
    // one shows only "30" and gets no click action.
    if (_nextGroupOpened) {
        box->Unlock();
        box->AddClickEvent([this, start, end] {
            _soundService->PlayOneShortSound(SoundType::ClickButtonClip);
            // The level range was fixed when the box was built, while the roadmap is read at the
            // moment of the click.
            GoToScreen<ILevelsScreen>(*_appStateService, [roadmap = _roadmap, start, end](ILevelsScreen& screen) {
                screen.Setup(roadmap, start, end);
            });
        });
        box->SetStarsCount(fmt::format("{}/{}", stars, most));
    } else {
        box->SetStarsCount(std::to_string(most));
    }
    // Players see levels counted from 1, so indices 0 to 9 read "1 - 10".
    box->SetText(fmt::format("{} - {}", start + 1, end + 1));
    // Checked after this box has used the flag: a locked last level closes the following boxes,
    // not this one. If level 9 is locked, the box 0 to 9 can still be open while 10 to 19 is
    // closed.
    if (_levelsStatusService->GetLevelStatus(_roadmap, end) == LevelCompletionStatus::Locked) {
        _nextGroupOpened = false;
    }
}

void SpawnLevelsUI::Describe(eng::Fields& fields) {
    fields.Add("buttonPrefab", _buttonPrefab);
    fields.Add("levelsPanel", _levelsPanel);
    fields.Add("openedLevel", _openedLevel);
}

void SpawnLevelsUI::Inject(eng::Injector& injector) {
    injector.Get(_appStateService);
    injector.Get(_levelsStatusService);
    injector.Get(_soundService);
    injector.Get(_levelNotificationService);
}

// Replaces all level buttons with new ones for start to end, both included; a start above end just
// leaves the panel empty. Starting from fresh clones means that no star, icon or click action of
// an earlier range carries over.
void SpawnLevelsUI::RespawnLevelsUI(const std::string& roadmap, int start, int end) {
    auto& world = GetEngine().GetWorld();
    for (auto& button : _levelCustomizableButtons) {
        if (button) {
            world.Destroy(button->Object());
        }
    }
    _levelCustomizableButtons.clear();
    auto& loader = GetEngine().GetModule<eng::SceneLoader>();
    for (int index = start; index <= end; ++index) {
        auto object = loader.Instantiate(_buttonPrefab.key, *Object().GetScene(), &_levelsPanel->Object());
        auto button = object->GetComponent<LevelCustomizableButton>();
        auto status = _levelsStatusService->GetLevelStatus(roadmap, index);
        // A locked level skips this block, so it gets its number below but no click action, stars
        // or notification.
        if (status != LevelCompletionStatus::Locked) {
            button->Unlock();
            if (_openedLevel) {
                button->SetIcon(_openedLevel);
            }
            button->ShowLevelText();
            auto mark = _levelNotificationService->GetLevelNotificationState(index, roadmap);
            if (mark != LevelNotification::None) {
                // Called only when there is a mark at all; its argument tells Something apart from
                // the other marks.
                button->SetNotification(mark == LevelNotification::Something);
            }
            // The status number is one more than the stars it stands for: 3 lights two stars, and
            // 1 lights none.
            button->ActiveStar(static_cast<int>(status) - 1);
            // Level loading counts from 1, so index 0 asks for level 1. The roadmap is captured as
            // a copy, because the parameter is a reference that need not outlive this call.
            button->AddClickEvent([this, roadmap, level = index + 1] {
                _soundService->PlayOneShortSound(SoundType::ClickButtonClip);
                _appStateService
                    ->TryGoToStateAsync<AppStateLevelLoading>([roadmap, level](AppStateLevelLoading& loading) {
                        loading.SetLevelManually(roadmap, level);
                        loading.SetNextStateLevel();
                    })
                    .Forget();
            });
        }
        button->SetLevelText(std::to_string(index + 1));
        _levelCustomizableButtons.push_back(button);
    }
}

void LevelsScreen::Describe(eng::Fields& fields) {
    ABaseScreen::Describe(fields);
    fields.Add("backButton", _backButton);
    fields.Add("allStarsCount", _allStarsCount);
    fields.Add("spawnLevelsUI", _spawnLevelsUI);
}

void LevelsScreen::Inject(eng::Injector& injector) {
    injector.Get(_appStateService);
    injector.Get(_soundService);
    injector.Get(_levelsStatusService);
}

eng::Task<> LevelsScreen::Initialize() {
    Subscribe(*this, _backButton, [this] {
        _soundService->PlayOneShortSound(SoundType::ClickButtonClip);
        // Passes the roadmap back, so the groups screen opens on the one these levels belong to.
        // It is read at the click, not when the button is wired.
        GoToScreen<ILevelsGroupScreen>(
            *_appStateService, [roadmap = _roadmap](ILevelsGroupScreen& screen) { screen.SetTargetRoadmap(roadmap); });
    });
    co_await ABaseScreen::Initialize();
}

eng::Task<> LevelsScreen::Show(bool instantly) {
    // Rebuilt on every show, so stars and unlocked levels are up to date. The old buttons are
    // destroyed here too, and therefore remain until the next show.
    _spawnLevelsUI->RespawnLevelsUI(_roadmap, _start, _end);
    if (_allStarsCount) {
        _allStarsCount->SetText(std::to_string(_levelsStatusService->GetAllStarsCount(_roadmap).Value()));
    }
    co_await ABaseScreen::Show(instantly);
}

// Settings.

void AnimatedToggleUI::Describe(eng::Fields& fields) {
    fields.Add("icon", _icon);
    fields.Add("button", _button);
    fields.Add("line", _line);
    fields.Add("lineEnabledSprite", _lineEnabledSprite);
    fields.Add("lineDisabledSprite", _lineDisabledSprite);
    fields.Add("enabledPosition", _enabledPosition);
    fields.Add("disabledPosition", _disabledPosition);
    fields.Add("enabledSprite", _enabledSprite);
    fields.Add("disabledSprite", _disabledSprite);
    fields.Add("duration", _duration);
}

// Slides the knob to the place for value, while the knob and line sprites change at once. The
// slide starts where the knob is now, so a second click in mid-slide turns it around without a
// jump.
void AnimatedToggleUI::SetValue(bool value) {
    _animation.Kill();
    // The rests lie beside the knob, so the knob slides between their anchored places; this holds before the
    // layout has run too.
    auto knob = _icon->Object().GetComponent<eng::RectTransform>();
    eng::Vec2 from = knob->AnchoredPosition();
    eng::Vec2 to = (value ? _enabledPosition : _disabledPosition)->AnchoredPosition();
    // Both lambdas need the same progress value, and they run after this method has returned, so
    // it lives in shared memory.
    auto progress = std::make_shared<float>(0.0f);
    _animation = GetEngine()
                     .GetModule<eng::Tweens>()
                     .To([progress] { return *progress; },
                         [progress, knob, from, to](float t) {
                             *progress = t;
                             // The knob can be gone before the tween ends; the link below ties the
                             // tween to it as well.
                             if (knob) {
                                 // A linear blend of the two places: from 10 to 50, a progress of
                                 // 0.25 gives 20.
                                 knob->SetAnchoredPosition(from + (to - from) * t);
                             }
                         },
                         1.0f, _duration)
                     .SetLink(knob)
                     .SetUpdate(eng::TimeMode::Unscaled);
    _icon->SetSprite(value ? _enabledSprite : _disabledSprite);
    _line->SetSprite(value ? _lineEnabledSprite : _lineDisabledSprite);
}

void SettingsScreen::Describe(eng::Fields& fields) {
    ABaseScreen::Describe(fields);
    fields.Add("backButton", _backButton);
    fields.Add("musicToggle", _musicToggle);
    fields.Add("soundToggle", _soundToggle);
    fields.Add("vibrationToggle", _vibrationToggle);
    fields.Add("infoPanel", _infoPanel);
    fields.Add("infoButton", _infoButton);
    fields.Add("infoBackButton", _infoBackButton);
    fields.Add("privacyPolicyButton", _privacyPolicyButton);
    fields.Add("privacyPolicyHost", _privacyPolicyHost);
}

void SettingsScreen::Inject(eng::Injector& injector) {
    injector.Get(_appStateService);
    injector.Get(_settingsService);
    injector.Get(_soundService);
    injector.Get(_urlOpener);
}

// Wires one toggle to one setting. The flag parameter is the service method that returns the
// setting, and update is the screen method that redraws it, so the three toggles share this code.
// A toggle that is not assigned is skipped.
void SettingsScreen::ListenToggle(const eng::Ref<AnimatedToggleUI>& toggle,
                                  eng::ReactiveProperty<bool>& (ISettingsService::*flag)(),
                                  void (SettingsScreen::*update)()) {
    if (!toggle) {
        return;
    }
    Subscribe(*this, toggle->Button(), [this, flag, update] {
        // Played before the setting changes, so the click that turns the sound off is requested
        // while it is still on.
        _soundService->PlayOneShortSound(SoundType::ClickToggleClip);
        auto& setting = ((*_settingsService).*flag)();
        // The new value is stored before update runs, so the redraw comes after the change.
        setting.SetValue(!setting.Value());
        (this->*update)();
    });
}

eng::Task<> SettingsScreen::Initialize() {
    co_await ABaseScreen::Initialize();
    Subscribe(*this, _infoBackButton, [this] {
        Click();
        _infoPanel->SetActive(false);
    });
    Subscribe(*this, _infoButton, [this] {
        Click();
        _infoPanel->SetActive(true);
    });
    Subscribe(*this, _backButton, [this] {
        Click();
        GoToScreenStrict<IHomeScreen>(*_appStateService);
    });
    Subscribe(*this, _privacyPolicyButton, [this] {
        Click();
        _urlOpener->Open(PrivacyPolicyAddress());
    });
    ListenToggle(_musicToggle, &ISettingsService::MusicEnabled, &SettingsScreen::UpdateParameterMusic);
    ListenToggle(_soundToggle, &ISettingsService::SoundEnabled, &SettingsScreen::UpdateParameterSound);
    ListenToggle(_vibrationToggle, &ISettingsService::VibrationEnabled, &SettingsScreen::UpdateParameterVibration);
    // Brings the toggles in line with the current settings before the first click.
    UpdateParametersView();
}

void SettingsScreen::UpdateParametersView() {
    UpdateParameterMusic();
    UpdateParameterSound();
    UpdateParameterVibration();
}

void OpenUrlButton::Awake() {
    // Needs the button on the same object; without one, the component does nothing.
    if (auto button = GetComponent<eng::Button>()) {
        button->OnClick().Subscribe([this] { OpenUrl(); }).AddTo(*this);
    }
}

// Ties each component type to the text name it is registered under. The names are plain strings,
// so renaming a class does not change them, and a new component of these screens needs its own
// line here.
void RegisterMenuScreenComponents(eng::Engine& engine) {
    auto& registry = engine.Components();
    registry.Register<HomeScreen>("HomeScreen");
    registry.Register<RoadmapsScreen>("RoadmapsScreen");
    registry.Register<LevelGroupCustomizableButton>("LevelGroupCustomizableButton");
    registry.Register<LevelCustomizableButton>("LevelCustomizableButton");
    registry.Register<LevelsGroupScreen>("LevelsGroupScreen");
    registry.Register<LevelsScreen>("LevelsScreen");
    registry.Register<SpawnLevelsUI>("SpawnLevelsUI");
    registry.Register<AnimatedToggleUI>("AnimatedToggleUI");
    registry.Register<SettingsScreen>("SettingsScreen");
    registry.Register<OpenUrlButton>("OpenUrlButton");
    registry.Register<BeeUiOverlay>("BeeUiOverlay");
    registry.Register<ApplicationVersionText>("ApplicationVersionText");
    registry.Register<PromoSceneAnimation>("PromoSceneAnimation");
    registry.Register<EventSystemEnabler>("EventSystemEnabler");
}

}  // namespace lv

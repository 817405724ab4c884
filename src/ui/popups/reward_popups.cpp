/*
 * Plays the hat progress and new poster reveals, which ask to be closed by themselves. Each `Show`
 * loads its pictures first, then appears, and finally hands its `OnClosed` subject to
 * `CloseLater`. Data must be set before `Show`, since that is where the hat, the progress and the
 * poster are read.
 */
#include "ui/popups/reward_popups.h"

#include <algorithm>

#include "engine/content/content.h"
#include "engine/runtime/engine.h"

namespace lv {

namespace {

// White leaves a sprite's colours as they are; the zero alpha of `kNone` makes an image without a
// sprite invisible instead of a blank box.
constexpr eng::Color kShown{1, 1, 1, 1};
constexpr eng::Color kNone{0, 0, 0, 0};

}  // namespace

// The task shares ownership of the subject and refers to nothing else of the popup, so it can
// outlive it. Unscaled time keeps the delay running while the game's time scale is 0.
void CloseLater(std::shared_ptr<eng::Subject<>> closed, double seconds) {
    eng::Spawn([closed = std::move(closed), seconds]() -> eng::Task<> {
        co_await eng::Engine::Current().GetScheduler().Delay(seconds, eng::TimeMode::Unscaled);
        closed->OnNext();
    }).Forget();
}

void HatProgressPopup::Describe(eng::Fields& fields) {
    ABasePopup::Describe(fields);
    fields.Add("hatImage", _hatImage);
    fields.Add("leftLegImage", _leftLegImage);
    fields.Add("rightLegImage", _rightLegImage);
    fields.Add("cloakImage", _cloakImage);
    fields.Add("tailImage", _tailImage);
    fields.Add("progressText", _progressText);
    fields.Add("progressSlider", _progressSlider);
}

eng::Task<> HatProgressPopup::InitializeAsync() {
    co_await ABasePopup::InitializeAsync();
}

// Pictures of the previous hat are dropped at once; the new ones are loaded only by `Show`.
IHatProgressPopup& HatProgressPopup::SetHat(const Hat& hat) {
    Release();
    _hat = hat;
    return *this;
}

IHatProgressPopup& HatProgressPopup::SetProgress(int current, int max) {
    _currentProgress = current;
    _maxProgress = max;
    _progressText->SetText(std::to_string(current) + " / " + std::to_string(max));
    return *this;
}

float HatProgressPopup::BarAt(int current) const {
    return static_cast<float>(static_cast<double>(current) / _maxProgress * 0.5 + 0.5);
}

eng::Task<> HatProgressPopup::LoadPiece(const PictureRef& piece, const eng::Ref<eng::UiImage>& image) {
    if (!piece.IsValid()) {
        image->SetSprite(nullptr);
        image->SetColor(kNone);
        co_return;
    }
    auto sprite = co_await GetEngine().GetModule<eng::Content>().LoadAsync<eng::Sprite>(piece.key);
    // The popup's own hold on the sprite, kept until `Release`. The leg picture is loaded for both
    // legs and so counts twice in `HeldPictures`.
    _loadedAssets.push_back(sprite);
    image->SetSprite(sprite);
    image->SetColor(kShown);
}

void HatProgressPopup::Release() {
    _loadedAssets.clear();
    for (auto* image : {&_hatImage, &_leftLegImage, &_rightLegImage, &_cloakImage, &_tailImage}) {
        // `Hide` calls this after a wait, so an image reference is tested before use.
        if (*image) {
            (*image)->SetSprite(nullptr);
        }
    }
}

eng::Task<> HatProgressPopup::Show() {
    Release();
    if (_hat) {
        co_await LoadPiece(_hat->sprite, _hatImage);
        co_await LoadPiece(_hat->leg, _leftLegImage);
        co_await LoadPiece(_hat->leg, _rightLegImage);
        co_await LoadPiece(_hat->cloak, _cloakImage);
        co_await LoadPiece(_hat->tail, _tailImage);
    }
    // The bar starts one piece back: with 3 of 4 it grows from 0.75 to 0.875.
    float from = BarAt(_currentProgress - 1);
    float to = BarAt(_currentProgress);
    _progressSlider->SetValue(from);
    co_await ABasePopup::Show();
    auto& time = GetEngine().GetTime();
    auto& scheduler = GetEngine().GetScheduler();
    // The popup may be hidden and unloaded while its bar grows; the close still comes.
    for (double start = time.UnscaledTime(), t = 0; t < kGrowSeconds && _progressSlider;
         t = time.UnscaledTime() - start) {
        // Fast at first, then slowing: halfway, at 0.3 s, `eased` is already 0.75.
        double eased = 1 - (1 - t / kGrowSeconds) * (1 - t / kGrowSeconds);  // quadratic ease-out
        _progressSlider->SetValue(from + (to - from) * static_cast<float>(eased));
        co_await scheduler.NextFrame();
    }
    // The loop ends on the first frame past `kGrowSeconds` without drawing it, so the exact end
    // value is set here.
    if (_progressSlider) {
        _progressSlider->SetValue(to);
    }
    CloseLater(_onClosed, kCloseDelaySeconds);
}

eng::Task<> HatProgressPopup::Hide() {
    // The pictures are released only after the base hide has finished, so the hat does not vanish
    // from a popup still on screen.
    co_await ABasePopup::Hide();
    Release();
}

void NewPosterPopup::Describe(eng::Fields& fields) {
    ABasePopup::Describe(fields);
    fields.Add("image", _image);
}

eng::Task<> NewPosterPopup::InitializeAsync() {
    co_await ABasePopup::InitializeAsync();
}

// Calls between the start of `Show` and `Hide` are ignored without notice, so the poster on
// display and `Poster()` stay in step.
void NewPosterPopup::SetPoster(const std::string& poster) {
    if (_canChangePoster) {
        _poster = poster;
    }
}

eng::Task<> NewPosterPopup::Show() {
    // Locked before the load, which can take several frames, so the name cannot change while its
    // picture is on the way.
    _canChangePoster = false;
    if (!_poster.empty()) {
        _spriteLoading = co_await GetEngine().GetModule<eng::Content>().LoadAsync<eng::Sprite>(_poster);
        _image->SetSprite(_spriteLoading);
    }
    co_await ABasePopup::Show();
    CloseLater(_onClosed, HatProgressPopup::kCloseDelaySeconds);
}

eng::Task<> NewPosterPopup::Hide() {
    _spriteLoading.reset();
    _canChangePoster = true;
    co_await ABasePopup::Hide();
}

}  // namespace lv

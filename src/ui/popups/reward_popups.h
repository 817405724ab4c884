#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "meta/look/look_items.h"
#include "ui/screens_core/base_screen.h"

namespace lv {

/// Shows the hat with its pieces, the count of pieces and a bar that grows by one step; `OnClosed` comes 1 s of real
/// time after the bar has grown, also when the popup was hidden before. The hat's pictures are held only while it
/// shows.
class HatProgressPopup final : public ABasePopup, public IHatProgressPopup {
public:
    void Describe(eng::Fields& fields) override;
    eng::Task<> InitializeAsync() override;
    /// Completes once the bar has grown; a failed picture load fails it, and then no `OnClosed` comes.
    eng::Task<> Show() override;
    eng::Task<> Hide() override;
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return *_onClosed; }
    IHatProgressPopup& SetProgress(int current, int max) override;
    IHatProgressPopup& SetHat(const Hat& hat) override;

    [[nodiscard]] size_t HeldPictures() const { return _loadedAssets.size(); }
    static constexpr double kGrowSeconds = 0.6;
    static constexpr double kCloseDelaySeconds = 1.0;

private:
    eng::Task<> LoadPiece(const PictureRef& piece, const eng::Ref<eng::UiImage>& image);
    void Release();
    [[nodiscard]] float BarAt(int current) const;

    eng::Ref<eng::UiImage> _hatImage, _leftLegImage, _rightLegImage, _cloakImage, _tailImage;
    eng::Ref<eng::Text> _progressText;
    eng::Ref<eng::Slider> _progressSlider;
    std::shared_ptr<eng::Subject<>> _onClosed = std::make_shared<eng::Subject<>>();
    std::vector<std::shared_ptr<eng::Sprite>> _loadedAssets;
    std::optional<Hat> _hat;
    int _currentProgress = 3;
    int _maxProgress = 4;
};

/// Reveals a poster; `OnClosed` comes 1 s of real time after it has appeared.
class NewPosterPopup final : public ABasePopup, public INewPosterPopup {
public:
    void Describe(eng::Fields& fields) override;
    eng::Task<> InitializeAsync() override;
    eng::Task<> Show() override;
    eng::Task<> Hide() override;
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return *_onClosed; }
    void SetPoster(const std::string& poster) override;
    [[nodiscard]] const std::string& Poster() const { return _poster; }

private:
    eng::Ref<eng::UiImage> _image;
    bool _canChangePoster = true;
    std::shared_ptr<eng::Subject<>> _onClosed = std::make_shared<eng::Subject<>>();
    std::string _poster;
    std::shared_ptr<eng::Sprite> _spriteLoading;
};

/// Raises `closed` after `seconds` of real time, whatever becomes of the popup meanwhile.
void CloseLater(std::shared_ptr<eng::Subject<>> closed, double seconds);

}  // namespace lv

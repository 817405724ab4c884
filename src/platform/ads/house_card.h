#pragma once

#include "engine/reactive/observable.h"
#include "engine/scene/component.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"

namespace lv {

/// The game's own rewarded video: a card that counts down in real time and can be closed at any moment. It answers
/// once: true when the countdown ran out, false when the player closed it first.
class HouseCard final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Start() override;
    void Update() override;

    [[nodiscard]] const eng::IObservable<bool>& OnFinished() const { return _onFinished; }
    [[nodiscard]] float Remaining() const { return _remaining; }
    void Close();

private:
    void Finish(bool watched);
    void ShowRemaining();

    eng::Ref<eng::Text> _countdownText;
    eng::Ref<eng::Button> _closeButton;
    eng::Ref<eng::RectTransform> _progressFill;  // stretched from empty to full width as the card runs
    float _duration = 5;                         // seconds of real time
    float _remaining = 5;
    bool _finished = false;
    eng::Subject<bool> _onFinished;
};

}  // namespace lv

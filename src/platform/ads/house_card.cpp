/*
 * Runs a countdown in unscaled time and publishes a single result, whether time runs out or the
 * player closes the card first.
 */
#include "platform/ads/house_card.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime/engine.h"

namespace lv {

void HouseCard::Describe(eng::Fields& fields) {
    fields.Add("countdownText", _countdownText);
    fields.Add("closeButton", _closeButton);
    fields.Add("progressFill", _progressFill);
    fields.Add("duration", _duration);
}

void HouseCard::Start() {
    _remaining = _duration;
    _closeButton->OnClick().Subscribe([this] { Close(); }).AddTo(*this);
    ShowRemaining();
}

void HouseCard::Update() {
    if (_finished) {
        return;
    }
    _remaining = std::max(0.0F, _remaining - GetEngine().GetTime().UnscaledDeltaTime());
    ShowRemaining();
    if (_remaining <= 0) {
        Finish(true);
    }
}

void HouseCard::Close() {
    Finish(false);
}

void HouseCard::Finish(bool watched) {
    if (_finished) {
        return;
    }
    // Raised before publishing, so a listener that calls `Close` in response cannot trigger a
    // second answer.
    _finished = true;
    _onFinished.OnNext(watched);
}

void HouseCard::ShowRemaining() {
    if (_countdownText) {
        // Rounded up: 4.2 seconds left reads 5, and 0 appears only at the end.
        _countdownText->SetText(std::to_string(static_cast<int>(std::ceil(_remaining))));
    }
    if (_progressFill && _duration > 0) {
        // With 2 of 5 seconds left the anchor is at 0.6.
        _progressFill->SetAnchorMax({1 - _remaining / _duration, 1});
    }
}

}  // namespace lv

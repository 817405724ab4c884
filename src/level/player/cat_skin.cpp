/*
 * Switches the cat between its pose objects by turning all five off and then the wanted one on.
 * SetState is where the pose changes; the delayed variant waits and then calls it. Both begin by
 * cancelling the pending change held in the shared cancellation source, so the latest request
 * wins, and destruction cancels it as well.
 */
#include "level/player/cat_skin.h"

#include <cmath>

#include "engine/runtime/engine.h"

namespace lv {

void CatSkin::Describe(eng::Fields& fields) {
    fields.Add("neutral", _neutral);
    fields.Add("frightened", _frightened);
    fields.Add("sleeping", _sleeping);
    fields.Add("sad", _sad);
    fields.Add("happy", _happy);
    fields.Add("frightenedFace", _frightenedFace);
    fields.Add("damagedFace", _damagedFace);
    fields.Add("hats", _hats);
    fields.Add("cloaks", _cloaks);
    fields.Add("boots", _boots);
    fields.Add("tails", _tails);
    fields.Add("skinsPlayerView", _skinsPlayerView);
}

void CatSkin::OnDestroy() {
    CancelDelayedChange();
}

void CatSkin::CancelDelayedChange() {
    if (_delayedChangeCancellationSource != nullptr) {
        _delayedChangeCancellationSource->Cancel();
        _delayedChangeCancellationSource.reset();
    }
}

void CatSkin::SetState(State state) {
    CancelDelayedChange();
    _currentState = state;
    // The wanted pose is turned off with the rest, so setting the current state again switches its
    // object off and back on.
    for (auto& pose : {_neutral, _frightened, _sleeping, _sad, _happy}) {
        DisableState(pose);
    }
    EnableState(GetStateObject(state));
    // Both frightened states share one pose object and differ only in the face: FrigthenedHit
    // turns the damaged face on and the frightened one off. Any other state turns both faces off.
    auto face = state == State::Frigthened ? EnableState : DisableState;
    auto damaged = state == State::FrigthenedHit ? EnableState : DisableState;
    face(_frightenedFace);
    damaged(_damagedFace);
}

eng::Task<> CatSkin::SetStateWithDelayAsync(State state, float delay) {
    CancelDelayedChange();
    // Each request gets its own source, so cancelling an older one cannot stop the newer wait.
    _delayedChangeCancellationSource = std::make_unique<eng::CancellationSource>();
    auto token = _delayedChangeCancellationSource->Token();
    // Cuts the delay down to whole milliseconds: 0.1239 becomes 123.9, then 123, then 0.123
    // seconds.
    double seconds = std::trunc(static_cast<double>(delay) * 1000) / 1000;
    try {
        co_await eng::Delay(seconds, eng::TimeMode::Scaled, token);
    } catch (const eng::OperationCanceled&) {
        co_return;
    }
    if (!token.IsCancellationRequested() && !IsDestroying()) {
        // This also cancels and releases the source of the request now finishing; its wait is
        // already over, so the pose is still set.
        SetState(state);
    }
}

eng::Ref<eng::GameObject> CatSkin::GetStateObject(State state) const {
    switch (state) {
        case State::Neutral:
            return _neutral;
        case State::Frigthened:
        case State::FrigthenedHit:
            return _frightened;
        case State::Sleeping:
            return _sleeping;
        case State::Sad:
            return _sad;
        case State::Happy:
            return _happy;
        // Hidden yields an empty reference, which EnableState ignores, so every pose stays off.
        case State::Hidden:
            break;
    }
    return {};
}

void CatSkin::EnableState(const eng::Ref<eng::GameObject>& object) {
    if (object && !object->ActiveSelf()) {
        object->SetActive(true);
    }
}

void CatSkin::DisableState(const eng::Ref<eng::GameObject>& object) {
    if (object && object->ActiveSelf()) {
        object->SetActive(false);
    }
}

}  // namespace lv

#include "level/enemies/enemy_eye_controller.h"

#include <algorithm>

#include "engine/di/container.h"
#include "engine/runtime/engine.h"

namespace lv {

using eng::Vec2;

namespace {

/// Where `value` lies in [-limit, limit], as a fraction in [0, 1].
float Fraction(float value, float limit) {
    float clamped = std::clamp(value, -limit, limit);
    return std::clamp((clamped + limit) / (2 * limit), 0.f, 1.f);
}

/// From the marker on the low side to the one on the high side. A mirrored enemy carries its markers over to the
/// other side; taking them in world order keeps its eyes turned toward the cat rather than away from it.
float Between(float a, float b, float t) {
    float low = std::min(a, b);
    float high = std::max(a, b);
    return low + (high - low) * t;
}

}  // namespace

void EnemyEyeController::Describe(eng::Fields& fields) {
    fields.Add("leftPosition", _leftPosition);
    fields.Add("rightPosition", _rightPosition);
    fields.Add("topPosition", _topPosition);
    fields.Add("botPosition", _botPosition);
    fields.Add("eyes", _eyes);
    fields.Add("targetUpdateTime", _targetUpdateTime);
    fields.Add("maxLookDistance", _maxLookDistance);
}

void EnemyEyeController::Inject(eng::Injector& injector) {
    if (injector.Scope().TryResolve<IPlayerManager>() != nullptr) {
        injector.Get(_playerManager);
    }
}

void EnemyEyeController::Update() {
    if (!_playerManager) {
        return;
    }
    if (!_target || _currentUpdateTime <= 0) {
        ChooseTarget();
        _currentUpdateTime = _targetUpdateTime;
    }
    if (auto* target = _target.Get()) {
        LookAt(target->GetTransform().Position());
    }
    _currentUpdateTime -= GetEngine().GetTime().DeltaTime();
}

void EnemyEyeController::ChooseTarget() {
    Vec2 own = GetTransform().Position();
    _target.Reset();
    float nearest = 0;
    for (const auto& player : _playerManager->GetPlayers()) {
        auto* alive = player.Get();
        if (alive == nullptr) {
            continue;
        }
        auto& transform = alive->GetTransform();
        float distance = eng::Distance(transform.Position(), own);
        if (!_target || distance < nearest) {
            _target = eng::Ref<eng::GameObject>::To(transform.Object());
            nearest = distance;
        }
    }
}

void EnemyEyeController::LookAt(Vec2 target) {
    Vec2 own = GetTransform().Position();
    float tx = Fraction(target.x - own.x, _maxLookDistance);
    float ty = Fraction(target.y - own.y, _maxLookDistance);
    Vec2 left = _leftPosition->GetTransform().Position();
    Vec2 right = _rightPosition->GetTransform().Position();
    Vec2 top = _topPosition->GetTransform().Position();
    Vec2 bot = _botPosition->GetTransform().Position();
    _eyes->GetTransform().SetPosition({Between(left.x, right.x, tx), Between(bot.y, top.y, ty)});
}

}  // namespace lv

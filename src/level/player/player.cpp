/*
 * Turns attacks, damage calls and trigger contacts into at most one hit per game. All of them pass
 * through TryHit, which OnGameStart opens, the first hit closes and OnGameRestart resets.
 * OnGameInitialize has to run first, since it fetches the rigidbody that the start and restart
 * handlers use. PlayerDestroyer brings in collisions from another object through IPlayer.
 */
#include "level/player/player.h"

#include "core/helpers/physics_helper.h"
#include "engine/device/haptics.h"
#include "engine/physics/collision.h"
#include "engine/scene/game_object.h"

namespace lv {

void Player::Attack() {
    TryHit(HitKind::Stung);
}

void Player::Damage() {
    TryHit(HitKind::Damaged);
}

void Player::TryHit(HitKind kind) {
    if (!_gameStarted || _hit) {
        return;
    }
    if (auto* haptics = GetEngine().FindModule<eng::Haptics>()) {
        haptics->Failure();
    }
    // Set before the streams fire, so a subscriber that calls Attack or Damage in response finds
    // the gate closed.
    _hit = true;
    // OnHit fires for every kind and before the specific stream; a cat that left the game area
    // raises OnHit alone.
    _onHit.OnNext();
    if (kind == HitKind::Damaged) {
        _onDamaged.OnNext();
    } else if (kind == HitKind::Stung) {
        _onStung.OnNext();
    }
}

void Player::OnGameInitialize() {
    _rigidbody = GetComponent<eng::Rigidbody>();
    PhysicsHelper::TurnOff(*_rigidbody);
    // A restart before the first play puts the cat where it was placed, not at the origin.
    StorePose();
}

void Player::StorePose() {
    _startPosition = Component::GetTransform().Position();
    _startRotation = Component::GetTransform().Rotation();
}

void Player::OnGameStart() {
    // Replaces the pose stored at initialization, so a restart returns the cat to where it stood
    // when play began, even if it was moved in between.
    StorePose();
    _gameStarted = true;
    PhysicsHelper::TurnOn(*_rigidbody);
}

void Player::OnGameRestart() {
    // The flags go first: freezing the body ends its contacts, and that is no hit.
    _hit = false;
    _gameStarted = false;
    auto& transform = Component::GetTransform();
    transform.SetPosition(_startPosition);
    transform.SetRotation(_startRotation);
    // The body is moved along with the transform so that both hold the same start pose.
    _rigidbody->SetPosition(_startPosition);
    _rigidbody->SetRotation(_startRotation);
    PhysicsHelper::TurnOff(*_rigidbody);
}

void Player::OnTriggerEnter(eng::Collider& other) {
    if (other.Object().CompareTag("Damage") || other.Object().CompareTag("DamagePlayer")) {
        TryHit(HitKind::Damaged);
    }
}

void Player::OnTriggerExit(eng::Collider& other) {
    if (other.Object().CompareTag("GameArea")) {
        TryHit(HitKind::Left);
    }
}

void PlayerDestroyer::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.CompareOtherTag("Player")) {
        return;
    }
    if (auto player = collision.OtherObject().GetComponent<IPlayer>()) {
        player->Damage();
    }
}

}  // namespace lv

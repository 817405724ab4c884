/*
 * Turns level events and the cat's hit streams into CatSkin states, and refreshes hat and skin
 * when the view service reports a new selection. Most events set a pose at once, while a sting may
 * also schedule a later one; any newer pose cancels it inside CatSkin. Damage leaves a cloud
 * object behind, tracked by one reference until a restart or the next damage removes it.
 */
#include "level/player/player_graphics.h"

#include "engine/content/scene_loader.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "level/core/player.h"

namespace lv {

using State = CatSkin::State;

void PlayerGraphics::Describe(eng::Fields& fields) {
    fields.Add("player", _player);
    fields.Add("skin", _skin);
    fields.Add("hitTime", _hitTime);
    fields.Add("cloudParticleSystemPrefab", _cloudParticleSystemPrefab);
}

void PlayerGraphics::Inject(eng::Injector& injector) {
    injector.Get(_playerViewService);
    injector.Get(_youngModeService);
}

void PlayerGraphics::OnGameInitialize() {
    _skin->SetState(State::Sleeping);
    // The selected name serves only as a signal: ShowHat and ShowSkin ask the service for the
    // chosen object themselves.
    _playerViewService->SelectedHat().Subscribe([this](const std::string&) { ShowHat(); }).AddTo(*this);
    _playerViewService->SelectedSkin().Subscribe([this](const std::string&) { ShowSkin(); }).AddTo(*this);
    auto player = _player ? _player->GetComponent<IPlayer>() : eng::Ref<IPlayer>{};
    if (player) {
        player->OnStung().Subscribe([this] { OnStung(); }).AddTo(*this);
        player->OnDamaged().Subscribe([this] { OnDamaged(); }).AddTo(*this);
    }
}

void PlayerGraphics::ShowHat() {
    auto hat = _playerViewService->SelectedHatObject();
    // Picks one picture of the hat through a pointer to member. Without a hat each call gives
    // null, so all four groups of renderers are cleared.
    auto piece = [&hat](PictureRef Hat::* picture) { return hat ? (hat.get()->*picture).loaded : nullptr; };
    _skin->UpdateHats(piece(&Hat::sprite));
    _skin->UpdateCloaks(piece(&Hat::cloak));
    _skin->UpdateTails(piece(&Hat::tail));
    _skin->UpdateLegs(piece(&Hat::leg));
}

void PlayerGraphics::ShowSkin() {
    // With no skin object the current faces stay, unlike the hat, whose absence clears its pieces.
    if (auto skin = _playerViewService->SelectedSkinObject()) {
        _skin->SwapShopSkin(*skin);
    }
}

void PlayerGraphics::OnGameStart() {
    _skin->SetState(State::Frigthened);
}

void PlayerGraphics::OnGameFinish(bool victory) {
    // A loss sets no pose, so the one left by the sting or the damage stays, and a pending sad
    // pose still arrives.
    if (victory) {
        _skin->SetState(State::Happy);
    }
}

void PlayerGraphics::OnGameRestart() {
    _skin->SetState(State::Sleeping);
    RemoveCloud();
}

void PlayerGraphics::OnStung() {
    _skin->SetState(State::FrigthenedHit);
    // Young mode is read at the moment of the sting. When it is off, the stung pose gives way to
    // the sad one after _hitTime, unless a restart sets the sleeping pose first.
    if (!_youngModeService->YoungModeEnabled().Value()) {
        _skin->SetStateWithDelayAsync(State::Sad, _hitTime).Forget();
    }
}

void PlayerGraphics::OnDamaged() {
    // _cloudParticles can track a single cloud, so an earlier one is destroyed before its
    // reference is overwritten.
    RemoveCloud();
    if (_cloudParticleSystemPrefab.IsSet()) {
        auto* scene = Object().GetScene();
        auto cloud = GetEngine().GetModule<eng::SceneLoader>().Instantiate(_cloudParticleSystemPrefab.key, *scene);
        // The position is copied once; nothing here moves the cloud along with the cat afterwards.
        cloud->GetTransform().SetPosition(Component::GetTransform().Position());
        _cloudParticles = eng::Ref<eng::GameObject>::To(*cloud);
    }
    // Besides hiding every pose, this drops a pending sad pose that would otherwise bring the cat
    // back.
    _skin->SetState(State::Hidden);
}

void PlayerGraphics::RemoveCloud() {
    if (_cloudParticles) {
        GetEngine().GetWorld().Destroy(*_cloudParticles);
    }
    _cloudParticles.Reset();
}

}  // namespace lv

/*
 * Tracks the hat and skin on show and, apart from them, the last ones shown that the player owns.
 * Select loads an item's pictures and publishes its name; the subscriptions made in
 * InitializeAsync then record and save the name if the item is unlocked. An item not owned can
 * thus be tried on without being saved, and SetLastAvailable goes back to the owned one. Hats and
 * skins share one loading flag, and a request made during a load is dropped, not queued, so
 * selections must be awaited one after another.
 */
#include "meta/items/player_view_service.h"

#include <exception>
#include <vector>

#include "core/saves/load_or_fresh.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace lv {

namespace {

std::string FirstName(const std::vector<std::string>& names) {
    return names.empty() ? std::string{} : names.front();
}

}  // namespace

PlayerViewService::~PlayerViewService() {
    // The shop's handler captures `this`, so it must be removed before this object goes; 0 means
    // none was added.
    if (_hatBought != 0 && _hatsShop) {
        _hatsShop->OnProductBought().Remove(_hatBought);
    }
    if (_skinBought != 0 && _skinsShop) {
        _skinsShop->OnProductBought().Remove(_skinBought);
    }
}

PlayerViewService::Data PlayerViewService::ReadRecord() {
    auto firstHat = FirstName(_hatsShop->GetAllItemsName());
    auto firstSkin = FirstName(_skinsShop->GetAllItemsName());
    auto record = LoadOrFresh<Data>(*_saveService, std::string(kFile), [&] { return Data{firstHat, firstSkin}; });
    // With hats A and B in the catalogue, a saved C becomes A with a warning, while an empty name
    // becomes A silently.
    if (_hatsShop->GetItemByName(record.SelectedHat) == nullptr) {
        if (!record.SelectedHat.empty()) {
            eng::LogWarning("Saved hat {} is not in the catalogue; wearing {}", record.SelectedHat, firstHat);
        }
        record.SelectedHat = firstHat;
    }
    if (_skinsShop->GetItemByName(record.SelectedSkin) == nullptr) {
        if (!record.SelectedSkin.empty()) {
            eng::LogWarning("Saved skin {} is not in the catalogue; wearing {}", record.SelectedSkin, firstSkin);
        }
        record.SelectedSkin = firstSkin;
    }
    return record;
}

eng::Task<> PlayerViewService::InitializeAsync() {
    _saveDataIntance = ReadRecord();
    _lastAvailableHat.clear();
    _disposable.Add(_selectedHat.Subscribe([this](const std::string& value) {
        if (_hatsShop->IsUnlocked(value)) {
            _lastAvailableHat = value;
            _saveDataIntance.SelectedHat = value;
            Save();
        }
        eng::LogInfo("Hat changed to {}", value);
    }));
    _lastAvailableSkin.clear();
    _disposable.Add(_selectedSkin.Subscribe([this](const std::string& value) {
        if (_skinsShop->IsUnlocked(value)) {
            _lastAvailableSkin = value;
            _saveDataIntance.SelectedSkin = value;
            Save();
        }
        eng::LogInfo("Skin changed to {}", value);
    }));
    // Comes after the subscriptions, because they are what fills the last available names when the
    // saved items are selected.
    co_await SelectHat(_saveDataIntance.SelectedHat);
    co_await SelectSkin(_saveDataIntance.SelectedSkin);
    // An item bought while it is tried on is worn from now on, also after a restart.
    _hatBought = _hatsShop->OnProductBought().Add([this](const std::string& name) {
        // Buying does not change the selected name, so the subscription above does not run again
        // and the purchase has to be recorded here.
        if (name == _selectedHat.Value()) {
            _lastAvailableHat = name;
            _saveDataIntance.SelectedHat = name;
            Save();
        }
    });
    _skinBought = _skinsShop->OnProductBought().Add([this](const std::string& name) {
        if (name == _selectedSkin.Value()) {
            _lastAvailableSkin = name;
            _saveDataIntance.SelectedSkin = name;
            Save();
        }
    });
}

template <class Shop, class Item>
eng::Task<> PlayerViewService::Select(Shop& shop, eng::ReactiveProperty<std::string>& selected, std::string name) {
    if (_loading || name == selected.Value()) {
        co_return;
    }
    // Both items are held for the whole coroutine, which keeps the picture pointers below valid
    // while loads are awaited.
    std::shared_ptr<Item> item = shop.GetItemByName(name);
    std::shared_ptr<Item> previous = selected.Value().empty() ? nullptr : shop.GetItemByName(selected.Value());
    if (item == nullptr) {
        co_return;
    }
    _loading = true;
    try {
        auto& content = eng::Engine::Current().GetModule<eng::Content>();
        std::vector<PictureRef*> pictures;
        // Pointers are gathered first because the callback is a plain lambda and cannot await.
        item->ForEachPicture([&pictures](PictureRef& picture) { pictures.push_back(&picture); });
        for (PictureRef* picture : pictures) {
            co_await picture->LoadAsync(content);
        }
    } catch (...) {
        item->ForEachPicture([](PictureRef& picture) { picture.Release(); });
        // Without this reset, one failed load would block every later selection.
        _loading = false;
        throw;
    }
    // Published only once all pictures are loaded, and before the old ones are released, so
    // observers never switch to an item that is still loading.
    selected.SetValue(name);
    // Two names may lead to the same item, whose pictures were just loaded and must stay.
    if (previous != nullptr && previous != item) {
        previous->ForEachPicture([](PictureRef& picture) { picture.Release(); });
    }
    _loading = false;
}

eng::Task<> PlayerViewService::SelectHat(std::string hat) {
    // `Item` appears in no parameter, so it has to be named here.
    return Select<IHatsShop, Hat>(*_hatsShop, _selectedHat, std::move(hat));
}

eng::Task<> PlayerViewService::SelectSkin(std::string skin) {
    return Select<ISkinsShop, Skin>(*_skinsShop, _selectedSkin, std::move(skin));
}

eng::Task<> PlayerViewService::SetLastAvailable() {
    co_await SelectSkin(_lastAvailableSkin);
    co_await SelectHat(_lastAvailableHat);
}

eng::Task<> PlayerViewService::ReloadSave() {
    _saveDataIntance = ReadRecord();
    // Copied: a selection that saves rewrites the record while the other name is still to be selected.
    Data record = _saveDataIntance;
    co_await SelectHat(record.SelectedHat);
    co_await SelectSkin(record.SelectedSkin);
    eng::LogInfo("Hat loaded from cloud save {}", record.SelectedHat);
}

}  // namespace lv

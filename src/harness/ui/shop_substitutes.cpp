/*
 * Builds the shop's services over catalogues read from config records, with one in-memory save
 * store behind them. `InstallShopSubstitutes` registers everything, and the entry point
 * initialises the shops, the look and the screen in that order before showing it.
 */
#include "harness/ui/shop_substitutes.h"

#include "engine/content/scene_loader.h"
#include "engine/runtime/engine.h"
#include "meta/items/player_view_service.h"

namespace lv {

namespace {

template <class Catalogue>
std::shared_ptr<Catalogue> ReadCatalogue(const std::string& key, const std::shared_ptr<ISaveService>& saves) {
    auto catalogue = std::make_shared<Catalogue>();
    // The lambda holds `catalogue` by reference, so it has to run before this function returns.
    eng::Engine::Current().GetModule<eng::SceneLoader>().ReadRecord(
        key, [&catalogue](eng::Fields& fields) { catalogue->Describe(fields); });
    catalogue->SetCustomSaveService(saves);
    return catalogue;
}

}  // namespace

std::filesystem::path MemorySaveService::SetAside(const std::string& filename) {
    // The file is dropped rather than moved, so the path returned is empty.
    _files.erase(filename);
    return {};
}

std::optional<std::vector<uint8_t>> MemorySaveService::ReadFile(const std::string& filename) {
    auto found = _files.find(filename);
    if (found == _files.end()) {
        return std::nullopt;
    }
    return found->second;
}

void InstallShopSubstitutes(eng::ContainerBuilder& builder) {
    // The container and both catalogues share this one store, so they work on the same files.
    auto saves = std::make_shared<MemorySaveService>();
    builder.RegisterInstance(saves).As<ISaveService>();
    builder.RegisterInstance(ReadCatalogue<HatDatabase>("config/hats", saves));
    builder.RegisterInstance(ReadCatalogue<SkinDatabase>("config/skins", saves));
    builder.Register<HatsShop>().As<IHatsShop>();
    builder.Register<SkinsShop>().As<ISkinsShop>();
    builder.Register<PlayerViewService>().As<IPlayerViewService>();
    auto settings = std::make_shared<GlobalSettings>();
    settings->SetDevBuild(false);
    builder.RegisterInstance(settings).As<IGlobalSettings>();
}

eng::Task<> TestShopEntryPoint::StartAsync(eng::CancellationToken cancellation) {
    co_await _hatsShop->InitializeAsync();
    co_await _skinsShop->InitializeAsync();
    co_await _playerViewService->InitializeAsync();
    co_await _screen->Initialize();
    co_await _screen->Show(false);
}

}  // namespace lv

#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/saves/save_service.h"
#include "engine/di/container_builder.h"
#include "engine/di/entry_point.h"
#include "engine/scene/ref.h"
#include "meta/items/item_shops.h"
#include "meta/look/player_view_service.h"
#include "ui/screens_core/ui_screen.h"

namespace lv {

/// Save files kept in memory for as long as the scene is open.
class MemorySaveService final : public ISaveService {
public:
    [[nodiscard]] bool HasSaved(const std::string& filename) override { return _files.contains(filename); }
    [[nodiscard]] std::map<std::string, std::string> GetAllSaveData() override { return {}; }
    void SetSaveData(const std::map<std::string, std::string>& /*data*/) override {}
    std::filesystem::path SetAside(const std::string& filename) override;

protected:
    void WriteFile(const std::string& filename, std::span<const uint8_t> bytes) override {
        _files[filename].assign(bytes.begin(), bytes.end());
    }
    std::optional<std::vector<uint8_t>> ReadFile(const std::string& filename) override;

private:
    std::map<std::string, std::vector<uint8_t>> _files;
};

/// The shop screen opened on its own: the real shops and look over the game's catalogues, with nothing owned
/// but the first entries and every purchase forgotten when the scene closes.
void InstallShopSubstitutes(eng::ContainerBuilder& builder);

/// Initialises the shops and the look, then the screen, and shows it.
class TestShopEntryPoint final : public eng::Managed, public eng::IAsyncStartable {
public:
    explicit TestShopEntryPoint(eng::Ref<IUiScreen> screen) : _screen(std::move(screen)) {}
    void Inject(eng::Injector& injector) {
        injector.Get(_hatsShop);
        injector.Get(_skinsShop);
        injector.Get(_playerViewService);
    }
    eng::Task<> StartAsync(eng::CancellationToken cancellation) override;

private:
    eng::Ref<IUiScreen> _screen;
    eng::Inject<IHatsShop> _hatsShop;
    eng::Inject<ISkinsShop> _skinsShop;
    eng::Inject<IPlayerViewService> _playerViewService;
};

}  // namespace lv

/*
 * Runs the whole shop screen against a scene held in a string: tabs, pages of items, trying on,
 * buying, free money and collection progress. The hat and skin shops are the real ones over test
 * catalogues, while ads, collectibles, the worn look and the app states are small fakes, and
 * sounds, toasts and the wallet are recorders. SetUp writes pictures, templates and texts; a test
 * then fills the catalogue and calls Open, which builds the container once, initializes the shops,
 * loads the scene, injects it and initializes the screen. Close drops only the scene, so opening
 * again shows what the shops remember; Fresh starts over with new catalogues. Taps call the
 * buttons' click handlers, and the fakes answer at once, so most results can be read without
 * running a frame.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/saves/binary_serializer.h"
#include "engine/di/container_builder.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "flow/app_states.h"
#include "flow/pending_states.h"
#include "level/collectibles/collectibles_service_impl.h"
#include "meta/items/item_shops.h"
#include "meta/items_fixture.h"
#include "ui/screens/shop/shop_screen.h"
#include "ui/ui_fixture.h"
#include "ui/ui_recorders.h"

namespace lv {
namespace {

// Answers with completed tasks, so the effect of a tap can be checked straight away. The answer is
// read at each request, so a test can change it between taps, and the tags record which rewards
// were asked for.
class FakeAds final : public IAdvertisementService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    void ShowBanner() override {}
    void HideBanner() override {}
    eng::Task<AdvertisementStatus> ShowRewardedAsync(std::string tag) override {
        tags.push_back(tag);
        return eng::FromResult(answer);
    }
    eng::Task<AdvertisementStatus> ShowInterstitialIfNeededAsync() override {
        return eng::FromResult(AdvertisementStatus::Failed);
    }
    AdvertisementStatus answer = AdvertisementStatus::Completed;
    std::vector<std::string> tags;
};

// Keeps one running total per collectible id. A test can write the totals directly to set up
// earlier progress without an event, or call AddCollectible to have listeners told.
class FakeCollectibles final : public ICollectiblesService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    int GetCollectibleCount(const std::string& id) const override {
        auto found = counts.find(id);
        // An id never collected counts as zero, and asking for it does not create an entry.
        return found == counts.end() ? 0 : found->second.Amount();
    }
    int GetAllCountCollectibles() const override { return 0; }
    bool CheckSenderMatch(const std::string& /*key*/, const std::string& /*sender*/) const override { return false; }
    void AddCollectible(const ICollectibleItemInfo& item, const std::string& sender, int amount,
                        bool /*senderMatchesPossible*/) override {
        auto& data = counts[item.Id()];
        // The old amount is read before the entry is replaced, so amounts add up: 2 held and 1
        // added give 3. The sender becomes that of the latest addition.
        data = CollectibleInfoData(sender, data.Amount() + amount);
        // Fires after the total is stored, so a listener that asks for the count gets the new one.
        OnCollectItem.Invoke(sender, item, data, amount);
    }
    std::map<std::string, CollectibleInfoData> counts;
};

/// The look without pictures: a selection of a catalogue name takes effect at once.
class FakeLook final : public IPlayerViewService {
public:
    // Both shops come from the container, so the selection methods can be used only after
    // injection.
    void Inject(eng::Injector& injector) {
        injector.Get(_hats);
        injector.Get(_skins);
    }
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    const eng::IReadOnlyReactiveProperty<std::string>& SelectedHat() const override { return hat; }
    const eng::IReadOnlyReactiveProperty<std::string>& SelectedSkin() const override { return skin; }
    std::shared_ptr<const Hat> SelectedHatObject() const override { return _hats->GetItemByName(hat.Value()); }
    std::shared_ptr<const Skin> SelectedSkinObject() const override { return _skins->GetItemByName(skin.Value()); }
    eng::Task<> SelectHat(std::string name) override {
        // An unknown name leaves the selection as it was, and the task still completes without an
        // error.
        if (_hats->GetItemByName(name) != nullptr) {
            hat.SetValue(name);
        }
        return eng::CompletedTask();
    }
    eng::Task<> SelectSkin(std::string name) override {
        if (_skins->GetItemByName(name) != nullptr) {
            skin.SetValue(name);
        }
        return eng::CompletedTask();
    }
    eng::Task<> SetLastAvailable() override { return eng::CompletedTask(); }
    // These are the free items that Catalogue adds, so the starting selection exists in both
    // shops. "NoHat" stands for wearing nothing, while "Plain" is an ordinary skin with its own
    // button.
    eng::ReactiveProperty<std::string> hat{std::string("NoHat")}, skin{std::string("Plain")};

private:
    eng::Inject<IHatsShop> _hats;
    eng::Inject<ISkinsShop> _skins;
};

class States final : public IAppStateService {
public:
    // Only the menu state is registered, the one that the back button leads to.
    States() { machine.RegisterState<AppStateMenu>(std::make_shared<test::Recorded<AppStateMenu>>()); }
    AsyncStateMachine& Machine() override { return machine; }
    AsyncStateMachine machine;
};

/// The pieces of the screen: each tab a canvas group holding its page, with its own buy button and page buttons.
std::string Tab(const std::string& name, const std::string& presenter, bool shown) {
    // The name serves both as the object's name and as the start of its paths: "Hats" gives
    // "Hats/Pages", "Hats/PageButtons" and "Hats/Buy". The shown flag sets alpha, interaction and
    // raycasts together, so a tab starts fully on or fully off. The "Bought" call must match the
    // action that BuyListener adds.
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"},
        {"type": "CanvasGroup", "alpha": )" +
           (shown ? "1" : "0") + R"(, "interactable": )" + (shown ? "true" : "false") + R"(, "blocksRaycasts": )" +
           (shown ? "true" : "false") + R"(},
        {"type": ")" +
           presenter + R"(", "buttonPrefab": "templates/item", "normalPagebuttonPrefab": "templates/page",
         "posterbuttonPrefab": "templates/poster", "pageContainer": ")" +
           name + R"(/Pages",
         "pageButtons": ")" +
           name + R"(/PageButtons", "buyButton": ")" + name + R"(/Buy",
         "buyText": ")" +
           name + R"(/Buy/Caption", "shopProductSettings": "config/looks", "emptyHat": "NoHat",
         "onBuyProduct": [{"target": "/Root", "call": "Bought"}]}],
        "children": [
          {"name": "Pages", "components": [{"type": "RectTransform"},
            {"type": "PageContainer", "emptyContainer": ")" +
           name + R"(/Pages/Empty", "pageTemplate": "templates/sheet"}],
           "children": [{"name": "Empty", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]}]},
          {"name": "PageButtons", "components": [{"type": "RectTransform"}]},
          {"name": "Buy", "components": [{"type": "RectTransform"}, {"type": "Button"}],
           "children": [{"name": "Caption", "components": [{"type": "Text"}]}]}]})";
}

std::string Control(const std::string& name, const std::string& type) {
    // Yields one object without a trailing comma, so the caller puts the commas between several of
    // them.
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": ")" + type + R"("}]})";
}

/// Counts what `OnBuyProduct` invokes from the scene.
class BuyListener final : public eng::Component, public eng::IHasActions {
public:
    void DescribeActions(eng::Actions& actions) override {
        // The name ties this counter to the "onBuyProduct" entries of the tabs.
        actions.Add("Bought", [this] { ++bought; });
    }
    int bought = 0;
};

// Exactly one tab starts as shown, the hats. Everything hangs under the single root, so test paths
// begin below it, as in "Hats/Buy". The "Worn" image starts with its own picture, which is what
// the hat display falls back to when no hat is worn.
const std::string kShop = R"({"objects": [{"name": "Root", "components": [{"type": "Canvas"}, {"type": "BuyListener"},
    {"type": "ShopScreen", "animatedUiPanel": "Root", "backButton": "Back", "hatsShopButton": "HatsTab",
     "skinsShopButton": "SkinsTab", "freeMoneyButton": "FreeMoney", "moneyText": "Money", "coinsText": "Coins",
     "shopPresenter": "Hats", "skinsShopPresenter": "Skins", "hatsGroup": "Hats", "skinsGroup": "Skins"},
    {"type": "AnimatedUIPanel", "targetCanvas": "Root", "panel": "Panel", "canvasSettings": "animations/orders",
     "animation": "animations/fade"}],
    "children": [{"name": "Panel", "components": [{"type": "RectTransform"}]}, )" +
                          Control("Back", "Button") + "," + Control("HatsTab", "Button") + "," +
                          Control("SkinsTab", "Button") + "," + Control("FreeMoney", "Button") + "," +
                          Control("Money", "Text") + "," + Control("Coins", "Text") + "," +
                          Tab("Hats", "HatsShopPresenter", true) + "," + Tab("Skins", "SkinsShopPresenter", false) +
                          R"(, {"name": "Worn", "components": [{"type": "RectTransform"},
                               {"type": "Image", "sprite": "art/bare"}, {"type": "CatHatDisplay", "hatImage": "Worn"}]}
    ]}]})";

class ShopScreenTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // All pictures have the same content; only their paths differ. Tests therefore recognize a
        // sprite by which asset it is and not by how it looks.
        for (const char* picture : {"bare", "hat", "skin", "selected", "can-buy", "bought", "dot-on", "dot-off"}) {
            Write(
                std::string("art/") + picture + ".svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)");
        }
        Write("config/looks.json", R"({"selectedSprite": "art/selected", "canBuySprite": "art/can-buy",
            "boughtSprite": "art/bought", "selectedColor": [1, 0.8, 0, 1], "canBuyColor": [0.5, 0.5, 0.5, 1],
            "boughtColor": [0, 0.7, 0, 1]})");
        // The id is the key under which the collectibles are counted, and the maximum is the
        // second number in captions such as "2 / 5".
        Write("config/poster.json", R"({"id": "poster", "collectiblesType": "Poster", "maxAmount": 5})");
        Write("templates/sheet.json", R"({"name": "Sheet", "components": [{"type": "RectTransform"}]})");
        // The paths start with the template's own name, since its root is called "Item". The
        // highlight begins fully transparent, so a new item is not highlighted until something
        // raises its alpha.
        Write("templates/item.json", R"({"name": "Item", "components": [{"type": "RectTransform"}, {"type": "Button"},
            {"type": "HatCustomizableButton", "image": "Item/Icon", "text": "Item/Caption", "button": "Item",
             "highlight": "Item/Highlight", "lock": "Item/Lock", "background": "Item/Background",
             "border": "Item/Border"}],
            "children": [{"name": "Background", "components": [{"type": "Image"}]},
                         {"name": "Border", "components": [{"type": "Image"}]},
                         {"name": "Icon", "components": [{"type": "Image"}]},
                         {"name": "Caption", "components": [{"type": "Text"}]},
                         {"name": "Lock", "components": [{"type": "Image"}]},
                         {"name": "Highlight", "components": [{"type": "Image", "color": [1, 1, 1, 0]}]}]})");
        // Both templates have the same structure and differ in the object's name, which lets a
        // test tell from a button which template it was made from.
        for (const char* kind : {"page", "poster"}) {
            Write(std::string("templates/") + kind + ".json",
                  std::string(R"({"name": ")") + kind + R"(", "components": [{"type": "RectTransform"},
                {"type": "Button"}, {"type": "Image"}, {"type": "PageButton", "button": ")" +
                      kind + R"(", "buttonImage": ")" + kind + R"(", "activeSprite": "art/dot-on",
                 "inactiveSprite": "art/dot-off", "text": ")" +
                      kind + R"(/Label"}],
                "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
        }
        // There is deliberately no text for "hat_Poster1" here: a caption without a translation
        // shows its key, and the collection tests expect exactly that.
        Write("locale/en.json", R"({"hat_Crown": "Crown", "hat_Hat2": "Hat two", "buy": "Buy", "unlocked": "Owned",
            "no_hat": "No hat", "hat_bought": "It's yours!", "not_enough_money": "Not enough money",
            "ads_not_loaded": "No video right now"})");
        Write("locale/ru.json", R"({"buy": "Купить", "unlocked": "Есть", "no_hat": "Без шляпы"})");
        // The engine starts once the files are written. The sprite loader, the component names and
        // the collectible records are then registered before any scene or template that needs them
        // is loaded.
        Start();
        eng::RegisterSpriteLoader(engine->GetModule<eng::Content>(), engine->GetModule<eng::Display>());
        RegisterShopScreenComponents(*engine);
        eng::RegisterRecordAssets<CollectibleItemInfo>(*engine);
        engine->Components().Register<BuyListener>("BuyListener");
        Fresh();
    }
    /// New catalogues with no save, and a new scope over them.
    void Fresh() {
        // The scene is closed first because it still uses the old scope. Dropping the scope makes
        // the next Open build a new one over the new catalogues. The new look resets the selection
        // to "NoHat" and "Plain", while the wallet, the toasts, the sounds and the collectibles
        // carry over.
        Close();
        std::filesystem::remove_all(root / "data");
        hats = std::make_shared<test::TestHats>("HatDatabase");
        skins = std::make_shared<test::TestSkins>("SkinDatabase");
        hats->SetSerializer(BinarySerializer(root / "data"));
        skins->SetSerializer(BinarySerializer(root / "data"));
        look = std::make_shared<FakeLook>();
        scope.reset();
    }
    void TearDown() override {
        // The scene goes before the scope that injected it, and both go before the base fixture.
        Close();
        scope.reset();
        UiTest::TearDown();
    }

    /// The hat catalogue: the empty hat, `standard` hats for sale (the first "Crown" at 150) and `collection` hats
    /// that wait for the poster.
    void Catalogue(int standard, int collection) {
        // Must run before Open, which initializes the shops over these catalogues, and only once
        // per Fresh, since a second call would add the same names again.
        Hat picture;
        picture.sprite.key = "art/hat";
        hats->Add("NoHat", 0);
        for (int i = 0; i < standard; ++i) {
            // Names count from 1 with the first replaced: three standard hats are "Crown", "Hat2"
            // and "Hat3".
            hats->Add(i == 0 ? "Crown" : "Hat" + std::to_string(i + 1), 150, picture);
        }
        // Set only after the first loop, because the same hat is reused as a pattern and the
        // standard hats must not be tied to a collection.
        picture.unlockCollectibleItem = "config/poster";
        for (int i = 0; i < collection; ++i) {
            hats->Add("Poster" + std::to_string(i + 1), 50, picture);
        }
        Skin face;
        face.neutral.key = "art/skin";
        skins->Add("Plain", 0, face);
        skins->Add("Rosy", 200, face);
    }

    void Close() {
        // Does nothing without a scene, so Fresh and TearDown may call it at any time. The frame
        // after the unload runs before the fixture gives up its own reference.
        if (scene) {
            engine->GetWorld().UnloadScene(scene);
            Frame();
            scene.reset();
        }
    }
    void ShowPage(int page) {
        // The page counts from 0 while the labels count from 1, so ShowPage(1) clicks the button
        // labelled 2. An index past the last button fails in at().
        HatPage()
            ->PageButtons()
            .at(static_cast<size_t>(page))
            ->Object()
            .GetComponent<eng::Button>()
            ->OnPointerClick({});
    }
    eng::Ref<ShopScreen> Open() {
        // The container is built only when there is none. Closing and opening again therefore
        // keeps the shops with everything bought so far, and Fresh is what forces a new one.
        if (!scope) {
            eng::ContainerBuilder builder(nullptr);
            builder.RegisterInstance(states).As<IAppStateService>();
            builder.RegisterInstance(sounds).As<ISoundService>();
            builder.RegisterInstance(toasts).As<IPopupMessageService>();
            builder.RegisterInstance(wallet).As<IMoneyService>();
            builder.RegisterInstance(ads).As<IAdvertisementService>();
            builder.RegisterInstance(collectibles).As<ICollectiblesService>();
            builder.RegisterInstance(settings).As<IGlobalSettings>();
            // The cast makes the container register the catalogue under the base type instead of
            // the test type.
            builder.RegisterInstance(std::static_pointer_cast<HatDatabase>(hats));
            builder.RegisterInstance(std::static_pointer_cast<SkinDatabase>(skins));
            builder.Register<HatsShop>().As<IHatsShop>();
            builder.Register<SkinsShop>().As<ISkinsShop>();
            // The look is the one fake here that takes dependencies of its own: the two shops
            // registered just above.
            builder.RegisterExisting(look).As<IPlayerViewService>();
            scope = builder.Build();
            // The shops must be ready before the screen, which builds its item buttons from them.
            // This runs once per scope and not on each opening.
            Finish(scope->Resolve<IHatsShop>()->InitializeAsync());
            Finish(scope->Resolve<ISkinsShop>()->InitializeAsync());
        }
        scene = Load(kShop);
        // The injection starts at the single root and so covers the whole scene. It has to come
        // before Initialize, which uses the injected services.
        scope->InjectHierarchy(*scene->Roots()[0]);
        auto screen = scene->Roots()[0]->GetComponent<ShopScreen>();
        Finish(screen->Initialize());
        Frame();
        return screen;
    }
    // The path is relative to the root and must exist, as the result is dereferenced unchecked.
    eng::GameObject& Object(const std::string& path) { return *scene->Roots()[0]->Find(path); }
    // Calls the click handler directly with a default event, so no pointer position or hit test is
    // involved.
    void Tap(const std::string& path) { Object(path).GetComponent<eng::Button>()->OnPointerClick({}); }
    std::string TextOf(const std::string& path) { return Object(path).GetComponent<eng::Text>()->GetText(); }
    // Looked up anew on each call, because Close and Open replace the scene and the presenter with
    // it.
    eng::Ref<HatsShopPresenter> HatPage() { return Object("Hats").GetComponent<HatsShopPresenter>(); }
    // Fails in at() for a name that has no button, such as "NoHat".
    eng::Ref<HatCustomizableButton> Item(const std::string& name) { return HatPage()->ProductButtons().at(name); }
    void TapItem(const std::string& name) { Item(name)->Object().GetComponent<eng::Button>()->OnPointerClick({}); }
    std::string Caption(const std::string& name) {
        return Item(name)->Object().Find("Caption")->GetComponent<eng::Text>()->GetText();
    }
    /// Which of the three looks the item's background shows.
    std::string Look(const std::string& name) {
        // Compares the sprite with the loaded assets, which relies on the content module returning
        // the same sprite for the same path. A background that matches none of the three gives
        // "none".
        auto shown = Item(name)->Object().Find("Background")->GetComponent<eng::UiImage>()->GetSprite();
        for (const char* kind : {"selected", "can-buy", "bought"}) {
            if (shown == engine->GetModule<eng::Content>().Load<eng::Sprite>(std::string("art/") + kind)) {
                return kind;
            }
        }
        return "none";
    }
    bool Highlighted(const std::string& name) {
        // Only full alpha counts. The template starts at 0, so an item that was never selected
        // reads as not highlighted.
        return Item(name)->Object().Find("Highlight")->GetComponent<eng::UiImage>()->GetColor().a == 1;
    }
    bool BuyEnabled(const std::string& tab = "Hats") {
        return Object(tab + "/Buy").GetComponent<eng::Button>()->IsInteractable();
    }
    /// The number of item buttons on each page.
    std::vector<size_t> PageSizes(const std::string& tab = "Hats") {
        std::vector<size_t> sizes;
        for (auto& page : Object(tab + "/Pages").Children()) {
            // The container also holds the "Empty" child, which is no page. Real pages carry the
            // name of the sheet template.
            if (page->Name() == "Sheet") {
                sizes.push_back(page->Children().size());
            }
        }
        return sizes;
    }

    std::shared_ptr<States> states = std::make_shared<States>();
    std::shared_ptr<test::RecordingSounds> sounds = std::make_shared<test::RecordingSounds>();
    std::shared_ptr<test::RecordingToasts> toasts = std::make_shared<test::RecordingToasts>();
    // 100 money and 7 coins: too little for the "Crown" at 150, but enough for a collection hat at
    // 50.
    std::shared_ptr<test::RecordingWallet> wallet = test::WalletWith(100, 7);
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<FakeCollectibles> collectibles = std::make_shared<FakeCollectibles>();
    std::shared_ptr<GlobalSettings> settings = std::make_shared<GlobalSettings>();
    std::shared_ptr<test::TestHats> hats = std::make_shared<test::TestHats>("HatDatabase");
    std::shared_ptr<test::TestSkins> skins = std::make_shared<test::TestSkins>("SkinDatabase");
    std::shared_ptr<FakeLook> look = std::make_shared<FakeLook>();
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<eng::Scene> scene;
};

TEST_F(ShopScreenTest, ItemsGoOnPagesOfSixAndCollectionsBeginAPageOfTheirOwn) {
    // One catalogue with the page sizes and page buttons expected from it.
    struct Case {
        int standard, collection;
        std::vector<size_t> pages;
        std::vector<std::string> buttons;  // the template of each page button, in page order
    };
    // 13 standard hats fill pages of 6, 6 and 1, and the 3 collection hats start a fourth page
    // although the third has room. With 12, the pages come out even and the collection follows
    // directly. With no collection hats an empty last page remains, but it gets no button, so
    // there are two sizes and one button.
    for (const Case& c : {Case{13, 3, {6, 6, 1, 3}, {"page", "page", "page", "poster"}},
                          Case{12, 2, {6, 6, 2}, {"page", "page", "poster"}}, Case{6, 0, {6, 0}, {"page"}}}) {
        SCOPED_TRACE(std::to_string(c.standard) + " + " + std::to_string(c.collection));
        // Each case needs new catalogues, or the hats of the previous one would still be there.
        Fresh();
        Catalogue(c.standard, c.collection);
        Open();
        EXPECT_EQ(PageSizes(), c.pages);
        const auto& buttons = HatPage()->PageButtons();
        ASSERT_EQ(buttons.size(), c.buttons.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->Object().Name(), c.buttons[i]);
            EXPECT_EQ(buttons[i]->Text(), std::to_string(i + 1));
            EXPECT_EQ(buttons[i]->Acttivated(), i == 0);
        }
        // The empty hat is part of the catalogue but gets no button, and the page sizes above do
        // not count it.
        EXPECT_FALSE(HatPage()->ProductButtons().contains("NoHat"));
    }
}

TEST_F(ShopScreenTest, PageButtonsShowTheirPage) {
    Catalogue(13, 3);
    Open();
    auto& pages = *Object("Hats/Pages").GetComponent<PageContainer>();
    EXPECT_EQ(pages.ActivePage(), 0);
    // Index 2 is the third page, the one with a single standard hat.
    auto third = HatPage()->PageButtons()[2];
    third->Object().GetComponent<eng::Button>()->OnPointerClick({});
    EXPECT_EQ(pages.ActivePage(), 2);
    // Exactly one page button may be active, so the first one must have been switched off.
    for (size_t i = 0; i < HatPage()->PageButtons().size(); ++i) {
        EXPECT_EQ(HatPage()->PageButtons()[i]->Acttivated(), i == 2);
    }
    EXPECT_FALSE(Item("Crown")->Object().GetComponent<eng::Button>()->IsInteractable()) << "page 1 is hidden";
}

TEST_F(ShopScreenTest, TryingOnAndBuyingWithMoney) {
    Catalogue(3, 0);
    Open();
    EXPECT_EQ(Caption("Crown"), "Crown");
    EXPECT_FALSE(Item("Crown")->Object().Find("Lock")->ActiveSelf());
    EXPECT_EQ(Look("Crown"), "can-buy");
    // With nothing worn, the buy button tells so and cannot be pressed.
    EXPECT_EQ(TextOf("Hats/Buy/Caption"), "No hat");
    EXPECT_FALSE(BuyEnabled());
    Frame();
    auto worn = [this] { return Object("Worn").GetComponent<eng::UiImage>()->GetSprite(); };
    auto& content = engine->GetModule<eng::Content>();
    EXPECT_EQ(worn(), content.Load<eng::Sprite>("art/bare")) << "no hat: the display's own picture";

    TapItem("Crown");  // tried on
    EXPECT_EQ(look->hat.Value(), "Crown");
    EXPECT_TRUE(Highlighted("Crown"));
    EXPECT_EQ(Look("Crown"), "selected");
    // The caption joins the translated word with the price of the hat being tried on.
    EXPECT_EQ(TextOf("Hats/Buy/Caption"), "Buy (150)");
    EXPECT_TRUE(BuyEnabled());
    // The worn picture follows the selection with a delay, so a short time is played before it is
    // compared.
    Play(0.1);
    EXPECT_EQ(worn(), content.Load<eng::Sprite>("art/hat"));

    TapItem("Hat2");  // the highlight moves
    EXPECT_FALSE(Highlighted("Crown"));
    EXPECT_EQ(Look("Crown"), "can-buy");
    // Back to the "Crown", because the buy button acts on the hat currently tried on.
    TapItem("Crown");

    Tap("Hats/Buy");  // 100 money is not enough
    EXPECT_EQ(toasts->shown.back(), std::pair(std::string("Not enough money"), PopupMessageType::Red));
    EXPECT_EQ(sounds->played.back(), SoundType::ClickButtonClip);
    // A refused purchase must leave no trace: the hat stays locked, the money is untouched and the
    // scene's listener is not called.
    EXPECT_FALSE(hats->IsUnlocked("Crown", 0));
    EXPECT_EQ(wallet->money.Value(), 100);
    EXPECT_EQ(scene->Roots()[0]->GetComponent<BuyListener>()->bought, 0);

    // 160 minus the price of 150 leaves the 10 checked below.
    wallet->money.SetValue(160);
    Tap("Hats/Buy");
    EXPECT_EQ(toasts->shown.back(), std::pair(std::string("It's yours!"), PopupMessageType::Green));
    EXPECT_EQ(sounds->played.back(), SoundType::CompletedPurchaseSound);
    EXPECT_TRUE(hats->IsUnlocked("Crown", 0));
    EXPECT_EQ(wallet->money.Value(), 10);
    EXPECT_EQ(scene->Roots()[0]->GetComponent<BuyListener>()->bought, 1);
    // Being worn takes precedence over being owned, so the "bought" look appears only once another
    // hat is selected.
    EXPECT_EQ(Look("Crown"), "selected");
    EXPECT_EQ(TextOf("Hats/Buy/Caption"), "Owned");
    EXPECT_FALSE(BuyEnabled());

    TapItem("Hat2");
    EXPECT_EQ(Look("Crown"), "bought");
    TapItem("Hat2");  // a second click takes the hat off
    EXPECT_EQ(look->hat.Value(), "NoHat");
    EXPECT_FALSE(Highlighted("Hat2"));
    EXPECT_EQ(Look("Hat2"), "can-buy");
    EXPECT_EQ(TextOf("Hats/Buy/Caption"), "No hat");
    EXPECT_FALSE(BuyEnabled());

    // A change of language translates the buy caption again, and only that.
    TapItem("Crown");
    ASSERT_TRUE(engine->GetModule<eng::Localization>().SetLanguage("ru"));
    // The caption was "Owned" in English, since this hat has been bought. The Russian file has no
    // name for the hat, so its unchanged caption also shows that item captions were not looked up
    // again.
    EXPECT_EQ(TextOf("Hats/Buy/Caption"), "Есть");
    EXPECT_EQ(Caption("Crown"), "Crown");
}

TEST_F(ShopScreenTest, CollectionItemsWaitForTheirCollection) {
    Catalogue(2, 1);
    // Written directly and before Open, so the first caption has to come from the stored count and
    // not from an event.
    collectibles->counts["poster"] = CollectibleInfoData("level", 2);
    Open();
    EXPECT_EQ(Caption("Poster1"), "2 / 5");
    EXPECT_EQ(Look("Poster1"), "can-buy");
    auto icon = [this] { return Item("Poster1")->Object().Find("Icon")->GetComponent<eng::UiImage>()->GetColor(); };
    // The icon is darkened to half while the item is held back and returns to full once the
    // collection is complete.
    EXPECT_FLOAT_EQ(icon().r, 0.5f);
    EXPECT_TRUE(Item("Poster1")->Object().Find("Lock")->ActiveSelf());
    // The two standard hats fill the first page alone, so the poster hat is on the second. Without
    // this switch the click would be ignored just because its page is hidden, and the check would
    // prove nothing.
    ShowPage(1);
    TapItem("Poster1");
    EXPECT_EQ(look->hat.Value(), "NoHat") << "held back: clicks do nothing";

    auto poster = engine->GetModule<eng::Content>().Load<CollectibleItemInfo>("config/poster");
    // 2 already held and 1 more give 3; the next 2 reach the maximum of 5 and release the hat.
    collectibles->AddCollectible(*poster, "level", 1, false);
    EXPECT_EQ(Caption("Poster1"), "3 / 5");
    collectibles->AddCollectible(*poster, "level", 2, false);
    EXPECT_EQ(Caption("Poster1"), "hat_Poster1");
    EXPECT_FLOAT_EQ(icon().r, 1);
    EXPECT_FALSE(Item("Poster1")->Object().Find("Lock")->ActiveSelf());
    TapItem("Poster1");
    EXPECT_EQ(look->hat.Value(), "Poster1");
    EXPECT_EQ(TextOf("Hats/Buy/Caption"), "Buy (50)");
    // A complete collection only puts the hat on sale. It still costs 50, which leaves 50 of the
    // 100 money.
    Tap("Hats/Buy");
    EXPECT_TRUE(hats->IsUnlocked("Poster1", 0));
    EXPECT_EQ(wallet->money.Value(), 50);
}

TEST_F(ShopScreenTest, ADevelopmentBuildHoldsNothingBackAndGivesItemsFree) {
    // Set before Open, so the screen is built with it. No posters are collected in this test, and
    // yet the item is not held back.
    settings->SetDevBuild(true);
    Catalogue(1, 1);
    Open();
    EXPECT_EQ(Caption("Poster1"), "hat_Poster1");
    ShowPage(1);
    TapItem("Poster1");
    EXPECT_EQ(look->hat.Value(), "Poster1");
    Tap("Hats/Buy");
    EXPECT_TRUE(hats->IsUnlocked("Poster1", 0));
    // The hat is handed over without payment, and also without the toast and the sound of a
    // purchase.
    EXPECT_EQ(wallet->money.Value(), 100);
    EXPECT_TRUE(toasts->shown.empty());
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_EQ(Look("Poster1"), "selected");
    EXPECT_EQ(TextOf("Hats/Buy/Caption"), "Owned");
}

TEST_F(ShopScreenTest, TabsSwitchThePagesAndTheBackButtonGoesHome) {
    Catalogue(2, 0);
    Open();
    auto group = [this](const std::string& name) { return Object(name).GetComponent<eng::CanvasGroup>(); };
    EXPECT_EQ(PageSizes("Skins"), (std::vector<size_t>{2, 0}));  // an empty page waits for collection skins
    EXPECT_EQ(TextOf("Skins/Buy/Caption"), "Owned");             // the skin worn, owned from the start
    Tap("SkinsTab");
    EXPECT_EQ(group("Skins")->Alpha(), 1);
    // A tab is switched by three properties together. Alpha alone would leave an invisible tab
    // that still takes clicks.
    EXPECT_TRUE(group("Skins")->Interactable() && group("Skins")->BlocksRaycasts());
    EXPECT_EQ(group("Hats")->Alpha(), 0);
    EXPECT_FALSE(group("Hats")->Interactable() || group("Hats")->BlocksRaycasts());
    Tap("HatsTab");
    Tap("HatsTab");  // already shown: only the click
    EXPECT_EQ(group("Hats")->Alpha(), 1);
    EXPECT_TRUE(group("Hats")->Interactable() && group("Hats")->BlocksRaycasts());
    EXPECT_EQ(group("Skins")->Alpha(), 0);
    // Three taps, three clicks: the tab that was already shown still makes its sound. This is
    // checked before the back button is pressed, so that tap is not counted.
    EXPECT_EQ(sounds->played, std::vector<SoundType>(3, SoundType::ClickButtonClip));

    Tap("Back");
    // The cast gives null if the machine is in another state or in none, and the assertion stops
    // the test before the pointer is used.
    auto* menu = dynamic_cast<AppStateMenu*>(states->machine.CurrentState());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->TargetScreen(), std::type_index(typeid(IHomeScreen)));
    EXPECT_FALSE(menu->Instantly());
}

TEST_F(ShopScreenTest, AWatchedVideoPays25AndAnythingElseNothing) {
    Catalogue(1, 0);
    Open();
    EXPECT_EQ(TextOf("Money"), "100");
    EXPECT_EQ(TextOf("Coins"), "7");
    Tap("FreeMoney");
    // 100 and the reward of 25 make 125. The tag sent with the request ends in the same amount,
    // and coins are not affected.
    EXPECT_EQ(wallet->money.Value(), 125);
    EXPECT_EQ(TextOf("Money"), "125");
    EXPECT_EQ(wallet->coins.Value(), 7);
    EXPECT_EQ(ads->tags, std::vector<std::string>{"shopFreeMoney_25"});
    for (auto answer : {AdvertisementStatus::NotLoaded, AdvertisementStatus::Failed}) {
        ads->answer = answer;
        // Cleared on each round, so the comparison with the whole list proves that one failed
        // video causes exactly one toast.
        toasts->shown.clear();
        Tap("FreeMoney");
        EXPECT_EQ(wallet->money.Value(), 125);
        EXPECT_EQ(toasts->shown, (std::vector{std::pair(std::string("No video right now"), PopupMessageType::Red)}));
    }
}

TEST_F(ShopScreenTest, ComingBackRebuildsFromTheShopsAndLeavingReleasesTheIcons) {
    Catalogue(2, 0);
    auto screen = Open();
    // Weak pointers watch the icons without keeping them alive, so they expire as soon as the
    // screen has let go of its own.
    std::weak_ptr<eng::Sprite> icon = HatPage()->Icons().at("Crown");
    std::weak_ptr<eng::Sprite> face = Object("Skins").GetComponent<SkinsShopPresenter>()->Icons().at("Rosy");
    wallet->money.SetValue(500);
    TapItem("Crown");
    Tap("Hats/Buy");
    TapItem("Hat2");
    Close();
    // Checked before the screen is opened again, since opening would load the same pictures anew.
    EXPECT_TRUE(icon.expired());
    EXPECT_TRUE(face.expired());

    // The skin changes hands while no screen exists to hear of it, so the reopened page has to ask
    // the shop.
    scope->Resolve<ISkinsShop>()->TryTakeFreeItem("Rosy", true);  // meanwhile, elsewhere
    Open();
    EXPECT_EQ(Look("Crown"), "bought");
    // "Hat2" was only tried on and never bought. The selection lives in the look, which outlasts
    // the screen.
    EXPECT_EQ(Look("Hat2"), "selected");
    auto skinPage = Object("Skins").GetComponent<SkinsShopPresenter>();
    // "Rosy" is owned but not worn, as the selected skin is still "Plain", so it shows the bought
    // look and not the selected one.
    EXPECT_EQ(
        skinPage->ProductButtons().at("Rosy")->Object().Find("Background")->GetComponent<eng::UiImage>()->GetSprite(),
        engine->GetModule<eng::Content>().Load<eng::Sprite>("art/bought"));
}

}  // namespace
}  // namespace lv

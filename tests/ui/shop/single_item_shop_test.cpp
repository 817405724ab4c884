/*
 * Drives a single-item shop page inside a loaded scene, using a subclass that answers the page's
 * questions from plain members instead of from services. `Open` loads the scene, puts the owned
 * items and the money in place and runs one frame so that the page starts; a test then taps
 * buttons or calls the page and reads back both widgets and counters. Selection runs in a loop:
 * the page calls `SelectItem`, the subclass stores the name and calls the page's own callback, and
 * the highlights follow from that. Prices grow with the number of owned items: 200 with one, 600
 * with two.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "meta/look/look_items.h"
#include "ui/screens/shop/single_item_shop_ui.h"
#include "ui/ui_fixture.h"

namespace lv {
namespace {

/// Outlives the page, which is gone when it is read.
int unsubscribedWithTheSameCallback = 0;

/// A page over four named hats, with the owned set, the selection and the money in memory, counting its calls.
class TestHatPage final : public SingleItemShopUI<Hat> {
public:
    // The order matters to the tests, which reach Beret as `items[1]` and Cap as `items[2]`.
    TestHatPage() {
        for (const char* name : {"Crown", "Beret", "Cap", "Halo"}) {
            Entry entry;
            entry._name = name;
            items.push_back(entry);
        }
    }

    std::vector<Entry> items;
    std::set<std::string> owned{"Crown"};
    std::string selected = "Crown";
    float money = 0;
    int bought = 0, lockedClicks = 0, notEnough = 0, subscribed = 0;
    // Points at the callback object the page handed over, not at a copy, so that unsubscribing can
    // be checked by address. Null while nobody listens.
    const SelectionCallback* listener = nullptr;

    // Stores the name before telling the listener, so a callback that asks `GetSelectedItem`
    // already sees the new selection.
    void Select(const std::string& name) {
        selected = name;
        if (listener != nullptr) {
            (*listener)(name);
        }
    }

protected:
    const std::vector<Entry>& GetShopItems() override { return items; }
    void SubscribeToSelectionUpdate(const SelectionCallback& callback) override {
        ++subscribed;
        listener = &callback;
    }
    void UnsubscribeFromelectionUpdate(const SelectionCallback& callback) override {
        // Counts only when the page gives back the very object it subscribed with; an equal copy
        // has another address and adds 0. The comparison has to come before `listener` is cleared.
        unsubscribedWithTheSameCallback += listener == &callback ? 1 : 0;
        listener = nullptr;
    }
    bool IsUnlocked(const std::string& name) override { return owned.contains(name); }
    void SelectItem(const std::string& name) override { Select(name); }
    std::string GetSelectedItem() override { return selected; }
    void UnlockItem(const std::string& name) override { owned.insert(name); }
    void OnItemBought() override { ++bought; }
    void OnLockedItemClicked() override { ++lockedClicks; }
    void OnNotEnoughMoney() override { ++notEnough; }
    float GetCurrentMoney() override { return money; }
    void SetCurrentMoney(float value) override { money = value; }
};

class SingleItemShopTest : public test::UiTest {
protected:
    void RegisterComponents(eng::ComponentRegistry& registry) override {
        // The name must match the "type" in the scene text of `Open`, or the loader could not find
        // the page's component.
        registry.Register<TestHatPage>("TestHatPage");
    }
    void SetUp() override {
        UiTest::SetUp();
        // The template for one item button. The children's names are what "image", "text" and
        // "highlight" refer to, and what the helpers below look up.
        Write("templates/item.json", R"({"name": "Item", "components": [{"type": "RectTransform"},
            {"type": "CustomizableButton", "image": "Icon", "text": "Caption", "button": "Item",
             "highlight": "Highlight"}, {"type": "Image"}, {"type": "Button"}], "children": [
            {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Highlight", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
        Start();
    }
    /// The page with `owned` owned and `money` in the wallet, started.
    eng::Ref<TestHatPage> Open(std::set<std::string> owned, float money,
                               const std::function<void(TestHatPage&)>& prepare = nullptr) {
        // The scene is kept in a member because `Find` starts from its first root. Opening again
        // replaces it, so a test that opens several pages destroys the old root first.
        scene = Load(R"({"objects": [{"name": "Page", "components": [{"type": "Canvas"},
            {"type": "TestHatPage", "itemsPanel": "Items", "itemButtonPrefab": "templates/item",
             "buyRandomButton": "BuyRandom", "priceText": "Price"}], "children": [
            {"name": "Items", "components": [{"type": "RectTransform"}, {"type": "VerticalLayoutGroup"}]},
            {"name": "BuyRandom", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
             "children": [{"name": "Price", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})");
        auto page = scene->Roots()[0]->GetComponent<TestHatPage>();
        // Loading has created the page but not started it, so the owned set, the money and the
        // changes made by `prepare` are in place before the page first reads them.
        page->owned = std::move(owned);
        page->money = money;
        if (prepare) {
            prepare(*page);
        }
        Frame();  // starts it
        return page;
    }
    // Walks down one path segment at a time from the page's root. For "BuyRandom/Price" the slash
    // is at 9, so the first step is "BuyRandom" and the next starts at 10 and takes the rest. An
    // empty path gives the root itself. The objects named must exist, since the result is
    // dereferenced.
    eng::GameObject& Find(const std::string& path) {
        eng::GameObject* object = scene->Roots()[0].get();
        for (size_t from = 0; from < path.size();) {
            size_t slash = path.find('/', from);
            object = object->Find(path.substr(from, slash == std::string::npos ? slash : slash - from));
            from = slash == std::string::npos ? path.size() : slash + 1;
        }
        return *object;
    }
    std::string Price() { return Find("BuyRandom/Price").GetComponent<eng::Text>()->GetText(); }
    // Calls the button's click handler directly, so neither screen position nor layout plays a
    // part.
    void Tap(const std::string& path) { Find(path).GetComponent<eng::Button>()->OnPointerClick({}); }
    // The highlight shows through its alpha: 1 on the selected item, 0 on the others.
    float HighlightOf(const std::string& item) {
        return Find("Items/" + item + "/Highlight").GetComponent<eng::UiImage>()->GetColor().a;
    }
    // Looks at the red channel alone: below 1 means that the icon has been tinted darker, as items
    // not owned are.
    bool Faded(const std::string& item) {
        return Find("Items/" + item + "/Icon").GetComponent<eng::UiImage>()->GetColor().r < 1;
    }

    std::shared_ptr<eng::Scene> scene;
};

TEST_F(SingleItemShopTest, ItemButtonsShowOwnershipAndSelectionAndOnlyOwnedItemsSelect) {
    auto icon = eng::Sprite::FromImage(engine->GetModule<eng::Display>(), eng::Image(4, 4), {});
    // Beret gets a loaded icon and Cap only a key, so that both the shown sprite and the missing
    // one are covered.
    auto page = Open({"Crown", "Cap"}, 0, [&](TestHatPage& p) {
        p.items[1]._icon.key = "art/beret";
        p.items[1]._icon.loaded = icon;
        p.items[2]._icon.key = "art/cap";  // named but not loaded
    });
    ASSERT_EQ(page->ItemsButtons().size(), 4U);
    EXPECT_EQ(Find("Items/Beret/Caption").GetComponent<eng::Text>()->GetText(), "Beret");
    EXPECT_EQ(Find("Items/Beret/Icon").GetComponent<eng::UiImage>()->GetSprite(), icon);
    EXPECT_FALSE(Find("Items/Cap/Icon").GetComponent<eng::UiImage>()->GetSprite());
    EXPECT_EQ(page->subscribed, 1);
    EXPECT_FLOAT_EQ(HighlightOf("Crown"), 1);
    EXPECT_FLOAT_EQ(HighlightOf("Cap"), 0);
    EXPECT_FALSE(Faded("Cap"));
    EXPECT_TRUE(Faded("Beret"));

    Tap("Items/Beret");  // not owned
    EXPECT_EQ(page->lockedClicks, 1);
    EXPECT_EQ(page->selected, "Crown");
    Tap("Items/Cap");
    EXPECT_EQ(page->selected, "Cap");
    EXPECT_FLOAT_EQ(HighlightOf("Cap"), 1);
    EXPECT_FLOAT_EQ(HighlightOf("Crown"), 0);

    unsubscribedWithTheSameCallback = 0;
    // The page unsubscribes as it is destroyed; the frame lets the destruction run before the
    // counter is read.
    engine->GetWorld().Destroy(*scene->Roots()[0]);
    Frame();
    EXPECT_EQ(unsubscribedWithTheSameCallback, 1);
}

TEST_F(SingleItemShopTest, BuyingARandomItemTakesTheGrowingPriceOrSaysTheMoneyIsShort) {
    // One owned item makes the price 200, so 799 leaves 599, which is one less than the next price
    // of 600.
    auto page = Open({"Crown"}, 799);
    EXPECT_EQ(Price(), "Buy random(200)");
    Tap("BuyRandom");
    EXPECT_EQ(page->owned.size(), 2U);
    EXPECT_NE(page->selected, "Crown");
    EXPECT_TRUE(page->owned.contains(page->selected));  // the new one is selected
    EXPECT_FLOAT_EQ(HighlightOf(page->selected), 1);
    EXPECT_FLOAT_EQ(page->money, 599);
    EXPECT_EQ(page->bought, 1);
    EXPECT_EQ(Price(), "Buy random(600)");

    page->money = 599;  // one short
    // Copies taken before the tap, so that a refused purchase can be shown to leave the owned set
    // and the selection alone.
    auto owned = page->owned;
    auto selected = page->selected;
    Tap("BuyRandom");
    EXPECT_EQ(page->notEnough, 1);
    EXPECT_EQ(page->owned, owned);
    EXPECT_EQ(page->selected, selected);
    EXPECT_FLOAT_EQ(page->money, 599);
    EXPECT_EQ(page->bought, 1);
    EXPECT_EQ(Price(), "Buy random(600)");
}

TEST_F(SingleItemShopTest, WithEverythingOwnedTheButtonGoesGreyAndDoesNothing) {
    auto page = Open({"Crown", "Beret", "Cap", "Halo"}, 10000);
    EXPECT_EQ(Price(), "All unlocked");
    auto& button = Find("BuyRandom");
    EXPECT_FALSE(button.GetComponent<eng::Button>()->IsInteractable());
    EXPECT_FLOAT_EQ(button.GetComponent<eng::UiImage>()->GetColor().r, 0.5F);
    // Calls the page directly because the button is not interactable, so the page's own guard is
    // what gets tested. Neither counter ever goes down, so a sum of 0 means that both are 0.
    page->BuyRandom();
    EXPECT_FLOAT_EQ(page->money, 10000);
    EXPECT_EQ(page->bought + page->notEnough, 0);
}

TEST_F(SingleItemShopTest, WithNothingOwnedTheFirstItemIsFreeAndNeverPaysThePlayer) {
    // The price formula alone would give 200 - 400 = -200, which a purchase would add to the wallet.
    auto page = Open({}, 0);
    EXPECT_EQ(Price(), "Buy random(0)");
    // A price of 0 with 0 in the wallet still buys: having exactly the price is enough.
    Tap("BuyRandom");
    EXPECT_EQ(page->owned.size(), 1U);
    EXPECT_FLOAT_EQ(page->money, 0);
    EXPECT_EQ(Price(), "Buy random(200)");
}

TEST_F(SingleItemShopTest, RandomPicksReachEveryItemNotOwned) {
    std::set<std::string> picked;
    // Stops once three names were seen. If picks are even and independent, the chance that 40 runs
    // miss one of three is about 3 * (2/3)^40, below one in a million. A failed purchase would
    // leave "Crown" selected and so break the comparison below.
    for (int run = 0; run < 40 && picked.size() < 3; ++run) {
        auto page = Open({"Crown"}, 200);
        Tap("BuyRandom");
        picked.insert(page->selected);
        engine->GetWorld().Destroy(*scene->Roots()[0]);
        Frame();
    }
    EXPECT_EQ(picked, (std::set<std::string>{"Beret", "Cap", "Halo"}));
}

}  // namespace
}  // namespace lv

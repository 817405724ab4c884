/*
 * Lets tests fill a catalogue in code, on top of a real database class whose entry list and save
 * name it sets directly.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "meta/items/scriptable_database.h"

namespace lv::test {

/// A catalogue written by the test: entries with one variant each unless told otherwise.
template <class Base, class Item>
class TestCatalogue final : public Base {
public:
    explicit TestCatalogue(std::string saveFilename) { this->_saveFilename = std::move(saveFilename); }

    // Copies the item into separate variants that share one price, which overrides the item's own.
    // The result is variant 0 itself, not a copy.
    std::shared_ptr<Item> Add(std::string name, int price, Item item = {}, int variants = 1) {
        typename Base::DatabaseEntry entry;
        entry._name = std::move(name);
        for (int i = 0; i < variants; ++i) {
            auto variant = std::make_shared<Item>(item);
            variant->price = price;
            entry._variants.push_back(std::move(variant));
        }
        // Fetched before the entry is moved away.
        auto first = entry.GetVariant(0);
        this->_items.push_back(std::move(entry));
        return first;
    }
};

using TestHats = TestCatalogue<HatDatabase, Hat>;
using TestSkins = TestCatalogue<SkinDatabase, Skin>;

}  // namespace lv::test

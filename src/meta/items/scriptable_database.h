#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/saves/binary_serializer.h"
#include "core/saves/load_or_fresh.h"
#include "core/saves/save_service.h"
#include "engine/core/errors.h"
#include "engine/scene/fields.h"
#include "meta/look/look_items.h"

namespace eng {

/// A catalogue variant is authored as its record; the catalogue shares it with whoever shows it.
template <class T>
    requires std::is_same_v<T, lv::Hat> || std::is_same_v<T, lv::Skin>
struct FieldTraits<std::shared_ptr<T>> {
    static void Visit(Fields& fields, std::string_view name, std::shared_ptr<T>& value) {
        if (value == nullptr) {
            value = std::make_shared<T>();
        }
        fields.Add(name, *value);
    }
};

}  // namespace eng

namespace lv {

/// An authored catalogue of items by name, each with its variants of record `T`, and the list of what the player
/// owns in a save file of its own. Names are compared exactly. The list is read on first use.
template <class T>
class ScriptableDatabase {
public:
    class DatabaseEntry {
    public:
        void Describe(eng::Fields& fields) {
            fields.Add("name", _name);
            fields.Add("icon", _icon);
            fields.Add("variants", _variants);
        }
        [[nodiscard]] const std::string& Name() const { return _name; }
        [[nodiscard]] const PictureRef& Icon() const { return _icon; }
        /// The variant at `index`, or null past the last one.
        [[nodiscard]] std::shared_ptr<T> GetVariant(size_t index) const {
            return index < _variants.size() ? _variants[index] : nullptr;
        }

        std::string _name;
        PictureRef _icon;
        std::vector<std::shared_ptr<T>> _variants;
    };

    /// What the player owns of one entry: its variant numbers, each once, in the order they were unlocked.
    struct UnlockEntry {
        static constexpr std::string_view kSaveName = "ScriptableDatabase.UnlockEntry";
        void Describe(auto& members) {
            members.Add("Name", Name);
            members.Add("BoughtVariants", BoughtVariants);
        }
        [[nodiscard]] bool IsUnlocked(int variant) const {
            return std::find(BoughtVariants.begin(), BoughtVariants.end(), variant) != BoughtVariants.end();
        }
        void Unlock(int variant) {
            if (!IsUnlocked(variant)) {
                BoughtVariants.push_back(variant);
            }
        }
        bool operator==(const UnlockEntry&) const = default;

        std::string Name;
        std::vector<int32_t> BoughtVariants;
    };
    using UnlockList = std::vector<UnlockEntry>;

    virtual ~ScriptableDatabase() = default;

    void Describe(eng::Fields& fields) {
        fields.Add("saveFilename", _saveFilename);
        fields.Add("items", _items);
        _itemsDictionary.reset();
    }

    [[nodiscard]] const std::string& SaveFilename() const { return _saveFilename; }
    [[nodiscard]] const std::vector<DatabaseEntry>& Items() const { return _items; }

    /// Where the unlock list is kept without a save service: the serializer over the save folder.
    void SetSerializer(BinarySerializer serializer) { _serializer.emplace(std::move(serializer)); }
    /// Keeps the unlock list through `saveService` instead; the same file in the same folder and format.
    void SetCustomSaveService(std::shared_ptr<ISaveService> saveService) { _saveService = std::move(saveService); }

    /// The entry of that name, or null.
    [[nodiscard]] const DatabaseEntry* GetEntry(const std::string& name) {
        auto& index = ItemsDictionary();
        auto found = index.find(name);
        return found == index.end() ? nullptr : &_items[found->second];
    }
    /// The variant of the named entry, or null; does not read the unlock list.
    [[nodiscard]] std::shared_ptr<T> GetItem(const std::string& name, int variant) {
        const auto* entry = GetEntry(name);
        return entry == nullptr || variant < 0 ? nullptr : entry->GetVariant(static_cast<size_t>(variant));
    }
    /// Whether the unlock list holds the variant; the catalogue itself is not asked.
    [[nodiscard]] bool IsUnlocked(const std::string& name, int variant) {
        LoadIfNeeded();
        auto& index = UnlockedItemsDictionary();
        auto found = index.find(name);
        return found != index.end() && (*_unlockedItems)[found->second].IsUnlocked(variant);
    }
    /// Adds the variant to the unlock list, saving the list when asked; false, writing nothing, for a name or
    /// variant the catalogue lacks. True also when the variant was owned already.
    bool Unlock(const std::string& name, int variant, bool saveResult) {
        LoadIfNeeded();
        if (GetItem(name, variant) == nullptr) {
            return false;
        }
        (void)UnlockedItemsDictionary();
        auto& index = *_unlockedItemsDictionary;
        if (auto found = index.find(name); found != index.end()) {
            (*_unlockedItems)[found->second].Unlock(variant);
        } else {
            _unlockedItems->push_back(UnlockEntry{name, {variant}});
            index.emplace(name, _unlockedItems->size() - 1);
        }
        if (saveResult) {
            Save();
        }
        return true;
    }

    void LoadIfNeeded() {
        if (!_unlockedItems) {
            Load();
        }
    }
    /// Reads the unlock list from its file; empty when there is none. A damaged file is set aside and counts as
    /// empty.
    void Load() {
        if (_saveService) {
            _unlockedItems = LoadOrFresh<UnlockList>(*_saveService, _saveFilename);
        } else {
            _unlockedItems = LoadOrFresh<UnlockList>(Serializer(), _saveFilename);
        }
        _unlockedItemsDictionary.reset();
    }
    void Save() {
        LoadIfNeeded();
        if (_saveService) {
            _saveService->Save(*_unlockedItems, _saveFilename);
        } else {
            Serializer().Save(*_unlockedItems, _saveFilename);
        }
    }
    /// Forgets the unlock list and both indexes; the next use reads the file again.
    void Reinitialize() {
        _unlockedItems.reset();
        _itemsDictionary.reset();
        _unlockedItemsDictionary.reset();
    }

    /// Entry index by name, built on first use. A repeated name raises.
    const std::map<std::string, size_t>& ItemsDictionary() {
        if (!_itemsDictionary) {
            _itemsDictionary = BuildIndex(_items, [](const DatabaseEntry& entry) { return entry.Name(); });
        }
        return *_itemsDictionary;
    }
    /// Unlock-list index by name, built on first use. A repeated name raises.
    const std::map<std::string, size_t>& UnlockedItemsDictionary() {
        LoadIfNeeded();
        if (!_unlockedItemsDictionary) {
            _unlockedItemsDictionary = BuildIndex(*_unlockedItems, [](const UnlockEntry& entry) { return entry.Name; });
        }
        return *_unlockedItemsDictionary;
    }

protected:
    std::string _saveFilename;
    std::vector<DatabaseEntry> _items;

private:
    template <class E, class Name>
    static std::map<std::string, size_t> BuildIndex(const std::vector<E>& list, Name name) {
        std::map<std::string, size_t> index;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!index.emplace(name(list[i]), i).second) {
                throw eng::Error("Item " + name(list[i]) + " is listed twice");
            }
        }
        return index;
    }
    BinarySerializer& Serializer() {
        if (!_serializer) {
            throw eng::Error("Not initialized");
        }
        return *_serializer;
    }

    std::optional<UnlockList> _unlockedItems;
    std::optional<std::map<std::string, size_t>> _itemsDictionary;
    std::optional<std::map<std::string, size_t>> _unlockedItemsDictionary;
    std::shared_ptr<ISaveService> _saveService;
    std::optional<BinarySerializer> _serializer;
};

/// The hats.
class HatDatabase : public ScriptableDatabase<Hat> {};
/// The skins.
class SkinDatabase : public ScriptableDatabase<Skin> {};

}  // namespace lv

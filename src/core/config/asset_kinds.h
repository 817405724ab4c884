#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/settings.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/reactive/callback_list.h"

namespace lv {

/// A build's developer flag and variant, readable and writable.
class AppConfig {
public:
    void Describe(eng::Fields& fields) {
        fields.Add("developerBuild", DeveloperBuild);
        fields.Add("buildType", Type);
    }
    bool DeveloperBuild = false;
    lv::BuildType Type = lv::BuildType::Global;
};

template <class T>
class ITaggedObject {
public:
    virtual ~ITaggedObject() = default;
    [[nodiscard]] virtual const std::string& Tag() const = 0;
    [[nodiscard]] virtual const T& Value() const = 0;
};

/// Values by string tag, falling back to the database it inherits from. The table is built on first use; a tag given
/// twice is an error.
template <class T>
class TagDatabase {
public:
    virtual ~TagDatabase() = default;
    [[nodiscard]] virtual std::shared_ptr<TagDatabase> InheritFrom() const { return nullptr; }
    [[nodiscard]] virtual std::vector<const ITaggedObject<T>*> GetAllValues() const = 0;

    void ReinitializeDictionary() {
        _dictionary.emplace();
        for (const auto* entry : GetAllValues()) {
            if (!_dictionary->emplace(entry->Tag(), entry->Value()).second) {
                throw eng::Error("Tag " + entry->Tag() + " is given twice");
            }
        }
    }
    bool TryGetValue(const std::string& label, T& result) {
        if (!_dictionary) {
            ReinitializeDictionary();
        }
        if (auto found = _dictionary->find(label); found != _dictionary->end()) {
            result = found->second;
            return true;
        }
        auto parent = InheritFrom();
        return parent != nullptr && parent->TryGetValue(label, result);
    }

    /// The database in force for `T`; setting it builds the parent's table and then its own.
    static std::shared_ptr<TagDatabase> CurrentInstance() { return Current().lock(); }
    static void SetCurrentInstance(const std::shared_ptr<TagDatabase>& database) {
        Current() = database;
        if (database != nullptr) {
            if (auto parent = database->InheritFrom()) {
                parent->ReinitializeDictionary();
            }
            database->ReinitializeDictionary();
        }
    }
    /// Raised by nothing in the game.
    eng::CallbackList<> OnDatabaseChanged;

private:
    static std::weak_ptr<TagDatabase>& Current() {
        static std::weak_ptr<TagDatabase> current;  // not owning: the database lives with whoever set it
        return current;
    }
    std::optional<std::map<std::string, T>> _dictionary;
};

/// Assets of some kind listed against a type value; `GetMusic` picks the first entry of the type asked for.
template <class TType, class TAsset>
class AAssetCollection {
public:
    struct Entry {
        TType _assetType{};
        TAsset _asset{};
        void Describe(eng::Fields& fields) {
            fields.Add("assetType", _assetType);
            fields.Add("asset", _asset);
        }
    };
    virtual ~AAssetCollection() = default;
    void Describe(eng::Fields& fields) { fields.Add("entries", _entries); }

    /// The first entry's asset, with a warning, when no entry has the type; empty when there are no entries.
    [[nodiscard]] TAsset GetMusic(TType assetType) const {
        for (auto& entry : _entries) {
            if (entry._assetType == assetType) {
                return entry._asset;
            }
        }
        eng::LogWarning("Can't find asset of type {}", static_cast<int>(assetType));
        return _entries.empty() ? TAsset{} : _entries.front()._asset;
    }
    std::vector<Entry> _entries;
};

}  // namespace lv

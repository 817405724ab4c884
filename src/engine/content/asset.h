#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/scene/fields.h"

namespace eng {

/// An authored asset field: loaded with the scene that names it, shared with every other holder of the same key,
/// and released when the last holder goes.
template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::shared_ptr<T> asset, std::string key) : _asset(std::move(asset)), _key(std::move(key)) {}

    [[nodiscard]] const std::shared_ptr<T>& Get() const { return _asset; }
    [[nodiscard]] const std::string& Key() const { return _key; }
    T* operator->() const { return _asset.get(); }
    T& operator*() const { return *_asset; }
    explicit operator bool() const { return _asset != nullptr; }
    void Reset() {
        _asset.reset();
        _key.clear();
    }

private:
    std::shared_ptr<T> _asset;
    std::string _key;
};

template <class T>
struct FieldTraits<Asset<T>> {
    static void Visit(Fields& fields, std::string_view name, Asset<T>& asset) {
        fields.Asset(name, AssetSlot{typeid(T), [&asset](std::shared_ptr<void> loaded, const std::string& key) {
                                         asset = Asset<T>(std::static_pointer_cast<T>(std::move(loaded)), key);
                                     }});
    }
};

/// A reference to content loaded later (a scene, a template, a video): only its key, checked when the scene that
/// names it loads.
struct ContentRef {
    std::string key;
    [[nodiscard]] bool IsSet() const { return !key.empty(); }
    bool operator==(const ContentRef&) const = default;
};

template <>
struct FieldTraits<ContentRef> {
    static void Visit(Fields& fields, std::string_view name, ContentRef& ref) { fields.ContentKey(name, ref.key); }
};

}  // namespace eng

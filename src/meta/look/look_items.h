#pragma once

#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/content/content.h"
#include "engine/render/sprite.h"
#include "engine/scene/fields.h"

namespace lv {

/// A picture of a catalogue item: its content key, and the sprite once it was loaded. A reference without a key
/// means the item has no such picture.
struct PictureRef {
    std::string key;
    std::shared_ptr<eng::Sprite> loaded;

    [[nodiscard]] bool IsValid() const { return !key.empty(); }
    /// Loads the picture when it has a key and is not loaded yet.
    eng::Task<> LoadAsync(eng::Content& content) {
        if (IsValid() && loaded == nullptr) {
            loaded = co_await content.LoadAsync<eng::Sprite>(key);
        }
    }
    void Release() { loaded.reset(); }
};

/// A hat of the catalogue: the hat itself and the optional cloak, leg and tail pieces, its price in money and the
/// collectible (a content key) whose collection brings it to the shop; no key for the standard hats.
struct Hat {
    PictureRef sprite;
    PictureRef leg;
    PictureRef cloak;
    PictureRef tail;
    int price = 0;
    std::string unlockCollectibleItem;

    void Describe(eng::Fields& fields) {
        fields.Add("sprite", sprite);
        fields.Add("leg", leg);
        fields.Add("cloak", cloak);
        fields.Add("tail", tail);
        fields.Add("price", price);
        fields.ContentKey("unlockCollectibleItem", unlockCollectibleItem);
    }
    [[nodiscard]] int Price() const { return price; }
    /// Every picture, in loading order.
    template <class F>
    void ForEachPicture(F&& visit) {
        for (PictureRef* picture : {&sprite, &cloak, &tail, &leg}) {
            visit(*picture);
        }
    }
};

/// A skin of the catalogue: the cat's faces, its price in money and the collectible that brings it to the shop.
struct Skin {
    PictureRef neutral;
    PictureRef sad;
    PictureRef sleeping;
    PictureRef happy;
    PictureRef cheeks;
    /// The frightened-pose group; `frightened` is also the young sad face.
    PictureRef frightened;
    PictureRef frightenedFace;
    PictureRef frightenedEyes;
    PictureRef frightenedHit;
    int price = 0;
    std::string unlockCollectibleItem;

    void Describe(eng::Fields& fields) {
        fields.Add("neutral", neutral);
        fields.Add("sad", sad);
        fields.Add("sleeping", sleeping);
        fields.Add("happy", happy);
        fields.Add("cheeks", cheeks);
        fields.Add("frightened", frightened);
        fields.Add("frightenedFace", frightenedFace);
        fields.Add("frightenedEyes", frightenedEyes);
        fields.Add("frightenedHit", frightenedHit);
        fields.Add("price", price);
        fields.ContentKey("unlockCollectibleItem", unlockCollectibleItem);
    }
    [[nodiscard]] int Price() const { return price; }
    /// Every picture, in loading order.
    template <class F>
    void ForEachPicture(F&& visit) {
        for (PictureRef* picture : {&neutral, &sad, &sleeping, &happy, &frightened, &frightenedFace, &frightenedEyes,
                                    &frightenedHit, &cheeks}) {
            visit(*picture);
        }
    }
};

}  // namespace lv

namespace eng {

/// A picture reference is authored as its content key.
template <>
struct FieldTraits<lv::PictureRef> {
    static void Visit(Fields& fields, std::string_view name, lv::PictureRef& value) {
        fields.ContentKey(name, value.key);
    }
};

}  // namespace eng

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace eng {

class Content;

/// A video of the content folder: the bytes of an Ogg Theora file (".ogv"), decoded only while a `VideoPlayer`
/// plays it. Loading reads the file and nothing more, so a damaged clip loads and its player reports the damage.
class VideoClip {
public:
    VideoClip(std::vector<uint8_t> bytes, std::string name)
        : _bytes(std::make_shared<const std::vector<uint8_t>>(std::move(bytes))), _name(std::move(name)) {}
    /// Raises `ContentError` when the file cannot be read.
    static std::shared_ptr<VideoClip> FromFile(const std::filesystem::path& path, std::string name);

    /// The content key it was loaded from; it heads the player's error messages.
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] const std::shared_ptr<const std::vector<uint8_t>>& Bytes() const { return _bytes; }

private:
    std::shared_ptr<const std::vector<uint8_t>> _bytes;
    std::string _name;
};

/// Lets `content.Load<VideoClip>(key)` read ".ogv" files.
void RegisterVideoLoader(Content& content);

/// An authored clip field: the content key of an ".ogv" file ("video/draw-ground").
template <>
struct FieldTraits<std::shared_ptr<VideoClip>> {
    static void Visit(Fields& fields, std::string_view name, std::shared_ptr<VideoClip>& clip) {
        fields.Asset(name, AssetSlot{typeid(VideoClip), [&clip](std::shared_ptr<void> loaded, const std::string&) {
                                         clip = std::static_pointer_cast<VideoClip>(std::move(loaded));
                                     }});
    }
};

}  // namespace eng

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/fields.h"

namespace eng {

/// A sound loaded from an Ogg Vorbis file, mono or stereo. A short clip is decoded once, whole; a long one (music)
/// keeps the file's bytes and is decoded bit by bit while it plays.
class AudioClip {
public:
    /// Clips longer than this are streamed by default.
    static constexpr double kStreamAboveSeconds = 10;

    /// From the bytes of an Ogg Vorbis file; `stream` keeps them encoded. Raises `ContentError` for anything else.
    static std::shared_ptr<AudioClip> FromOgg(std::vector<uint8_t> bytes, std::string name, bool stream);
    /// From a file, streamed when it plays longer than `streamAboveSeconds`.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& path, std::string name,
                                               double streamAboveSeconds = kStreamAboveSeconds);

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] int Channels() const { return _channels; }
    [[nodiscard]] int SampleRate() const { return _sampleRate; }
    /// Samples per channel.
    [[nodiscard]] int64_t Frames() const { return _frames; }
    /// Seconds.
    [[nodiscard]] double Length() const { return _sampleRate > 0 ? static_cast<double>(_frames) / _sampleRate : 0; }
    [[nodiscard]] bool IsStreamed() const { return _encoded != nullptr; }
    /// The decoded samples, 16-bit and interleaved; empty for a streamed clip.
    [[nodiscard]] const std::vector<int16_t>& Samples() const { return _samples; }
    /// The file's bytes, for a streamed clip; null otherwise.
    [[nodiscard]] const std::shared_ptr<const std::vector<uint8_t>>& Encoded() const { return _encoded; }

private:
    static std::shared_ptr<AudioClip> Build(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string name,
                                            double streamAboveSeconds);

    std::string _name;
    int _channels = 0;
    int _sampleRate = 0;
    int64_t _frames = 0;
    std::vector<int16_t> _samples;
    std::shared_ptr<const std::vector<uint8_t>> _encoded;
};

/// An authored clip field: the content key of an Ogg file ("audio/click").
template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
    static void Visit(Fields& fields, std::string_view name, std::shared_ptr<AudioClip>& clip) {
        fields.Asset(name, AssetSlot{typeid(AudioClip), [&clip](std::shared_ptr<void> loaded, const std::string&) {
                                         clip = std::static_pointer_cast<AudioClip>(std::move(loaded));
                                     }});
    }
};

}  // namespace eng

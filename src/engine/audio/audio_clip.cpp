/*
 * Builds clips from Ogg data held in memory or read from a file. Both entry points end in `Build`,
 * which opens a decoder to learn the format and length, then either keeps the encoded bytes for
 * streaming or decodes everything into samples. A clip therefore carries one of the two, and
 * players must ask which before using it.
 */
#include "engine/audio/audio_clip.h"

#include <fstream>
#include <iterator>

#include "engine/audio/ogg_decoder.h"
#include "engine/core/errors.h"

namespace eng {

namespace {
// A threshold no real length exceeds, so the clip is decoded whole; `FromOgg` passes -1 for the
// opposite, which any length exceeds.
constexpr double kNever = 1e300;
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(std::vector<uint8_t> bytes, std::string name, bool stream) {
    return Build(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), std::move(name), stream ? -1 : kNever);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& path, std::string name,
                                               double streamAboveSeconds) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentError(path.string() + ": cannot be read");
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Build(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), std::move(name), streamAboveSeconds);
}

std::shared_ptr<AudioClip> AudioClip::Build(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string name,
                                            double streamAboveSeconds) {
    std::unique_ptr<OggDecoder> opened;
    try {
        opened = std::make_unique<OggDecoder>(bytes);
    } catch (const ContentError& e) {
        // Adds the clip's name to the decoder's message; `name` is moved from only after this
        // point.
        throw ContentError(name + ": " + e.what());
    }
    auto& decoder = *opened;
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::move(name);
    clip->_channels = decoder.Channels();
    clip->_sampleRate = decoder.SampleRate();
    clip->_frames = decoder.Frames();
    // A clip exactly as long as the threshold is still decoded.
    if (clip->Length() > streamAboveSeconds) {
        clip->_encoded = std::move(bytes);
        return clip;
    }
    clip->_samples.resize(static_cast<size_t>(clip->_frames * clip->_channels));
    int64_t done = 0;
    while (done < clip->_frames) {
        // Keeps the count within an int: 150000 frames are read in requests of at most 65536.
        int chunk = static_cast<int>(std::min<int64_t>(clip->_frames - done, 1 << 16));
        int got = decoder.Read(clip->_samples.data() + done * clip->_channels, chunk);
        if (got == 0) {
            break;
        }
        done += got;
    }
    // The decoder may end before the frame count it announced, so count and samples are cut to
    // what was really read.
    clip->_frames = done;
    clip->_samples.resize(static_cast<size_t>(done * clip->_channels));
    return clip;
}

}  // namespace eng

/*
 * Lets libvorbisfile read from a byte vector as if it were a file. The constructor opens the
 * stream through the callbacks in `State` and checks its format; `Read` then advances one shared
 * position, which `Rewind` sets back to the start.
 */
#include "engine/audio/ogg_decoder.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/errors.h"

namespace eng {

// The library keeps a raw pointer to this struct as its data source, so it lives on the heap at a
// fixed address. It shares ownership of the bytes, which must last as long as the decoder.
struct OggDecoder::State {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    size_t offset = 0;
    OggVorbis_File file{};
    bool open = false;

    // Follows `fread`: the result counts whole items, and 0 means the end. `offset` never passes
    // the size, so `left` cannot wrap around.
    static size_t ReadBytes(void* out, size_t size, size_t count, void* source) {
        auto* self = static_cast<State*>(source);
        size_t wanted = size * count;
        size_t left = self->bytes->size() - self->offset;
        size_t taken = std::min(wanted, left);
        std::memcpy(out, self->bytes->data() + self->offset, taken);
        self->offset += taken;
        return size == 0 ? 0 : taken / size;
    }
    static int Seek(void* source, ogg_int64_t offset, int whence) {
        auto* self = static_cast<State*>(source);
        auto size = static_cast<ogg_int64_t>(self->bytes->size());
        ogg_int64_t base =
            whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? static_cast<ogg_int64_t>(self->offset) : size);
        ogg_int64_t target = base + offset;
        // A target equal to the size is valid: the library seeks to the end to measure the file.
        if (target < 0 || target > size) {
            return -1;
        }
        self->offset = static_cast<size_t>(target);
        return 0;
    }
    static long Tell(void* source) {  // NOLINT(google-runtime-int): the library's signature
        return static_cast<long>(static_cast<State*>(source)->offset);  // NOLINT(google-runtime-int)
    }
};

OggDecoder::OggDecoder(std::shared_ptr<const std::vector<uint8_t>> bytes) : _state(std::make_unique<State>()) {
    _state->bytes = std::move(bytes);
    // There is no close callback because the shared pointer releases the bytes.
    ov_callbacks callbacks{&State::ReadBytes, &State::Seek, nullptr, &State::Tell};
    if (ov_open_callbacks(_state.get(), &_state->file, nullptr, 0, callbacks) != 0) {
        throw ContentError("not an Ogg Vorbis file");
    }
    _state->open = true;
    vorbis_info* info = ov_info(&_state->file, -1);
    _channels = info != nullptr ? info->channels : 0;
    _sampleRate = info != nullptr ? static_cast<int>(info->rate) : 0;
    _frames = static_cast<int64_t>(ov_pcm_total(&_state->file, -1));
    if (_channels < 1 || _channels > 2 || _sampleRate <= 0 || _frames < 0) {
        throw ContentError("only mono and stereo Ogg Vorbis is supported");
    }
}

OggDecoder::~OggDecoder() {
    if (_state->open) {
        ov_clear(&_state->file);
    }
}

// `ov_read` may return less than asked, hence the loop. It counts in bytes: 100 stereo frames are
// 100 * 2 * 2 = 400. The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples.
int OggDecoder::Read(int16_t* out, int frames) {
    auto* bytes = reinterpret_cast<char*>(out);
    int wanted = frames * _channels * 2;
    int done = 0;
    while (done < wanted) {
        int section = 0;
        long got = ov_read(&_state->file, bytes + done, wanted - done, 0, 2, 1, &section);  // NOLINT
        if (got <= 0) {
            break;  // the end, or a damaged page: play what there is
        }
        done += static_cast<int>(got);
    }
    return done / (_channels * 2);
}

void OggDecoder::Rewind() {
    ov_pcm_seek(&_state->file, 0);
}

}  // namespace eng

/*
 * Plays clips through a pool of OpenAL sources and mixes them in two volume groups. `Play` takes a
 * free channel and returns a voice, an index plus a generation, which the later calls resolve
 * through `Find`. Decoded clips share one buffer per clip, while streamed clips get a decoder and
 * a small queue of buffers. `Service`, run from `EndFrame` and between the chunks of `Render`,
 * refills those queues and frees channels that have ended. Private helpers that call OpenAL rely
 * on their caller having run `Bind`. Without a device no channel is ever created, so voice calls
 * find nothing and return.
 */
#include "engine/audio/audio.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/ogg_decoder.h"
#include "engine/content/content.h"
#include "engine/core/log.h"

namespace eng {
namespace {

constexpr float kSilentDecibels = -80;
constexpr int kRenderChunk = 256;      // frames mixed between two refills of the streams
constexpr uint64_t kSweepEvery = 120;  // frames between two releases of unused clip buffers

ALCdevice* AsDevice(void* device) {
    return static_cast<ALCdevice*>(device);
}
ALCcontext* AsContext(void* context) {
    return static_cast<ALCcontext*>(context);
}
size_t GroupIndex(AudioGroup group) {
    return group == AudioGroup::Music ? 1 : 0;
}
ALenum FormatOf(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

}  // namespace

// One pooled source with the state of the sound it plays. Channels stay in the pool after a sound
// ends and are reused, so an index keeps its meaning for the life of the pool.
struct Audio::Channel {
    ALuint source = 0;
    // Raised by each `Play` on this channel, so a voice from an earlier sound no longer matches.
    uint32_t generation = 0;
    bool inUse = false;
    AudioGroup group = AudioGroup::Sounds;
    float volume = 1;
    bool loop = false;
    bool paused = false;
    // Held while the sound plays, which also keeps `SweepBuffers` from deleting a buffer this
    // source still uses.
    std::shared_ptr<AudioClip> clip;
    // Null for a clip played from one decoded buffer; the other methods tell the two kinds apart
    // by this.
    std::unique_ptr<OggDecoder> stream;
    std::vector<ALuint> streamBuffers;
    bool drained = false;  // the stream has given its last frame
};

// The OpenAL buffers of decoded clips, keyed by clip address. The weak pointer lets a clip die
// while its buffer is cached, and tells whether the entry still belongs to the clip at that
// address.
struct Audio::Buffers {
    struct Entry {
        std::weak_ptr<AudioClip> clip;
        ALuint buffer = 0;
    };
    std::map<const AudioClip*, Entry> entries;
};

Audio::Audio(AudioSettings settings) : _settings(std::move(settings)), _buffers(std::make_unique<Buffers>()) {
    // At least two buffers are needed so that one can play while another is refilled.
    _settings.streamBufferFrames = std::max(_settings.streamBufferFrames, 256);
    _settings.streamBufferCount = std::max(_settings.streamBufferCount, 2);
    ALCdevice* device = nullptr;
    std::vector<ALCint> attributes;
    if (_settings.loopback) {
        device = alcLoopbackOpenDeviceSOFT(nullptr);
        // A loopback device that cannot render stereo floats counts as no device, since `Render`
        // hands OpenAL a float array with two samples a frame.
        if (device != nullptr && alcIsRenderFormatSupportedSOFT(device, _settings.loopbackRate, ALC_STEREO_SOFT,
                                                                ALC_FLOAT_SOFT) != ALC_TRUE) {
            alcCloseDevice(device);
            device = nullptr;
        }
        // Exact levels for whoever listens: no head-related filtering, no limiter.
        attributes = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      _settings.loopbackRate,
                      ALC_HRTF_SOFT,
                      ALC_FALSE,
                      ALC_OUTPUT_LIMITER_SOFT,
                      ALC_FALSE,
                      0};
    } else {
        device = alcOpenDevice(_settings.device.empty() ? nullptr : _settings.device.c_str());
    }
    if (device == nullptr) {
        LogInfo("No sound device: the game plays in silence");
        return;
    }
    ALCcontext* context = alcCreateContext(device, attributes.empty() ? nullptr : attributes.data());
    if (context == nullptr) {
        LogWarning("The sound device cannot be used: the game plays in silence");
        alcCloseDevice(device);
        return;
    }
    _device = device;
    _context = context;
    Bind();
    // Turns off attenuation by distance, so gain alone decides how loud a source is.
    alDistanceModel(AL_NONE);
}

Audio::~Audio() {
    if (_device == nullptr) {
        return;
    }
    // Order matters from here: sources let go of their buffers before these are deleted, because
    // OpenAL refuses to delete a buffer still attached. The context then stops being current
    // before it is destroyed, and the device closes last.
    Bind();
    for (auto& channel : _channels) {
        alSourceStop(channel->source);
        alSourcei(channel->source, AL_BUFFER, 0);
        alDeleteSources(1, &channel->source);
        if (!channel->streamBuffers.empty()) {
            alDeleteBuffers(static_cast<ALsizei>(channel->streamBuffers.size()), channel->streamBuffers.data());
        }
    }
    for (auto& [clip, entry] : _buffers->entries) {
        alDeleteBuffers(1, &entry.buffer);
    }
    if (alcGetCurrentContext() == AsContext(_context)) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(AsContext(_context));
    alcCloseDevice(AsDevice(_device));
}

void Audio::Bind() const {
    // Two engines may live in one process one after another (tests): the context in use must be this one's.
    if (alcGetCurrentContext() != AsContext(_context)) {
        alcMakeContextCurrent(AsContext(_context));
    }
}

// The threshold is copied into the loader, so the lambda does not refer back to this object.
void Audio::RegisterLoader(Content& content) const {
    double streamAbove = _settings.streamAboveSeconds;
    content.RegisterLoader<AudioClip>({".ogg"}, [streamAbove](const AssetSource& source) {
        return AudioClip::FromFile(source.path, source.key, streamAbove);
    });
}

float Audio::DecibelsToVolume(float decibels) {
    // Written as a negated comparison so that NaN also ends up silent. Otherwise -20 gives 10^(-1)
    // = 0.1, and anything above 0 is capped at 1.
    if (!(decibels > kSilentDecibels)) {
        return 0;
    }
    return std::min(1.f, std::pow(10.f, decibels / 20));
}

float Audio::VolumeToDecibels(float volume) {
    // 1e-4 is exactly where 20 * log10 reaches -80; at or below it, and for NaN, the floor is
    // returned. A volume of 0.5 gives about -6.02.
    if (!(volume > 1e-4f)) {
        return kSilentDecibels;
    }
    return std::clamp(20 * std::log10(volume), kSilentDecibels, 0.f);
}

void Audio::SetGroupVolume(AudioGroup group, float volume) {
    volume = std::isfinite(volume) ? Clamp01(volume) : 0.f;
    _groupVolume[GroupIndex(group)] = volume;
    _groupDecibels[GroupIndex(group)] = VolumeToDecibels(volume);
    if (_device == nullptr) {
        return;
    }
    Bind();
    // The group's volume is multiplied into each source's own gain, so a change must be applied
    // again to the sounds already playing.
    for (auto& channel : _channels) {
        if (channel->inUse && channel->group == group) {
            ApplyGain(*channel);
        }
    }
}

float Audio::GroupVolume(AudioGroup group) const {
    return _groupVolume[GroupIndex(group)];
}

bool Audio::SetFloat(std::string_view parameter, float decibels) {
    for (auto& [group, name] : EnumNames<AudioGroup>::values) {
        if (parameter == name) {
            decibels = std::isfinite(decibels) ? std::clamp(decibels, kSilentDecibels, 0.f) : kSilentDecibels;
            SetGroupVolume(group, DecibelsToVolume(decibels));
            // `SetGroupVolume` has just stored decibels computed back from the volume; this puts
            // the requested value in their place, so `GetFloat` returns it without rounding from
            // the two conversions.
            _groupDecibels[GroupIndex(group)] = decibels;
            return true;
        }
    }
    return false;
}

bool Audio::GetFloat(std::string_view parameter, float& decibels) const {
    for (auto& [group, name] : EnumNames<AudioGroup>::values) {
        if (parameter == name) {
            decibels = _groupDecibels[GroupIndex(group)];
            return true;
        }
    }
    return false;
}

// Resolves a voice to its channel, or null when it is unset, out of range, ended or replaced. If
// channel 3 played generation 1 and was then reused, it now holds generation 2, and the old voice
// {3, 1} finds nothing.
Audio::Channel* Audio::Find(Voice voice) const {
    if (!voice.IsSet() || voice.index >= _channels.size()) {
        return nullptr;
    }
    auto& channel = *_channels[voice.index];
    return channel.inUse && channel.generation == voice.generation ? &channel : nullptr;
}

void Audio::ApplyGain(Channel& channel) const {
    alSourcef(channel.source, AL_GAIN, channel.volume * _groupVolume[GroupIndex(channel.group)]);
}

// Returns the clip's buffer, uploading its samples on first use; later plays of the same clip
// share it. `clip` must not be null and must be a decoded one.
unsigned Audio::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto& entry = _buffers->entries[clip.get()];
    if (entry.buffer != 0 && entry.clip.lock() == clip) {
        return entry.buffer;
    }
    if (entry.buffer != 0) {
        alDeleteBuffers(1, &entry.buffer);  // a clip gone earlier at the same address
    }
    entry.clip = clip;
    alGenBuffers(1, &entry.buffer);
    auto& samples = clip->Samples();
    alBufferData(entry.buffer, FormatOf(clip->Channels()), samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->SampleRate());
    return entry.buffer;
}

Audio::Voice Audio::Play(const std::shared_ptr<AudioClip>& clip, AudioGroup group, float volume, float pitch,
                         bool loop) {
    if (_device == nullptr || clip == nullptr || clip->Frames() == 0) {
        return {};
    }
    Bind();
    // The first free channel is reused; the pool grows only when all are taken, up to `maxVoices`.
    // Paused sounds keep their channels and so count towards the limit.
    size_t index = 0;
    while (index < _channels.size() && _channels[index]->inUse) {
        ++index;
    }
    if (index == _channels.size()) {
        if (static_cast<int>(_channels.size()) >= _settings.maxVoices) {
            LogDebug("Too many sounds at once: '{}' is not played", clip->Name());
            return {};
        }
        auto channel = std::make_unique<Channel>();
        // Clears any older error, so the check below sees just the outcome of `alGenSources`. The
        // channel joins the pool only after that succeeded.
        alGetError();
        alGenSources(1, &channel->source);
        if (alGetError() != AL_NO_ERROR) {
            LogWarning("No more sound sources: '{}' is not played", clip->Name());
            return {};
        }
        alSourcei(channel->source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(channel->source, AL_POSITION, 0, 0, 0);
        _channels.push_back(std::move(channel));
    }
    auto& channel = *_channels[index];
    // `inUse` and the new generation must be set before `SetPitch` below, which looks the channel
    // up through `Find`.
    channel.inUse = true;
    ++channel.generation;
    channel.group = group;
    channel.volume = std::isfinite(volume) ? std::max(0.f, volume) : 0.f;
    channel.loop = loop;
    channel.paused = false;
    channel.clip = clip;
    channel.drained = false;
    ApplyGain(channel);
    SetPitch({static_cast<uint32_t>(index), channel.generation}, pitch);
    // Detaching leaves the source free to take either a single buffer or a queue, whichever kind
    // it played last.
    alSourcei(channel.source, AL_BUFFER, 0);
    if (clip->IsStreamed()) {
        alSourcei(channel.source, AL_LOOPING, AL_FALSE);  // a stream loops in its decoder
        try {
            channel.stream = std::make_unique<OggDecoder>(clip->Encoded());
        } catch (const std::exception& e) {
            LogError("Cannot play '{}': {}", clip->Name(), e.what());
            // The channel was already marked as used, so it has to be handed back before leaving.
            Release(channel);
            return {};
        }
        // Created once per channel and kept for later streams.
        if (channel.streamBuffers.empty()) {
            channel.streamBuffers.resize(static_cast<size_t>(_settings.streamBufferCount));
            alGenBuffers(static_cast<ALsizei>(channel.streamBuffers.size()), channel.streamBuffers.data());
        }
        // Buffers that got no data stay out of the queue. Without looping, a clip of 10000 frames
        // with buffers of 8192 fills one whole, puts 1808 frames in the second and leaves the rest
        // unqueued.
        for (ALuint buffer : channel.streamBuffers) {
            if (Refill(channel, buffer)) {
                alSourceQueueBuffers(channel.source, 1, &buffer);
            }
        }
    } else {
        alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
        alSourcei(channel.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    alSourcePlay(channel.source);
    return {static_cast<uint32_t>(index), channel.generation};
}

// Fills `buffer` with the next frames of the stream and returns false when none are left. It does
// not queue the buffer; the caller does that on true. The scratch memory is shared by all
// channels, which works because `alBufferData` copies it.
bool Audio::Refill(Channel& channel, unsigned buffer) {
    int frames = _settings.streamBufferFrames;
    int channels = channel.clip->Channels();
    _scratch.resize(static_cast<size_t>(frames * channels));
    int filled = 0;
    // Stops a looping stream that yields nothing even after a rewind from spinning forever: a
    // second empty read in a row marks it drained. With 8192 frames wanted, a looping clip of 3000
    // is read as 3000, 3000 and 2192, with a rewind between the passes.
    bool rewound = false;
    while (filled < frames && !channel.drained) {
        int got = channel.stream->Read(_scratch.data() + filled * channels, frames - filled);
        if (got > 0) {
            filled += got;
            rewound = false;
        } else if (channel.loop && !rewound) {
            channel.stream->Rewind();  // the loop goes on in the same buffer: no gap
            rewound = true;
        } else {
            channel.drained = true;
        }
    }
    if (filled == 0) {
        return false;
    }
    // The size is in bytes, two for each 16-bit sample.
    alBufferData(buffer, FormatOf(channels), _scratch.data(), static_cast<ALsizei>(filled * channels * 2),
                 channel.clip->SampleRate());
    return true;
}

// Ends the sound and returns its channel to the pool. Stopping comes first, since OpenAL rejects a
// buffer change on a playing source; setting buffer 0 then empties the queue too, so the stream
// buffers can be filled again.
void Audio::Release(Channel& channel) {
    alSourceStop(channel.source);
    alSourcei(channel.source, AL_BUFFER, 0);
    channel.stream.reset();
    channel.clip.reset();
    channel.inUse = false;
    channel.paused = false;
}

void Audio::Stop(Voice& voice) {
    if (auto* channel = Find(voice)) {
        Bind();
        Release(*channel);
    }
    // Cleared even when the voice was stale, so the holder is left with an unset one.
    voice = {};
}

void Audio::SetPaused(Voice voice, bool paused) {
    auto* channel = Find(voice);
    // Repeating the current state must do nothing: `alSourcePlay` on a source that already plays
    // would start it over.
    if (channel == nullptr || channel->paused == paused) {
        return;
    }
    Bind();
    channel->paused = paused;
    if (paused) {
        alSourcePause(channel->source);
    } else {
        alSourcePlay(channel->source);
    }
}

bool Audio::IsPlaying(Voice voice) const {
    auto* channel = Find(voice);
    if (channel == nullptr || channel->paused) {
        return false;
    }
    Bind();
    ALint state = AL_STOPPED;
    alGetSourcei(channel->source, AL_SOURCE_STATE, &state);
    if (channel->stream != nullptr) {
        return state == AL_PLAYING || !channel->drained;  // a stream that ran dry plays on after its refill
    }
    return state == AL_PLAYING;
}

void Audio::SetVolume(Voice voice, float volume) {
    if (auto* channel = Find(voice)) {
        Bind();
        // Only the lower end is limited here, so a voice may be louder than 1, unlike a group.
        channel->volume = std::isfinite(volume) ? std::max(0.f, volume) : 0.f;
        ApplyGain(*channel);
    }
}

void Audio::SetPitch(Voice voice, float pitch) {
    if (auto* channel = Find(voice)) {
        Bind();
        alSourcef(channel->source, AL_PITCH, std::isfinite(pitch) ? std::clamp(pitch, 0.01f, 8.f) : 1.f);
    }
}

void Audio::SetLoop(Voice voice, bool loop) {
    if (auto* channel = Find(voice)) {
        Bind();
        channel->loop = loop;
        // A stream picks up the new flag in `Refill`, when its decoder next runs out. OpenAL's own
        // looping stays off for it, as looped buffers would never count as processed and could not
        // be refilled.
        if (channel->stream == nullptr) {
            alSourcei(channel->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        }
    }
}

void Audio::SetGroup(Voice voice, AudioGroup group) {
    if (auto* channel = Find(voice)) {
        Bind();
        channel->group = group;
        ApplyGain(*channel);
    }
}

int Audio::VoiceCount() const {
    return static_cast<int>(std::count_if(_channels.begin(), _channels.end(), [](auto& c) { return c->inUse; }));
}

// Moves each unpaused sound on: releases decoded ones that stopped, and refills and requeues the
// buffers a stream has finished with. A paused channel is skipped and keeps its place.
void Audio::Service() {
    for (auto& owned : _channels) {
        auto& channel = *owned;
        if (!channel.inUse || channel.paused) {
            continue;
        }
        ALint state = AL_STOPPED;
        alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
        if (channel.stream == nullptr) {
            if (state == AL_STOPPED) {
                Release(channel);
            }
            continue;
        }
        ALint processed = 0;
        alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(channel.source, 1, &buffer);
            if (Refill(channel, buffer)) {
                alSourceQueueBuffers(channel.source, 1, &buffer);
            }
        }
        ALint queued = 0;
        alGetSourcei(channel.source, AL_BUFFERS_QUEUED, &queued);
        // An empty queue after the refill means the stream is drained and its last buffer has been
        // heard.
        if (queued == 0) {
            Release(channel);
        } else if (state != AL_PLAYING) {
            alSourcePlay(channel.source);  // it ran dry before this refill
        }
    }
}

// Drops the buffers of clips nobody holds any more. A playing channel holds its clip, so its
// buffer is never among them.
void Audio::SweepBuffers() {
    for (auto it = _buffers->entries.begin(); it != _buffers->entries.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = _buffers->entries.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<float> Audio::Render(int frames) {
    if (!_settings.loopback || _device == nullptr || frames <= 0) {
        return {};
    }
    Bind();
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    // Short chunks let `Service` run before stream queues empty: 600 frames are mixed as 256, 256
    // and 88.
    for (int done = 0; done < frames;) {
        int chunk = std::min(kRenderChunk, frames - done);
        alcRenderSamplesSOFT(AsDevice(_device), out.data() + static_cast<size_t>(done) * 2, chunk);
        done += chunk;
        Service();
    }
    return out;
}

void Audio::EndFrame(Engine& engine) {
    if (_device == nullptr) {
        return;
    }
    Bind();
    Service();
    if (++_frames % kSweepEvery == 0) {
        SweepBuffers();
    }
}

// Ends all sounds and lets go of their clips and decoders; sources, buffers and the device remain
// until the destructor.
void Audio::Shutdown(Engine& engine) {
    if (_device == nullptr) {
        return;
    }
    Bind();
    for (auto& channel : _channels) {
        if (channel->inUse) {
            Release(*channel);
        }
    }
}

}  // namespace eng

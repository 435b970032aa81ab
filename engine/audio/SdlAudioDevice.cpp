/*
 * Plays clips through SDL_mixer, handing out its own voice handles in place of channel numbers.
 * Each pair of clip and pitch is resampled once to the device's rate and channel count, then
 * cached as a chunk. SDL_mixer gives a channel to a new sound once the old one ends, so a voice
 * must check that the channel is still its own before touching it.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The most sounds that can play at once; beyond that, Play() returns 0.
constexpr int MIXING_CHANNELS = 32;
}

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::TryOpen(std::string* why) {
    auto fail = [&](const std::string& reason) -> std::shared_ptr<SdlAudioDevice> {
        if (why) *why = reason + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("audio driver did not start");
    // No format changes allowed: SDL converts for us, so chunks are always S16 at `rate`.
    if (Mix_OpenAudioDevice(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        // Undoes the successful start above, so a failed open leaves no audio subsystem reference
        // behind.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("audio device did not open");
    }
    std::shared_ptr<SdlAudioDevice> dev(new SdlAudioDevice());
    Uint16 format = 0;
    // ChunkFor() resamples to this rate and channel count, so they must be known before the first
    // Play().
    Mix_QuerySpec(&dev->rate, &format, &dev->channels);
    Mix_AllocateChannels(MIXING_CHANNELS);
    return dev;
}

SdlAudioDevice::~SdlAudioDevice() {
    // The order matters: channels must stop reading before their chunks are freed, and chunks are
    // freed while the mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    // Pitch is rounded to hundredths and limited to 0.05..3, so 1.0 and 1.004 share a cached chunk
    // and small pitch changes do not each add one.
    const int hundredths = std::clamp(int(std::lround(pitch * 100)), 5, 300);
    auto key = std::make_pair(clip->Id(), hundredths);
    if (auto it = chunks.find(key); it != chunks.end()) return it->second.chunk;
    // Resample (nearest neighbour is plenty for placeholder tones) and spread over the channels.
    const double step = double(clip->sampleRate) * (hundredths / 100.0) / double(rate);
    const size_t frames = step > 0 ? size_t(double(clip->samples.size()) / step) : 0;
    Chunk c;
    c.clip = clip;
    // At least one frame, left at zero, so that the chunk has a buffer even when the clip is too
    // short to yield a frame.
    c.pcm.resize(std::max<size_t>(frames, 1) * size_t(channels));
    for (size_t f = 0; f < frames; ++f) {
        const int16_t s = clip->samples[std::min(clip->samples.size() - 1, size_t(double(f) * step))];
        for (int ch = 0; ch < channels; ++ch) c.pcm[f * size_t(channels) + size_t(ch)] = s;
    }
    // SDL_mixer keeps a pointer to these samples and does not copy them, so they must stay at the
    // same address when c moves into the cache and live as long as the chunk.
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), Uint32(c.pcm.size() * sizeof(int16_t)));
    if (!c.chunk) return nullptr;
    Mix_Chunk* out = c.chunk;
    chunks.emplace(key, std::move(c));
    return out;
}

// A channel that has gone quiet or now holds a different chunk no longer belongs to the voice.
bool SdlAudioDevice::Owns(const Voice& v) const { return Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk; }

int SdlAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& p) {
    if (!clip || clip->samples.empty()) return 0;
    Mix_Chunk* chunk = ChunkFor(clip, p.pitch);
    if (!chunk) return 0;
    // The first -1 picks a free channel; a loop count of -1 repeats until halted, and 0 plays
    // once.
    const int channel = Mix_PlayChannel(-1, chunk, p.loop ? -1 : 0);
    if (channel < 0) return 0;
    // MIX_MAX_VOLUME is 128, so a gain of 0.5 gives 64, and gains above 1 are held at 128.
    Mix_Volume(channel, std::clamp(int(std::lround(p.gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
    const int id = nextVoice++;
    voices[id] = {channel, chunk};
    return id;
}

void SdlAudioDevice::Stop(int voice) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    // The channel may already play someone else's sound.
    if (Owns(it->second)) Mix_HaltChannel(it->second.channel);
    // Forgotten even if the channel has moved on, so a second Stop with this handle does nothing.
    voices.erase(it);
}

// The source's own volume is ignored because the gain already includes it.
void SdlAudioDevice::SetVolume(int voice, float, float gain) {
    auto it = voices.find(voice);
    if (it == voices.end() || !Owns(it->second)) return;
    Mix_Volume(it->second.channel, std::clamp(int(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
}

}  // namespace engine

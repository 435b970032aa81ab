#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// Real output through SDL2_mixer. Pitch is applied by resampling when a voice starts;
// a pitch change on a running voice is heard from its next start.
class SdlAudioDevice : public IAudioDevice {
public:
    // Null, with the reason in `why`, when no audio device opens (no sound card, no driver).
    static std::shared_ptr<SdlAudioDevice> TryOpen(std::string* why = nullptr);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string Name() const override { return "sdl-mixer"; }
    int Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume, float gain) override;
    void SetPitch(int, float) override {}
    void Finished(int voice) override { voices.erase(voice); }

private:
    SdlAudioDevice() = default;
    struct Chunk {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's clip alive
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
    bool Owns(const Voice& v) const;

    int rate = AudioClip::SAMPLE_RATE;
    int channels = 2;
    std::map<std::pair<uint64_t, int>, Chunk> chunks;  // (clip id, pitch in hundredths)
    std::map<int, Voice> voices;
    int nextVoice = 1;
};

}  // namespace engine

#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// What a voice starts with: the source's own volume, the gain after the mixer, and so on.
struct VoiceParams {
    float volume = 1;  // the source's volume
    float gain = 1;    // volume times its mixer group's gain: what is heard
    float pitch = 1;
    bool loop = false;
    std::string group;  // mixer group name, for logs
};

// Where sound goes. Sources call it from the main thread only.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual std::string Name() const = 0;
    // Starts a voice; its handle (> 0), or 0 when nothing could play.
    virtual int Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume, float gain) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    // The clip ran out by itself; the voice handle is no longer used.
    virtual void Finished(int voice) = 0;
};

// No sound card (CI, headless runs): accepts everything, plays nothing.
class SilentAudioDevice : public IAudioDevice {
public:
    std::string Name() const override { return "silent"; }
    int Play(const std::shared_ptr<const AudioClip>&, const VoiceParams&) override { return ++lastVoice; }
    void Stop(int) override {}
    void SetVolume(int, float, float) override {}
    void SetPitch(int, float) override {}
    void Finished(int) override {}

private:
    int lastVoice = 0;
};

}  // namespace engine

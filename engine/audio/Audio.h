#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// The run's sound output and mixer. Without a device set, sound goes to a silent device.
class Audio {
public:
    static const char* const MIXER_ASSET;  // "audio/mixer.json"

    static std::shared_ptr<IAudioDevice> Device();
    // Returns the previous device. Null sets the silent device.
    static std::shared_ptr<IAudioDevice> SetDevice(std::shared_ptr<IAudioDevice> device);
    // The SDL2_mixer device when an audio device opens, else the silent one (with an info
    // line saying why); becomes the current device.
    static std::shared_ptr<IAudioDevice> OpenDefaultDevice();

    // The game's mixer, read from MIXER_ASSET on first use (built-in groups when missing).
    static std::shared_ptr<AudioMixer> Mixer();
    static void SetMixer(std::shared_ptr<AudioMixer> mixer);

    // Silent device and a fresh mixer on next use (tests).
    static void Reset();
};

}  // namespace engine

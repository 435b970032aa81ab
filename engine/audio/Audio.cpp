/*
 * Keeps one current audio device and one current mixer, held in storage that belongs to the
 * running engine. Both are filled on first use: a silent device, and a mixer read from the asset
 * path. The setters, the opener and the reset write to the same two slots the getters read, so a
 * change shows up on the next call, not in pointers callers already hold.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// The running engine's device and mixer; without an engine, sound goes nowhere.
struct AudioSlots {
    std::shared_ptr<IAudioDevice> device;
    std::shared_ptr<AudioMixer> mixer;
};
// Without an engine the shared fallback is emptied on each call, so nothing stored there lasts: a
// device set then is gone by the next lookup.
AudioSlots& Slots() {
    if (Engine::Exists()) return Engine::Current().Local<AudioSlots>();
    static AudioSlots none;
    none = AudioSlots{};
    return none;
}
std::shared_ptr<IAudioDevice>& DeviceSlot() { return Slots().device; }
std::shared_ptr<AudioMixer>& MixerSlot() { return Slots().mixer; }
}  // namespace

const char* const Audio::MIXER_ASSET = "audio/mixer.json";

std::shared_ptr<IAudioDevice> Audio::Device() {
    // A reference to the slot, so the silent device made below is stored for later calls.
    auto& d = DeviceSlot();
    if (!d) d = std::make_shared<SilentAudioDevice>();
    return d;
}

std::shared_ptr<IAudioDevice> Audio::SetDevice(std::shared_ptr<IAudioDevice> device) {
    auto previous = DeviceSlot();
    DeviceSlot() = device ? std::move(device) : std::make_shared<SilentAudioDevice>();
    return previous;
}

std::shared_ptr<IAudioDevice> Audio::OpenDefaultDevice() {
    std::string why;
    if (auto sdl = SdlAudioDevice::TryOpen(&why)) {
        SetDevice(sdl);
        return sdl;
    }
    Log::Info("No audio device (" + why + "): sound is silent");
    auto silent = std::make_shared<SilentAudioDevice>();
    SetDevice(silent);
    return silent;
}

std::shared_ptr<AudioMixer> Audio::Mixer() {
    auto& m = MixerSlot();
    if (!m) m = AudioMixer::LoadOrDefault(MIXER_ASSET);
    return m;
}

// Null is allowed and empties the slot, so the next Mixer() call loads the asset again.
void Audio::SetMixer(std::shared_ptr<AudioMixer> mixer) { MixerSlot() = std::move(mixer); }

void Audio::Reset() {
    DeviceSlot() = std::make_shared<SilentAudioDevice>();
    MixerSlot().reset();
}

}  // namespace engine

#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip through a mixer group on the current audio device. Times are the engine's
// real (unscaled) time, so delays and clip ends follow the manual clock in tests and keep
// running while the game's time scale is 0. Disabling or destroying the source stops it.
class AudioSource : public Component {
public:
    bool playOnAwake = false;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> c);
    float Volume() const { return volume; }
    void SetVolume(float v);  // clamped to 0..1
    float Pitch() const { return pitch; }
    void SetPitch(float p);  // clamped to 0.05..3
    bool Loop() const { return loop; }
    void SetLoop(bool on) { loop = on; }
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return group; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> g) { group = std::move(g); }

    // Starts the clip from the beginning (restarts when playing). Without a clip: nothing.
    void Play();
    // Starts after `seconds` of engine real time; counts as playing while it waits.
    void PlayDelayed(float seconds);
    void Stop();
    // Waiting to start, looping, or a one-shot whose length / pitch has not yet passed.
    bool IsPlaying() const;
    // Seconds into the clip (0 while waiting).
    float PlaybackTime() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    enum class State { Idle, Waiting, Playing };
    static double Now();
    void StartVoice(double at);
    void Sync();
    float CurrentGain() const;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    std::shared_ptr<AudioMixerGroup> group;

    State state = State::Idle;
    double startAt = 0;   // when the voice starts (or started)
    double endAt = 0;     // one-shot only
    float sentVolume = -1, sentGain = -1;
    std::shared_ptr<IAudioDevice> device;  // the device the voice plays on
    int voice = 0;
};

}  // namespace engine

/*
 * Drives one voice through three states: idle, waiting for a delayed start, and playing. The end
 * of a one-shot is computed from clip length and pitch on the engine's unscaled clock; the device
 * is not asked. Update() starts delayed voices, retires finished ones and passes gain changes on,
 * so it has to run regularly. The source keeps the device its voice began on, so later calls for
 * that voice go there even if the current device changes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace engine {

// With no engine the time stays at 0, so a delayed start does not come due.
double AudioSource::Now() { return Engine::Exists() ? Time::UnscaledTime() : 0; }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> c) {
    // Setting the same clip again leaves it playing.
    if (c == clip) return;
    Stop();
    clip = std::move(c);
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.f, 1.f);
    Sync();
}

void AudioSource::SetPitch(float p) {
    const float np = std::clamp(p, 0.05f, 3.f);
    if (np == pitch) return;
    if (state == State::Playing && !loop) {
        // What is left of the clip now plays at the new speed.
        const double now = Now();
        // Remaining time scales by old pitch over new: 2 s left at pitch 1 becomes 1 s at pitch 2.
        // This must happen before the old pitch is overwritten.
        if (now < endAt) endAt = now + (endAt - now) * double(pitch) / double(np);
    }
    pitch = np;
    if (state == State::Playing && device && voice) device->SetPitch(voice, pitch);
}

float AudioSource::CurrentGain() const { return volume * (group ? group->Gain() : 1.f); }

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
    // Ends a running voice or a pending delay first, so a source has at most one of them.
    Stop();
    if (!clip) return;
    const double now = Now();
    if (seconds > 0) {
        state = State::Waiting;
        startAt = now + double(seconds);
    } else {
        StartVoice(now);
    }
}

// Needs a clip. PlayDelayed checks for one, and SetClip stops the source, so a waiting source
// cannot lose its clip.
void AudioSource::StartVoice(double at) {
    device = Audio::Device();
    VoiceParams p;
    p.volume = volume;
    p.gain = CurrentGain();
    p.pitch = pitch;
    p.loop = loop;
    p.group = group ? group->Name() : std::string();
    // May be 0 when the device could not play. The source still counts as playing until the clip's
    // time has passed, but no further device calls are made for it.
    voice = device->Play(clip, p);
    sentVolume = p.volume;
    sentGain = p.gain;
    state = State::Playing;
    startAt = at;
    // Measured from the planned start, not the frame that noticed it. A start due at 10.5 and
    // handled at 10.52, with a 1 s clip at pitch 2, ends at 11.0.
    endAt = at + double(clip->Length()) / double(pitch);
}

void AudioSource::Stop() {
    if (state == State::Playing && device && voice) device->Stop(voice);
    state = State::Idle;
    voice = 0;
    device.reset();
}

bool AudioSource::IsPlaying() const {
    switch (state) {
        case State::Idle: return false;
        case State::Waiting: return true;
        // Turns false as soon as the end time passes, even before Update() has moved the state to
        // idle.
        case State::Playing: return loop || Now() < endAt;
    }
    return false;
}

float AudioSource::PlaybackTime() const {
    if (state != State::Playing || !clip) return 0;
    const double played = (Now() - startAt) * double(pitch);
    const double len = clip->Length();
    // 2.5 s into a looping 1 s clip gives 0.5. The length check avoids a remainder by zero for
    // empty clips.
    if (loop && len > 0) return float(std::fmod(played, len));
    return float(std::min(played, len));
}

void AudioSource::Sync() {
    if (state != State::Playing || !device || !voice) return;
    const float g = CurrentGain();
    // Calls the device only when a value differs from the last one sent, so running this each
    // frame costs little.
    if (volume != sentVolume || g != sentGain) {
        sentVolume = volume;
        sentGain = g;
        device->SetVolume(voice, volume, g);
    }
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    const double now = Now();
    // Execution carries on below, so a very short clip can start and finish within one update.
    if (state == State::Waiting && now >= startAt) StartVoice(startAt);
    if (state != State::Playing) return;
    if (!loop && now >= endAt) {
        // A clip that ran out reports Finished; Stop is for voices cut short.
        if (device && voice) device->Finished(voice);
        state = State::Idle;
        voice = 0;
        device.reset();
        return;
    }
    // Mixer changes (snapshots, exposed volumes) reach running voices here.
    Sync();
}

}  // namespace engine

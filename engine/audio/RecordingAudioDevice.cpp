/*
 * Logs each device call as an entry with a timestamp and the voice's settings at that moment. A
 * second list holds the latest settings per voice, and Add() copies from it, so a stop or finish
 * entry also tells which clip and group it concerned. The setters therefore update that list
 * before they log.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include "engine/core/Engine.h"

namespace engine {

RecordingAudioDevice::Entry& RecordingAudioDevice::Add(Kind kind, int voice) {
    Entry e;
    // Handles start at 1, so handle 1 reads index 0. An unknown handle is still logged, with
    // default settings.
    if (voice > 0 && size_t(voice) <= voices.size()) e = voices[size_t(voice) - 1];
    e.time = Engine::Exists() ? Time::UnscaledTime() : 0;
    e.kind = kind;
    e.voice = voice;
    entries.push_back(e);
    // The reference holds only until the next entry is added, which may move the list.
    return entries.back();
}

int RecordingAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& p) {
    Entry v;
    // Voices are not removed on Stop, Finished or Clear(), so a handle is not given out twice.
    v.voice = int(voices.size()) + 1;
    v.clip = clip ? clip->name : std::string();
    v.group = p.group;
    v.volume = p.volume;
    v.gain = p.gain;
    v.pitch = p.pitch;
    v.loop = p.loop;
    // Must be stored before Add(), which looks the voice up by its handle.
    voices.push_back(v);
    Add(Kind::Play, v.voice);
    return v.voice;
}

void RecordingAudioDevice::Stop(int voice) { Add(Kind::Stop, voice); }

void RecordingAudioDevice::SetVolume(int voice, float volume, float gain) {
    if (voice > 0 && size_t(voice) <= voices.size()) {
        // Done first so that the entry logged below shows the new volume, not the old one.
        voices[size_t(voice) - 1].volume = volume;
        voices[size_t(voice) - 1].gain = gain;
    }
    Add(Kind::Volume, voice);
}

void RecordingAudioDevice::SetPitch(int voice, float pitch) {
    if (voice > 0 && size_t(voice) <= voices.size()) voices[size_t(voice) - 1].pitch = pitch;
    Add(Kind::Pitch, voice);
}

void RecordingAudioDevice::Finished(int voice) { Add(Kind::Finish, voice); }

std::vector<RecordingAudioDevice::Entry> RecordingAudioDevice::EntriesOf(Kind kind) const {
    std::vector<Entry> out;
    for (auto& e : entries)
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::vector<RecordingAudioDevice::Entry> RecordingAudioDevice::PlaysOf(const std::string& clip) const {
    std::vector<Entry> out;
    // Matches the clip's name, so different clips with the same name are counted together. A play
    // without a clip is stored under an empty name.
    for (auto& e : entries)
        if (e.kind == Kind::Play && e.clip == clip) out.push_back(e);
    return out;
}

}  // namespace engine

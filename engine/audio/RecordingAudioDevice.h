#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays nothing and writes down every call with the engine's real time: tests read it back.
class RecordingAudioDevice : public IAudioDevice {
public:
    enum class Kind { Play, Stop, Volume, Pitch, Finish };
    struct Entry {
        double time = 0;  // engine unscaled time when it happened
        Kind kind = Kind::Play;
        int voice = 0;
        std::string clip;
        std::string group;
        float volume = 1;
        float gain = 1;
        float pitch = 1;
        bool loop = false;
    };

    std::string Name() const override { return "recording"; }
    int Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume, float gain) override;
    void SetPitch(int voice, float pitch) override;
    void Finished(int voice) override;

    const std::vector<Entry>& Entries() const { return entries; }
    std::vector<Entry> EntriesOf(Kind kind) const;
    // Plays of a clip by name.
    std::vector<Entry> PlaysOf(const std::string& clip) const;
    void Clear() { entries.clear(); }

private:
    Entry& Add(Kind kind, int voice);
    std::vector<Entry> entries;
    std::vector<Entry> voices;  // last known state per voice, index = handle - 1
};

}  // namespace engine

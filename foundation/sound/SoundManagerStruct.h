#pragma once
#include <cstdint>
#include <string>

namespace Keldrun {

// The sound command. Screens raise it as a data event (usually through the static helpers
// below) and the run's SoundManager plays it.
struct SoundManagerStruct {
    enum class SoundActions : int32_t {
        Music = 0,
        Sound = 1,
        Snapshot = 2,
        ChangeMusicVolume = 3,
        ChangSoundVolume = 4,
        Voice = 5,
    };

    SoundActions SoundAction = SoundActions::Music;
    std::string Name;  // sound id, or the mixer snapshot name
    float Volume = 0;  // for the two volume commands
    bool IsAdditive = false;  // a voice that is not additive stops the other voices first

    static void Trigger(const SoundManagerStruct& command);
    static void PlayMusic(const std::string& name);
    // Effects always play beside the others, whatever `isAdditive` says.
    static void PlaySound(const std::string& name, bool isAdditive = true);
    static void PlayVoice(const std::string& name, bool isAdditive = false);
    static void ChangeMusicVolume(float volume);
    // Effects and voices together.
    static void ChangeSoundVolume(float volume);
    static void ChangeSnapshot(const std::string& name);
};

}  // namespace Keldrun

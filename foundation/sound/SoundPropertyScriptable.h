#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace Keldrun {

// One authored sound: its name is the id the game plays it by.
struct SoundPropertyScriptable {
    std::string name;
    std::vector<std::shared_ptr<const engine::AudioClip>> Audio;
    std::shared_ptr<engine::AudioMixerGroup> Group;
    bool ComboPitchInfluence = false;  // follows the manager's combo pitch while it plays
    bool Random = false;               // a random clip of Audio instead of the first
    bool Loop = false;
    bool Disable = false;  // never plays
    bool RandomPitch = false;  // pitch drawn once from [Min, Max] when it starts
    float Min = 1;
    float Max = 1;
    std::string Description;
};

}  // namespace Keldrun

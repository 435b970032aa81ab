#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Keldrun {

// Plays one sound by id when created (PlayOnAwake) or when Play is called: music when
// isMusic, else an additive effect. An empty Name plays nothing.
class PlaySound : public engine::Component {
public:
    bool PlayOnAwake = false;
    std::string Name;
    bool isMusic = false;

    void Play();
    void Awake() override;
};

}  // namespace Keldrun

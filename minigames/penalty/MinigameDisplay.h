#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "foundation/scenes/SceneName.h"

// One visible roulette row: its label and the scene of the entry it shows.
class MinigameDisplay : public engine::Component {
public:
    engine::Ref<engine::Text> minigameText;
    Keldrun::SceneName minigameScene = Keldrun::SceneName::None;
};

#pragma once
#include "foundation/scenes/SceneNames.h"

namespace engine {
class GameObject;
}

// Scene builders of the bubbles round (register them under these names).
namespace BubblesScenes {
inline constexpr const char* SINGLE_PLAYER_SCENE = Keldrun::SceneNames::Of(Keldrun::SceneName::SingleBolhas);
inline constexpr const char* TUTORIAL_SCENE = Keldrun::SceneNames::BUBBLES_TUTORIAL;
inline constexpr const char* ROUND_ASSET = "minigames/bubbles_round.json";

// The offline round: header, timer, points bar, nine spawn areas, the bot and the hostess.
void BuildSinglePlayerScene();
// The ten-second overlay that explains the round.
void BuildTutorialScene();
// The bubble template of the offline round (a SinglePlayerBubbleBehaviour with its look,
// collider and touch area), made under `parent`.
engine::GameObject* MakeSinglePlayerBubble(engine::GameObject* parent);
// Registers both builders with the engine.
void Register();
}  // namespace BubblesScenes

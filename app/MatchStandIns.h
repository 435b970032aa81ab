#pragma once
#include "engine/core/Component.h"
#include "foundation/scenes/SceneNames.h"

// The end of a match until the end screen is built: the winner, the points and a way back.
class EndGameStandIn : public engine::Component {
public:
    static constexpr const char* SCENE = Keldrun::SceneNames::Of(Keldrun::SceneName::EndGame);

protected:
    void Start() override;
};
void BuildEndGameStandIn();

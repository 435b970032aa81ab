#pragma once
#include "engine/core/Component.h"
#include "foundation/scenes/SceneNames.h"

// Stand-in for the fake-floor round ("S_Minigame_PisoFalso") until it is built, so that a
// match plays through: it says what it is on screen and settles the round by a coin toss of
// engine::Random, reporting the way the real scene will (points, transition manager).

// The fake floor: 3 s later one side wins its 200 points, then the pie round's banner.
class FakeFloorStandIn : public engine::Component {
public:
    static constexpr const char* SCENE = Keldrun::SceneNames::Of(Keldrun::SceneName::SinglePisos);
    static constexpr double DURATION = 3;

protected:
    void Start() override;

private:
    engine::Routine Play();
};

void BuildFakeFloorStandIn();

// The end of a match until the end screen is built: the winner, the points and a way back.
class EndGameStandIn : public engine::Component {
public:
    static constexpr const char* SCENE = Keldrun::SceneNames::Of(Keldrun::SceneName::EndGame);

protected:
    void Start() override;
};
void BuildEndGameStandIn();

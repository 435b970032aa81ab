#pragma once
#include "engine/core/Component.h"

// Stand-ins for the match scenes other teams are building, so that a match plays through:
// the penalty roulette ("Roleta") and the fake-floor round ("S_Minigame_PisoFalso"). Each
// says what it is on screen and settles its round by a coin toss of engine::Random, reporting
// the way the real scene will (bus record, transition manager).

// The penalty: 3 s later the side in turn wins or loses; MiniGameFinished, then the result
// card ("Venceu" / "+200pts" or "Perdeu" / "O adversário ganhou os pontos!"), or the card and
// the fake-floor banner after the last question; the card's close unloads the stand-in.
class PenaltyStandIn : public engine::Component {
public:
    static constexpr const char* SCENE = "Roleta";
    static constexpr double DURATION = 3;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Play();
};

// The fake floor: 3 s later one side wins its 200 points, then the pie round's banner.
class FakeFloorStandIn : public engine::Component {
public:
    static constexpr const char* SCENE = "S_Minigame_PisoFalso";
    static constexpr double DURATION = 3;

protected:
    void Start() override;

private:
    engine::Routine Play();
};

void BuildPenaltyStandIn();
void BuildFakeFloorStandIn();

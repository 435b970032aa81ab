#pragma once
#include <string>

#include "foundation/scenes/SceneName.h"
#include "match/state/TeamColor.h"

// The end of every penalty game: the result goes on the bus, then the result card comes up
// over the quiz, and closing it unloads the game's own scene.
class PenaltyResult {
public:
    static constexpr const char* VICTORY_TITLE = "Venceu";
    static constexpr const char* VICTORY_DESCRIPTION = "+200pts";
    static constexpr const char* DEFEAT_TITLE = "Perdeu";
    static constexpr const char* DEFEAT_DESCRIPTION = "O adversário ganhou os pontos!";
    // Between the outcome and the bus record (scaled time).
    static constexpr double RESULT_DELAY = 3.0;

    // Online decides outcomes elsewhere; the single-player games ask this.
    static bool IsOnline();
    // The side in turn: from the online match state when connected, else the single-player one.
    static TeamColor SideToShow();
    // Publishes MiniGameFinished(victory), then the card: after the quiz's last question the
    // card leads to the fake-floor banner, otherwise it closes back onto the quiz.
    static void Announce(bool victory, Keldrun::SceneName ownScene, TeamColor side);
    static void Announce(bool victory, Keldrun::SceneName ownScene) { Announce(victory, ownScene, SideToShow()); }
    // Asynchronous unload of a scene by its table name, without a fade.
    static void UnloadOwnScene(Keldrun::SceneName scene);
};

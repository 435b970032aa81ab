#include "minigames/fakefloor/Victory.h"

void Victory::Initialize(const std::string& text, TeamColor team) {
    teamWin = team;
    if (auto* m = message.Get()) m->SetPlainText(text);
    gameObject()->SetActive(true);
    shown = true;
}

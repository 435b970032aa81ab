/*
 * Writes the countdown and both totals into text labels, skipping a label that is not set.
 */
#include "minigames/fakefloor/FakeFloorHeader.h"

#include <string>

void FakeFloorHeader::UpdateTimer(float time, float) {
    // Fractions are cut off: 9.8 shows 9, and negative times show 0.
    shownTime = time > 0 ? int(time) : 0;
    if (auto* t = timer.Get()) t->SetPlainText(std::to_string(shownTime) + " s");
}

void FakeFloorHeader::UpdateScore(int blue, int yellow) {
    if (auto* b = blueScore.Get()) b->SetPlainText("Azul " + std::to_string(blue));
    if (auto* y = yellowScore.Get()) y->SetPlainText("Amarelo " + std::to_string(yellow));
}

/*
 * Writes the seconds left, fractions cut: 2.9 shows "2 s", negatives "0 s".
 */
#include "minigames/penalty/TimerLabel.h"

#include <string>

void TimerLabel::UpdateTimer(float time, float) {
    shown = time > 0 ? int(time) : 0;
    if (auto* t = label.Get()) t->SetPlainText(std::to_string(shown) + " s");
}

/*
 * Writes side names and totals into the header's labels, skipping unset ones; totals arrive
 * through ScoreChanged.
 */
#include "minigames/bubbles/BubblesHeaderUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "minigames/bubbles/BubbleManager.h"

void BubblesHeaderUI::OnEnable() {
    // Track receives what Add returns, so this component holds the subscription; without a round
    // nothing is subscribed.
    if (auto* r = round.Get()) Track(r->ScoreChanged.Add(engine::Delegate<void(int, int)>::Bind(this, &BubblesHeaderUI::UpdateScore)));
}

void BubblesHeaderUI::UpdateScore(int blue, int yellow) {
    if (auto* t = blueScore.Get()) t->SetPlainText(std::to_string(blue));
    if (auto* t = yellowScore.Get()) t->SetPlainText(std::to_string(yellow));
}

void BubblesHeaderUI::SetNames(const std::string& blue, const std::string& yellow) {
    if (auto* t = blueName.Get()) t->SetPlainText(blue);
    if (auto* t = yellowName.Get()) t->SetPlainText(yellow);
}

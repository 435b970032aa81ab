/*
 * Pushes match values into the header strip and hooks its settings button to the pause modal. The
 * avatars are filled once in Start, while the timer and scores change only when a caller passes
 * new numbers. ShowSideAvatars stands outside the class because PlayerUIController fills its own
 * slots with it.
 */
#include "match/screens/HeaderGameplayUI.h"

#include <cmath>
#include <cstdio>

#include "backend/avatar/AvatarManager.h"
#include "match/services/MatchServices.h"

void ShowSideAvatars(const std::vector<engine::Ref<MatchMakingAvatar>>& slots) {
    // Once a colour is served, later slots of that colour are left untouched, as are slots of
    // other colours and empty references.
    bool blueDone = false, yellowDone = false;
    for (auto& ref : slots) {
        auto* slot = ref.Get();
        if (!slot) continue;
        if (slot->teamColor == TeamColor::Azul && !blueDone) {
            slot->InitializeAvatar(AvatarManager::BluePlayer().render, AvatarManager::BluePlayer().nickname);
            blueDone = true;
        } else if (slot->teamColor == TeamColor::Amarelo && !yellowDone) {
            slot->InitializeAvatar(AvatarManager::YellowPlayer().render, AvatarManager::YellowPlayer().nickname);
            yellowDone = true;
        }
    }
}

void HeaderGameplayUI::Start() {
    if (auto* b = btnSettings.Get()) b->onClick.AddListener(engine::Delegate<void()>::Bind(this, &HeaderGameplayUI::OpenPause));
    UpdateAvatars();
}

void HeaderGameplayUI::OpenPause() { MatchServices::Current().OpenModal(PAUSE_MODAL); }

void HeaderGameplayUI::UpdateAvatars() { ShowSideAvatars(avatars); }

std::string HeaderGameplayUI::FormatTimer(float timer) {
    char buf[32];
    // lround rounds to the nearest second: 9.6 shows as 10 and 4.4 as 04.
    std::snprintf(buf, sizeof buf, "%02ld", std::lround(timer));
    return buf;
}

void HeaderGameplayUI::UpdateTimer(float timer, float maxTimer) {
    if (auto* t = timerTMP.Get()) t->SetPlainText(FormatTimer(timer));
    // A maximum of zero or less empties the bar instead of dividing; 15 of 60 fills a quarter.
    if (auto* f = timerFill.Get()) f->fillAmount = maxTimer > 0 ? engine::Clamp01(timer / maxTimer) : 0;
}

void HeaderGameplayUI::UpdateScore(int bScore, int yScore) {
    if (auto* t = blueScore.Get()) t->SetPlainText(std::to_string(bScore));
    if (auto* t = yellowScore.Get()) t->SetPlainText(std::to_string(yScore));
}

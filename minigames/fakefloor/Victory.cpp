/*
 * Fills the winner panel with avatar, animation and message, then activates it and fades it in.
 */
#include "minigames/fakefloor/Victory.h"

#include "backend/avatar/AvatarManager.h"
#include "backend/avatar/CharacterAnimation.h"
#include "backend/avatar/FillCharacterAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

void Victory::Initialize(const std::string& text, TeamColor team) {
    teamWin = team;
    // Any team other than Amarelo, None included, shows the blue player.
    const AvatarPlayer& winner = team == TeamColor::Amarelo ? AvatarManager::YellowPlayer() : AvatarManager::BluePlayer();
    if (auto* avatar = rawAvatar.Get()) {
        avatar->texture = winner.render;
        avatar->gameObject()->SetActive(winner.render != nullptr);
    }
    if (auto* anim = winner.animation.Get()) {
        using Ids = FillCharacterAnimation::CharacterAnimations;
        // The character may be gone when "Right" ends, so the callback holds a Ref and checks it
        // before starting "Idle".
        engine::Ref<CharacterAnimation> held(anim);
        anim->PlayAnimation(int(Ids::Right), false, [held] {
            if (auto* a = held.Get()) a->PlayAnimation(int(Ids::Idle), true);
        });
    }
    if (auto* m = message.Get()) m->SetPlainText(text);
    gameObject()->SetActive(true);
    auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    // Starting from 0 lets the fade run in full even when the group is reused from an earlier
    // showing.
    group->alpha = 0;
    engine::UiTweens::Fade(group, 1, FADE_TIME);
    shown = true;
}

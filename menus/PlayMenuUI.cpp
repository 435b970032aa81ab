/*
 * Grows the play page's avatars and button in, passes button clicks to the controller's callback
 * and plays the tweens backwards on the way out. Initialize comes first, since the rewind needs
 * the tweens it creates.
 */
#include "menus/PlayMenuUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

void PlayMenuUI::Initialize() {
    PlayAnimations();
    // Zero scale and zero alpha keep the parts out of sight until the tweens bring them in. Each
    // call also adds a click listener, so call Initialize once per page.
    if (auto* a = avatar.Get()) a->gameObject()->localScale = {0, 0, 0};
    if (auto* g = avatarGroup.Get()) g->alpha = 0;
    if (auto* b = playBtn.Get()) b->gameObject()->localScale = {0, 0, 0};
    if (auto* b = buttonPlayGame.Get())
        b->onClick.AddAuthoredListener([self = engine::Ref<PlayMenuUI>(this)] {
            if (auto* ui = self.Get(); ui && ui->OnPlayGameClickCallback) ui->OnPlayGameClickCallback();
        });
}

void PlayMenuUI::PlayAnimations() {
    if (auto* a = avatar.Get())
        avatarScale = engine::Tweens::Scale(a->gameObject(), AVATAR_SCALE, animDuration)
                          .SetEase(engine::Ease::InOutElastic)
                          .SetAutoKill(false);
    if (auto* g = avatarGroup.Get())
        avatarFade = engine::UiTweens::Fade(g, 1, animDuration).SetEase(engine::Ease::InOutElastic).SetAutoKill(false);
    // The delay lets the button follow the avatars: it finishes at about 1.15 seconds, they at 1.
    if (auto* b = playBtn.Get())
        playBtnScale = engine::Tweens::Scale(b->gameObject(), 1.f, animDuration)
                           .SetDelay(BUTTON_DELAY)
                           .SetEase(engine::Ease::InOutElastic)
                           .SetAutoKill(false);
}

engine::Routine PlayMenuUI::RewindAnimations(std::function<void()> OnAnimationEnd) {
    avatarScale.PlayBackwards();
    avatarFade.PlayBackwards();
    playBtnScale.PlayBackwards();
    // Gives the rewind its full duration before the callback moves on.
    co_await engine::WaitForSeconds(animDuration);
    if (OnAnimationEnd) OnAnimationEnd();
}

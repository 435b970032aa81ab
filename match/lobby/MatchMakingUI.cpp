/*
 * Animates the waiting screen in when the component starts, backwards when the player leaves, and
 * fades its images before the first round. The entry tweens are kept as members so that the rewind
 * can reuse them and OnDestroy can kill them.
 */
#include "match/lobby/MatchMakingUI.h"

#include "engine/tween/Tweens.h"

namespace {
engine::Tween ScaleFrom(engine::RectTransform* rect, float from, float duration) {
    auto* go = rect->gameObject();
    // The start scale is applied at once, so the object is not seen at full size before the tween
    // begins.
    go->localScale = {from, from, 1};
    // Without this the finished tween would be gone by the time RewindAnimations plays it
    // backwards.
    return engine::Tweens::Scale(go, 1.0f, duration).SetEase(engine::Ease::InOutElastic).SetAutoKill(false);
}

engine::Tween MoveFrom(engine::RectTransform* rect, engine::Vec2 from, engine::Vec2 to, float duration) {
    engine::Ref<engine::RectTransform> ref(rect);
    rect->SetAnchoredPosition(from);
    return engine::Tweens::To(
               rect, [ref] { return ref ? ref->AnchoredPosition() : engine::Vec2{}; },
               [ref](engine::Vec2 v) {
                   if (ref) ref->SetAnchoredPosition(v);
               },
               to, duration)
        .SetEase(engine::Ease::InOutElastic)
        .SetAutoKill(false);
}
}  // namespace

void MatchMakingUI::PlayAnimations() {
    if (auto* l = logo.Get()) logoScale = ScaleFrom(l, 0.6f, animDuration);
    // Both cards slide at the player card's height, so they stay level even if the opponent card
    // was placed differently.
    const float y = playerAvatar ? playerAvatar->AnchoredY() : 0.0f;
    if (auto* p = playerAvatar.Get()) playerAvatarMove = MoveFrom(p, {-800, y}, {-256, y}, animDuration);
    if (auto* o = opponentAvatar.Get()) opponentAvatarMove = MoveFrom(o, {800, y}, {256, y}, animDuration);
    if (auto* v = vs.Get()) vsScale = ScaleFrom(v, 0.0f, animDuration);
    if (auto* c = cancelBtn.Get()) cancelBtnScale = ScaleFrom(c, 0.0f, animDuration);
}

void MatchMakingUI::RewindAnimations(std::function<void()> OnAnimationEnd) {
    for (auto* t : {&logoScale, &playerAvatarMove, &opponentAvatarMove, &vsScale, &cancelBtnScale}) t->PlayBackwards();
    StartCoroutine(AfterRewind(std::move(OnAnimationEnd)));
}

engine::Routine MatchMakingUI::AfterRewind(std::function<void()> done) {
    // Waits by time, not by tween callback. It matches the rewind because the entry tweens were
    // made with the same animDuration, which should not change in between.
    co_await engine::WaitForSeconds(animDuration);
    if (done) done();
}

void MatchMakingUI::FadeOutAnim(std::function<void()> OnFadeOut) {
    // Stays true until a live image is found. It picks the one tween that carries the callback, so
    // the callback runs once: with a dead first reference and a live second one, the second tween
    // gets it.
    bool first = true;
    for (auto& ref : imagesToFade) {
        auto* image = ref.Get();
        if (!image) continue;
        auto tween = engine::Tweens::To(
            image, [ref] { return ref ? ref->Alpha() : 0.0f; },
            [ref](float a) {
                if (auto* i = ref.Get()) i->SetAlpha(a);
            },
            0.0f, 0.5f);
        if (first && OnFadeOut) tween.OnComplete([OnFadeOut] { OnFadeOut(); });
        first = false;
    }
    for (auto& ref : rawImages) {
        auto* image = ref.Get();
        if (!image) continue;
        // Runs alongside the frames for the same 0.5 seconds and carries no callback; raw images
        // alone do not delay the caller.
        engine::Tweens::To(
            image, [ref] { return ref ? ref->Alpha() : 0.0f; },
            [ref](float a) {
                if (auto* i = ref.Get()) i->SetAlpha(a);
            },
            0.0f, 0.5f);
    }
    // Nothing to fade would leave the caller waiting for ever.
    if (first && OnFadeOut) OnFadeOut();
}

void MatchMakingUI::OnDestroy() {
    for (auto* t : {&logoScale, &playerAvatarMove, &opponentAvatarMove, &vsScale, &cancelBtnScale}) t->Kill(false);
}

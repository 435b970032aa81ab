#include "foundation/scenes/BG.h"

#include "engine/core/Time.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Graphic.h"

namespace Keldrun {

void BG::Awake() {
    // A builder may have recorded them already and then opened the panels.
    if (!closedRecorded) SetToClosePos();
    // Every finished opening restores normal game speed, whatever paused it.
    OnOpen.Add([] { engine::Time::SetTimeScale(1); });
}

void BG::SetToClosePos() {
    closedRecorded = true;
    if (auto* u = bgUp.Get()) bgUpClosePos = u->AnchoredY();
    if (auto* d = bgDown.Get()) bgDownClosePos = d->AnchoredY();
}

void BG::SetToOpenPos() {
    if (auto* u = bgUp.Get()) u->SetAnchoredY(openPos);
    if (auto* d = bgDown.Get()) d->SetAnchoredY(-openPos);
}

void BG::PlayOpenAnimation() {
    if (auto* u = bgUp.Get()) u->SetAnchoredY(bgUpClosePos);
    if (auto* d = bgDown.Get()) d->SetAnchoredY(bgDownClosePos);
    Animate(openPos, -openPos, true);
}

void BG::PlayCloseAnimation() {
    SetToOpenPos();
    Animate(bgUpClosePos, bgDownClosePos, false);
}

void BG::Animate(float upTo, float downTo, bool opening) {
    // A new animation replaces a running one; the old one's completion must not fire. The
    // continuations of a move the other way were for an end it will never reach: drop them.
    upTween.Kill();
    downTween.Kill();
    if (animating && runningOpening != opening) (runningOpening ? openOnce : closeOnce).clear();
    animating = true;
    runningOpening = opening;
    if (auto* u = bgUp.Get()) upTween = engine::UiTweens::AnchorPosY(u, upTo, 1.f).SetUpdate(true);
    engine::Ref<BG> self(this);
    if (auto* d = bgDown.Get()) {
        downTween = engine::UiTweens::AnchorPosY(d, downTo, 1.f).SetUpdate(true).OnComplete([self, opening] {
            if (auto* bg = self.Get()) bg->Finished(opening);
        });
    } else {
        Finished(opening);
    }
}

void BG::Finished(bool opening) {
    animating = false;
    auto& once = opening ? openOnce : closeOnce;
    auto run = std::move(once);
    once.clear();
    engine::Ref<BG> self(this);
    (opening ? OnOpen : OnClose).Invoke();
    for (auto& fn : run) {
        if (!self) return;
        if (fn) fn();
    }
}

BG* BG::Find(engine::Scene* preferScene) {
    if (preferScene)
        if (auto* bg = engine::FindObjectOfType<BG>(false, preferScene)) return bg;
    return engine::FindObjectOfType<BG>();
}

BG* BG::Create(engine::GameObject* canvas, engine::Color up, engine::Color down) {
    engine::ConstructionScope scope;
    auto* root = engine::CreateUiObject("BG", canvas);
    engine::RectTransform::Of(root)->Stretch();
    auto* bg = root->AddComponent<BG>();
    auto* upImg = engine::CreateImage(root, "bgUp", up, {1080, 1000});
    auto* downImg = engine::CreateImage(root, "bgDown", down, {1080, 1000});
    auto* u = engine::RectTransform::Of(upImg->gameObject());
    auto* d = engine::RectTransform::Of(downImg->gameObject());
    // Closed: each panel covers half the screen and a little past the centre.
    u->Place({0.5f, 0.5f}, {0, 480}, {1080, 1000});
    d->Place({0.5f, 0.5f}, {0, -480}, {1080, 1000});
    bg->bgUp = u;
    bg->bgDown = d;
    bg->SetToClosePos();
    return bg;
}

}  // namespace Keldrun

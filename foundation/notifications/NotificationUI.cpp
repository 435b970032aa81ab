/*
 * Slides one toast at a time in, holds it, slides it back and then tells the caller. Each toast
 * has a shared record that the tween callbacks hold, so a late callback can see whether its toast
 * is already closing or done. Both the timed end and a tap go through the slide back to the same
 * finishing step, while stopping skips the completion.
 */
#include "foundation/notifications/NotificationUI.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void NotificationUI::NotificationAnimation(const NotificationScriptable& scriptable, Delegate<void()> onComplete) {
    RectTransform* panel = rectPanelNotification.Get();
    if (!panel) {
        // With no panel the toast counts as shown, so a caller waiting for completion can go on.
        onComplete();
        return;
    }
    // Read before the first move, while the panel is still at rest; the slide back returns here.
    if (_originalY == -1) _originalY = panel->AnchoredY();
    // The walk only starts a toast after the last one completed; a stray one is dropped.
    slideIn.Kill();
    _tween.Kill();

    auto toast = std::make_shared<Showing>();
    toast->scriptable = scriptable;
    toast->onComplete = std::move(onComplete);
    current = toast;

    if (auto* m = message.Get()) m->SetText(scriptable.notificationText);
    if (auto* bg = background.Get()) bg->color = scriptable.notificationColor.ToColor();
    if (auto* b = buttonNotification.Get()) {
        // The button outlives the toast, so without this each toast would add one more listener.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(Delegate<void()>::Bind(this, &NotificationUI::OnTap));
    }

    // The hold is the delay of the slide back: with the defaults a toast takes 0.3 + 1.5 + 0.3 =
    // 2.1 s.
    slideIn = UiTweens::AnchorPosY(panel, 0, _durationAnimation)
                  .SetEase(Ease::OutBack)
                  .SetUpdate(true)
                  .SetLink(this)
                  .OnComplete([this, toast] {
                      if (toast->closing || toast->done) return;
                      SlideBack(toast, toast->scriptable.duration);
                  });
}

void NotificationUI::SlideBack(const std::shared_ptr<Showing>& toast, float delay) {
    RectTransform* panel = rectPanelNotification.Get();
    if (!panel) {
        Finish(toast);
        return;
    }
    _tween = UiTweens::AnchorPosY(panel, _originalY, _durationAnimation)
                 .SetEase(Ease::InBack)
                 .SetDelay(delay)
                 .SetUpdate(true)
                 .SetLink(this)
                 .OnComplete([this, toast] { Finish(toast); });
}

void NotificationUI::OnTap() {
    std::shared_ptr<Showing> toast = current;
    // One tap per toast: a second tap while it slides away changes nothing.
    if (!toast || toast->closing || toast->done) return;
    toast->closing = true;
    Ref<NotificationUI> self(this);
    toast->scriptable.onClick();
    // The tap action may have destroyed this component, stopped the toast or started another, so
    // all three are checked before the panel is touched.
    if (!self || toast->done || current != toast) return;
    // A tap during the slide-in turns it round where it is, so the toast completes once.
    slideIn.Kill();
    _tween.Kill();
    SlideBack(toast, 0);
}

void NotificationUI::Finish(const std::shared_ptr<Showing>& toast) {
    if (toast->done) return;
    toast->done = true;
    // Cleared before the callback, which may start the next toast at once; clearing afterwards
    // would wipe that one.
    if (current == toast) current.reset();
    toast->onComplete();
}

void NotificationUI::Stop() {
    slideIn.Kill();
    _tween.Kill();
    // Marked done without running `onComplete`, so a callback still holding the record does
    // nothing.
    if (current) current->done = true;
    current.reset();
    if (auto* panel = rectPanelNotification.Get(); panel && _originalY != -1) panel->SetAnchoredY(_originalY);
}

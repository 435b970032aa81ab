/*
 * Animates one panel's scale for opening and closing and reports the end of each through a
 * callback.
 */
#include "foundation/modal/ModalUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Keldrun {

void ModalUI::OpenModal(const ModalUI_Parameters& parameters) {
    Action done = parameters.OnComplete;
    engine::RectTransform* rt = modal.Get();
    if (!rt) {
        // With no rectangle there is nothing to animate, so the callback runs at once and the
        // caller is not left waiting.
        done();
        return;
    }
    engine::GameObject* panel = rt->gameObject();
    engine::Tweens::Kill(panel);
    panel->localScale = {0, 0, 1};
    openTween = engine::Tweens::Scale(panel, engine::Vec3{1, 1, 1}, ANIMATION_TIME)
                    .SetEase(engine::Ease::OutBack)
                    .SetUpdate(true)
                    .OnComplete([done] { done(); });
}

void ModalUI::CloseModal(Action OnComplete) {
    engine::RectTransform* rt = modal.Get();
    if (!rt) {
        OnComplete();
        return;
    }
    if (openTween.IsActive()) openTween.Kill(true);
    engine::GameObject* panel = rt->gameObject();
    engine::Tweens::Kill(panel);
    // A stopped tween can leave the scale anywhere between, so the shrink is given a fixed
    // starting point.
    panel->localScale = {1, 1, 1};
    engine::Tweens::Scale(panel, engine::Vec3{0, 0, 1}, ANIMATION_TIME)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([OnComplete] { OnComplete(); });
}

}  // namespace Keldrun

#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "foundation/modal/ModalStruct.h"

namespace Keldrun {

// Scales a pop-up's panel in and out. Real time, so pop-ups move while the game is paused.
class ModalUI : public engine::Component {
public:
    static constexpr float ANIMATION_TIME = 0.5f;

    engine::Ref<engine::RectTransform> modal;  // the rectangle that is scaled

    // Scale 0 -> 1 with an out-back ease, then OnComplete.
    void OpenModal(const ModalUI_Parameters& parameters);
    // Scale 1 -> 0 with an in-back ease, then OnComplete. An open still running is finished
    // first (its completion runs), so a close right after an open never loses either callback.
    void CloseModal(Action OnComplete);

private:
    engine::Tween openTween;
};

}  // namespace Keldrun

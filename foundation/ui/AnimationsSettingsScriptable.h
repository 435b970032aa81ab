#pragma once
#include "engine/tween/Ease.h"

namespace Keldrun {

// Shared open/close settings of small pop-overs (the friends screen's action menu).
struct AnimationsSettingsScriptable {
    float AnimationTime = 0.25f;
    engine::Ease OpenEase = engine::Ease::OutBack;
    engine::Ease CloseEase = engine::Ease::InBack;
};

}  // namespace Keldrun

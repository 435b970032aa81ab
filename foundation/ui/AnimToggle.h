#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace Keldrun {

// An on/off switch whose knob slides between its two resting places.
class AnimToggle : public engine::Component {
public:
    static constexpr float MOVE_TIME = 0.3f;

    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Image> onImage;   // knob shown while on
    engine::Ref<engine::Image> offImage;  // knob shown while off
    engine::Ref<engine::Image> background;
    std::string onBG;   // background sprite while on
    std::string offBG;  // background sprite while off
    engine::Vec3 onLocalPosition;   // recorded when the component starts
    engine::Vec3 offLocalPosition;

    void Start() override;
    // Slides the visible knob to the other side, then shows the state. Each slide ends by
    // applying its own state, so of two quick calls the later one decides what shows.
    void SetToggle(bool state);
    // Shows a state at once, no slide.
    void SetToggleImageOn(bool state);
};

}  // namespace Keldrun

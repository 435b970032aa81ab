#pragma once
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace Keldrun {

// A tiled background that scrolls: the texture offset follows the game time.
class BackgroundOffsetBehaviour : public engine::Component {
public:
    float scrollX = -2;
    float scrollY = -2;
    engine::Ref<engine::RawImage> material;  // the object's image, taken when it starts

    void Start() override { material = GetComponent<engine::RawImage>(); }
    void Update() override {
        auto* m = material.Get();
        if (!m) return;
        float t = float(engine::Time::GetTime());
        m->uvRect.x = t * scrollX;
        m->uvRect.y = t * scrollY;
    }
};

}  // namespace Keldrun

/*
 * Turns the animation's named events into calls on the view: "Loop" lets a requested close go
 * ahead and "Finish" runs the close action. Other names are ignored, and without a view nothing
 * happens.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Animator.h"
#include "foundation/raycast/BlockRaycastUI.h"

// Hears the blocker animation's events and passes them to the view.
class BlockRaycastEvents : public engine::Component, public engine::IAnimationEventReceiver {
public:
    engine::Ref<BlockRaycastUI> uiBlockRaycast;

    void Loop() {
        if (auto* ui = uiBlockRaycast.Get()) ui->SetReadyLoop();
    }
    void Finish() {
        if (auto* ui = uiBlockRaycast.Get()) ui->OnFinishAnimation();
    }
    void OnAnimationEvent(const std::string& name) override {
        if (name == "Loop") Loop();
        else if (name == "Finish") Finish();
    }
};

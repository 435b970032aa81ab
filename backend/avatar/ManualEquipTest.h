#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonAnimation.h"

// Tries templates in a scene: when created it puts each hook's picture, as a copy of the
// template attachment re-mapped onto it, into the named skin of its own skeleton.
class ManualEquipTest : public engine::Component {
public:
    struct Hook {
        std::string slot;
        std::string templateSkin;
        std::string templateAttachment;
        std::shared_ptr<const engine::RuntimeImage> newSpriteAttachment;
    };
    std::string skeletonDataAsset;
    std::string sourceMaterial;
    bool applyPMA = true;  // our pictures are straight alpha; kept for the same fields
    std::vector<Hook> equippables;
    engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
    engine::Ref<engine::SkeletonAnimation> skeletonMecanism;
    std::string tortanacara = "Cena_Torta_VENCE";
    std::string tortanacaraIdle = "Torta_Idle";

    // Hooks put in place when created (an unknown slot, skin or attachment is skipped with a line).
    int Applied() const { return applied; }
    // `tortanacara` once, then `tortanacaraIdle` in a loop.
    void PlayAnimation();

protected:
    void Awake() override;

private:
    int applied = 0;
};

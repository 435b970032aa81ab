#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/RectTransform.h"

// Scales a skeletal avatar drawn in the screen layout by the screen's shape every frame, with
// no clamp: tall phones scale past maxScale, squarer screens below minScale. A shape that would
// take the scale to SMALLEST_SCALE or less (square or landscape screens with wide bounds) gets
// SMALLEST_SCALE, so the avatar neither vanishes nor turns mirrored; that is logged once.
class SkeletonViewAspectScale : public engine::Component {
public:
    static constexpr float SMALLEST_SCALE = 0.05f;

    bool m_isEditorUpdateStopped = false;
    engine::Ref<engine::RectTransform> rect;
    float scaleSize = 1;  // not read
    float minScale = 1;
    float maxScale = 1;
    engine::Ref<engine::SkeletonAnimation> skeletonGraphic;

    // The unclamped scale; `floored` tells whether SMALLEST_SCALE was used.
    static float ScaleFor(float aspectFactor, float minScale, float maxScale, bool* floored = nullptr);
    float CurrentScale();
    // Builds the skeleton once; again only with `overwrite`.
    void Initialize(bool overwrite = false);
    bool IsInitialized() const { return m_isInitialized; }
    int Builds() const { return builds; }

protected:
    void Start() override;
    void Update() override;

private:
    bool m_isInitialized = false;
    bool floorLogged = false;
    int builds = 0;
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

// Scales a screen element by the screen's shape every frame: minScale on a 4:3 portrait screen,
// maxScale on 16:9, in between by the aspect factor, clamped to the two.
class TransformScale : public engine::Component {
public:
    bool m_isEditorUpdateStopped = false;
    engine::Ref<engine::RectTransform> rect;
    float scaleSize = 1;  // not read
    float minScale = 1;
    float maxScale = 1;

    static float ScaleFor(float aspectFactor, float minScale, float maxScale);
    float CurrentScale() const;
    // Nothing to build; kept for the same call as the skeletal variant.
    void Initialize(bool overwrite = false);
    bool IsInitialized() const { return m_isInitialized; }

protected:
    void Start() override;
    void Update() override;

    bool m_isInitialized = false;
};

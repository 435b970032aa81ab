/*
 * Works out one scale from the screen's aspect factor on each Update and writes it to all three
 * axes, so a change of screen shape shows on the next update.
 */
#include "backend/avatar/TransformScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

float TransformScale::ScaleFor(float aspectFactor, float minScale, float maxScale) {
    const float s = minScale + (maxScale - minScale) * aspectFactor;
    // std::clamp needs its low bound first, and minScale may be the larger one. With minScale 1
    // and maxScale 0.8, a factor of 1.5 gives 0.7, which is held at 0.8.
    return std::clamp(s, std::min(minScale, maxScale), std::max(minScale, maxScale));
}

float TransformScale::CurrentScale() const { return ScaleFor(engine::Screen::AspectFactor(), minScale, maxScale); }

void TransformScale::Initialize(bool overwrite) {
    if (m_isInitialized && !overwrite) return;
    if (!rect.Get()) rect = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(gameObject()));
    m_isInitialized = true;
}

void TransformScale::Start() { Initialize(); }

void TransformScale::Update() {
    if (m_isEditorUpdateStopped) return;
    const float s = CurrentScale();
    gameObject()->localScale = {s, s, s};
}

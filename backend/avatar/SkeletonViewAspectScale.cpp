/*
 * Finds or builds the avatar's skeleton at Start, then sets the object's scale from the screen's
 * aspect factor on each Update. CurrentScale feeds the live factor to ScaleFor and handles the
 * one-time warning, so ScaleFor itself stays a plain calculation.
 */
#include "backend/avatar/SkeletonViewAspectScale.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

float SkeletonViewAspectScale::ScaleFor(float aspectFactor, float minScale, float maxScale, bool* floored) {
    const float s = minScale + (maxScale - minScale) * aspectFactor;
    // Written as a negated "greater than" so that a NaN scale also counts as low. With bounds 0.5
    // and 1, a factor of 1.2 gives 1.1 and is kept, while a factor of -1 gives 0 and becomes 0.05.
    const bool low = !(s > SMALLEST_SCALE);
    if (floored) *floored = low;
    return low ? SMALLEST_SCALE : s;
}

float SkeletonViewAspectScale::CurrentScale() {
    bool floored = false;
    const float s = ScaleFor(engine::Screen::AspectFactor(), minScale, maxScale, &floored);
    if (floored && !floorLogged) {
        floorLogged = true;
        const engine::Vec2 screen = engine::Screen::Size();
        char line[200];
        // The object's name can be of any length; snprintf cuts the line to fit the buffer.
        std::snprintf(line, sizeof line, "[Avatar] a %dx%d screen would scale '%s' to %.3f or less; it is kept at %.2f", int(screen.x),
                      int(screen.y), gameObject()->Name().c_str(), double(SMALLEST_SCALE), double(SMALLEST_SCALE));
        engine::Log::Warning(line);
    }
    return s;
}

void SkeletonViewAspectScale::Initialize(bool overwrite) {
    if (!rect.Get()) rect = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(gameObject()));
    if (!skeletonGraphic.Get()) skeletonGraphic = engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
    // Checked after the two lookups, so an empty reference is filled again even on a call that
    // builds nothing.
    if (m_isInitialized && !overwrite) return;
    if (auto* sa = skeletonGraphic.Get()) {
        // Built afresh only when asked to; a built skeleton keeps its dressing.
        if (overwrite || !sa->Valid()) sa->Initialize(overwrite);
        ++builds;
    }
    m_isInitialized = true;
}

void SkeletonViewAspectScale::Start() { Initialize(false); }

void SkeletonViewAspectScale::Update() {
    if (m_isEditorUpdateStopped) return;
    const float s = CurrentScale();
    gameObject()->localScale = {s, s, s};
}

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class RectTransform;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Per-child layout hints; a negative value means "use the child's current size".
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

// Stacks the active children along one axis, top to bottom or left to right.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    // Places the children now.
    void Rebuild();
    // Size the group wants for its children (padding included).
    Vec2 PreferredSize();
    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit LayoutGroup(int mainAxis) : axis(mainAxis) {}

private:
    int axis;  // 0 horizontal, 1 vertical
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

// Resizes its rect to the preferred size of its layout group or label.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Rebuild();
    void OnEnable() override;
    void OnDisable() override;
};

// Keeps a width/height ratio (aspectRatio = width / height).
class AspectRatioFitter : public Component {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;
    void Rebuild();
    void OnEnable() override;
    void OnDisable() override;
};

class LayoutRebuilder {
public:
    // Lays out `rect`'s subtree now (fitters, then groups).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Every layout in the loaded scenes; runs before input and drawing each frame.
    static void RebuildAll();
    static void RebuildUnder(GameObject* root);
};

}  // namespace engine

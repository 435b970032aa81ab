#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Affine2D.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/RuntimeImage.h"

namespace engine {

// One thing to draw, renderer-neutral. `transform` maps the shape's local space (centre at
// the origin, y up) to world space. Rect, ellipse and image cover [-w/2, w/2] x [-h/2, h/2];
// a polygon's `points` are in the same local space. Items come in draw order (back first).
struct DrawItem {
    ShapeKind kind = ShapeKind::Rect;
    Affine2D transform;
    float width = 0, height = 0;
    Color color{};                                // slot tint times shape colour
    std::string imagePath;                        // asset path of an image, or empty
    std::shared_ptr<const RuntimeImage> image;    // run-time picture; wins over imagePath
    std::vector<Vec2> points;
    std::string slot;
    std::string attachment;
};

using DrawList = std::vector<DrawItem>;

}  // namespace engine

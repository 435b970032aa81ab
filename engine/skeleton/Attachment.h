#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/RuntimeImage.h"

namespace engine {

enum class ShapeKind { Image, Rect, Ellipse, Polygon };

// One drawn piece of an attachment, placed in its slot's bone space: centre (x, y), size,
// rotation in degrees. An image stretches over the size; a polygon's points are relative to
// the centre (before rotation). Image pieces name an asset path or carry a run-time picture.
struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    float x = 0, y = 0;
    float width = 0, height = 0;
    float rotation = 0;
    Color color{};
    std::string imagePath;
    std::shared_ptr<const RuntimeImage> image;
    std::vector<Vec2> points;
};

// What a slot shows: one or more shapes drawn in order.
struct Attachment {
    std::string name;
    std::vector<Shape> shapes;

    // Axis-aligned bounds of every shape in bone space.
    Rect Bounds() const;
    // A copy showing `picture` over this attachment's place: an image piece keeps its place
    // and size, shapes are replaced by one image over their bounds.
    Attachment WithImage(std::shared_ptr<const RuntimeImage> picture) const;
};

}  // namespace engine

/*
 * Draws a posed skeleton through a painter, one draw item at a time. DrawWorld fetches the list
 * from the SkeletonAnimation on the same object, and PaintDrawList is static so that other code
 * can paint a list it prepared itself.
 */
#include "engine/skeleton/SkeletonDrawable.h"

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

void SkeletonDrawable::DrawWorld(engine::Painter& painter) {
    auto* sa = GetComponent<engine::SkeletonAnimation>();
    if (!sa || !sa->Valid()) return;
    PaintDrawList(painter, sa->BuildDrawList());
}

void SkeletonDrawable::PaintDrawList(engine::Painter& painter, const engine::DrawList& items) {
    const engine::Affine2 world = painter.Transform();
    for (const auto& item : items) {
        const auto& t = item.transform;
        // Starts from the saved transform each time, so one item's placement does not add to the
        // next.
        painter.SetTransform(world * engine::Affine2{t.a, t.b, t.c, t.d, t.tx, t.ty});
        // Centred on the origin, so rotation turns a shape about its middle.
        const engine::Rect box{-item.width / 2, -item.height / 2, item.width, item.height};
        switch (item.kind) {
            case engine::ShapeKind::Rect: painter.FillRect(box, item.color); break;
            case engine::ShapeKind::Ellipse: painter.FillEllipse(box, item.color); break;
            case engine::ShapeKind::Polygon: painter.Polygon(item.points, item.color); break;
            case engine::ShapeKind::Image:
                if (item.image) painter.Picture(item.image, box, item.color);
                else if (!item.imagePath.empty()) painter.Image(item.imagePath, box, item.color);
                break;
        }
    }
    // Gives the caller its transform back.
    painter.SetTransform(world);
}

}  // namespace engine

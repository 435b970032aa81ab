/*
 * Paints a skeleton inside a UI rect by scaling and centring its draw list, then tinting it.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/skeleton/SkeletonDrawable.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SkeletonGraphic::Paint(Painter& painter, float alpha) {
    auto* sa = Skeleton();
    auto* rt = rectTransform();
    if (!sa || !sa->Valid() || !rt || viewHeight <= 0) return;
    const Rect r = rt->GetRect();
    const float scale = r.h / viewHeight;
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // Puts `viewCentre` on the rect's centre. A rect 70 high with a 350 view gives scale 0.2, so
    // rig height 165 is shifted by 33.
    const Affine2D root = Affine2D::FromTrs({centre.x - viewCentre.x * scale, centre.y - viewCentre.y * scale}, 0, {scale, scale});
    DrawList items = sa->GetSkeleton()->BuildDrawList(root);
    const Color c = DrawColor(alpha);
    for (auto& item : items) item.color = {item.color.r * c.r, item.color.g * c.g, item.color.b * c.b, item.color.a * c.a};
    SkeletonDrawable::PaintDrawList(painter, items);
}

}  // namespace engine

/*
 * Builds a box-collider object for a penalty game and paints it from that collider's current
 * bounds, so the picture follows the physics shape.
 */
#include "minigames/penalty/PenaltyBlock.h"

#include "engine/physics/Collider2D.h"

void PenaltyBlockView::DrawWorld(engine::Painter& p) {
    auto* box = GetComponent<engine::BoxCollider2D>();
    if (!box) return;
    engine::Rect r = box->Bounds();
    p.FillRect(r, color);
    // The label's position is 0.32 above the box's top edge and 0.35 to the left of its left edge.
    if (!label.empty()) p.Text(label, {r.x - 0.35f, r.y + r.h + 0.32f}, 0.2f, color, true);
}

engine::GameObject* CreatePenaltyBlock(const std::string& name, engine::Vec2 centre, engine::Vec2 size, engine::Color color,
                                       int layer) {
    auto* go = engine::GameObject::Create(name);
    go->localPosition = engine::Vec3(centre);
    go->AddComponent<engine::BoxCollider2D>()->size = size;
    auto* view = go->AddComponent<PenaltyBlockView>();
    view->color = color;
    view->layer = layer;
    return go;
}

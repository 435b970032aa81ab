#include "minigames/bubbles/WorldLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Text.h"

void WorldLabel::DrawWorld(engine::Painter& p) {
    if (!visible || text.empty()) return;
    engine::Vec3 s = gameObject()->LossyScale();
    engine::Vec3 at = gameObject()->Position();
    engine::Affine2 saved = p.Transform();
    p.SetTransform(saved * engine::Affine2::TRS(at.xy(), 0, {s.x, s.y}));
    // Width from the font when the renderer is there; an estimate keeps it centred headless.
    float width = size * 0.6f * float(text.size());
    if (auto* m = engine::Text::Measurer()) {
        // Measure in canvas units at a reference size and scale back to world units.
        float ref = 100;
        width = m->MeasureWidth(text, ref, bold) / ref * size;
    }
    p.Text(text, {-width / 2, size * 0.6f}, size, color, bold);
    p.SetTransform(saved);
}

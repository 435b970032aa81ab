/*
 * Draws the figure from plain shapes in local units, under a transform built from the object's
 * position and scale, and restores the painter's transform afterwards.
 */
#include "foundation/ui/Palette.h"
#include "minigames/bubbles/HostessFigure.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UiFactory.h"

void HostessFigure::DrawWorld(engine::Painter& p) {
    using engine::Color;
    engine::Vec3 s = gameObject()->LossyScale();
    engine::Affine2 saved = p.Transform();
    p.SetTransform(saved * engine::Affine2::TRS(gameObject()->Position().xy(), 0, {s.x, s.y}));
    Color dress = skin == "Amarelo" ? Keldrun::Palette::AMARELO : Keldrun::Palette::AZUL;
    Color skinTone = Color::FromRgb(0xE8B48A);
    p.Polygon({{-0.45f, -1.0f}, {0.45f, -1.0f}, {0.18f, 0.15f}, {-0.18f, 0.15f}}, dress);
    p.FillRect({-0.07f, 0.1f, 0.14f, 0.18f}, skinTone);
    // Hair goes first: both circles end at 0.23 below, but hair tops out at 0.77 and the face at
    // 0.67.
    p.FillCircle({0, 0.5f}, 0.27f, Color::FromRgb(0x5A3A22));
    p.FillCircle({0, 0.45f}, 0.22f, skinTone);
    p.Line({0.18f, 0.0f}, {0.55f, 0.35f}, 0.08f, skinTone);
    p.SetTransform(saved);
}

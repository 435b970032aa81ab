/*
 * Builds the playable wire scene in code and holds its drawing and touch helpers.
 * BuildShockWireScene creates the view, walls, wire, finish, ring and header, then links them by
 * Refs. At run time touches go from RingGrabArea to Ring, and the ring's rays test the wire's
 * collider. In single player FinishLine's trigger reaches ShockManager, which also sends the time
 * to TimerLabel. WireView and RingView only draw, from positions and points read afresh in each
 * call.
 */
#include "foundation/ui/Palette.h"
#include "minigames/shockwire/ShockWireScene.h"

#include <cmath>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "match/state/SinglePlayerManager.h"
#include "minigames/penalty/PenaltyBlock.h"
#include "minigames/penalty/PenaltyView.h"
#include "minigames/penalty/TimerLabel.h"
#include "minigames/shockwire/FinishLine.h"
#include "minigames/shockwire/Ring.h"
#include "minigames/shockwire/ShockManager.h"

using engine::Color;
using engine::GameObject;
using engine::Painter;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Color WIRE_COLOR = Color::FromRgb(0xC9D3DD);
constexpr Color WALL_COLOR = Color::FromRgb(0x2C3E55);
constexpr Color RING_COLOR = Color::FromRgb(0xFFC81E);
constexpr Color SHOCK_COLOR = Color::FromRgb(0xE0413A);
constexpr Color FINISH_COLOR = Color::FromRgb(0x2DB84C);

// Draws the wire's polyline with its posts at both ends.
class WireView : public engine::Component, public engine::IWorldDrawable {
public:
    void DrawWorld(Painter& p) override {
        auto* edge = GetComponent<engine::EdgeCollider2D>();
        // One point makes no segment: nothing is drawn, the start label included.
        if (!edge || edge->points.size() < 2) return;
        Vec2 base = gameObject()->Position().xy();
        for (size_t i = 0; i + 1 < edge->points.size(); ++i)
            p.Line(base + edge->points[i], base + edge->points[i + 1], 0.07f, WIRE_COLOR);
        // Radius 0.045 is more than half the 0.07 line width, so the discs cover the gaps at the
        // bends.
        for (size_t i = 0; i < edge->points.size(); ++i) p.FillCircle(base + edge->points[i], 0.045f, WIRE_COLOR);
        p.Text("INÍCIO", {ShockWireLayout::START.x - 0.45f, ShockWireLayout::START.y - 0.75f}, 0.2f, WIRE_COLOR, true);
    }
    int DrawOrder() const override { return 1; }
    int DrawLayer() const override { return ShockWireLayout::DRAW_LAYER; }
};

// The ring and its handle; the animator's shock state tints it.
class RingView : public engine::Component, public engine::IWorldDrawable {
public:
    Color color = RING_COLOR;
    void DrawWorld(Painter& p) override {
        Vec2 c = gameObject()->Position().xy();
        // Middle of the band: (0.5 + 0.45) / 2 = 0.475, with a width of 0.05.
        const float r = (ShockWireLayout::RING_RADIUS + ShockWireLayout::RING_INNER) / 2;
        const float width = ShockWireLayout::RING_RADIUS - ShockWireLayout::RING_INNER;
        p.Line(c + Vec2{0, -ShockWireLayout::RING_RADIUS}, c + Vec2{0.35f, -1.3f}, 0.09f, color);
        p.FillCircle(c + Vec2{0.35f, -1.3f}, 0.12f, color);
        constexpr int SEGMENTS = 48;
        for (int i = 0; i < SEGMENTS; ++i) {
            // 48 chords of 7.5 degrees; the last ends at a full turn and closes the ring.
            float a0 = float(i) * 6.2831853f / SEGMENTS, a1 = float(i + 1) * 6.2831853f / SEGMENTS;
            p.Line(c + Vec2{std::cos(a0), std::sin(a0)} * r, c + Vec2{std::cos(a1), std::sin(a1)} * r, width * 1.6f, color);
        }
    }
    int DrawOrder() const override { return 2; }
    int DrawLayer() const override { return ShockWireLayout::DRAW_LAYER; }
};

// A touch area on the screen image that stays over the ring and hands its drags to it:
// the image above the quiz takes every touch, so the world behind it never sees one.
class RingGrabArea : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    engine::Ref<Ring> ring;
    void OnBeginDrag(engine::PointerEventData& e) override {
        if (auto* r = ring.Get()) r->OnBeginDrag(e);
    }
    void OnDrag(engine::PointerEventData& e) override {
        if (auto* r = ring.Get()) r->OnDrag(e);
    }
    void OnEndDrag(engine::PointerEventData& e) override {
        if (auto* r = ring.Get()) r->OnEndDrag(e);
    }
    // Runs after the Updates of the frame, so the area takes the place the ring has just moved to.
    void LateUpdate() override {
        auto* r = ring.Get();
        auto* cam = engine::Camera::Main();
        auto* rt = engine::RectTransform::Of(gameObject());
        if (!r || !cam || !rt) return;
        Vec3 s = cam->WorldToScreenPoint(r->gameObject()->Position());
        // Screen points count from a corner, anchored positions from the centre: a ring at
        // mid-screen gives (0, 0).
        rt->SetAnchoredPosition({s.x - engine::REFERENCE_WIDTH / 2, s.y - engine::REFERENCE_HEIGHT / 2});
    }
};

GameObject* Block(const std::string& name, Vec2 centre, Vec2 size, Color color) {
    return CreatePenaltyBlock(name, centre, size, color, ShockWireLayout::DRAW_LAYER);
}

}  // namespace

void BuildShockWireScene() {
    // Read once here: a match that starts later does not change debugTest.
    const bool noMatch = !SinglePlayerManager::Info;

    // The ring's drag maps the pointer through the input camera.
    auto* canvas = CreatePenaltyView("Wire", ShockWireLayout::CAMERA, ShockWireLayout::CAMERA_SIZE, ShockWireLayout::DRAW_LAYER,
                                     Color::FromRgb(0x16202C));

    // Walls: the ceiling keeps the ring down on the wire, the left wall behind the start.
    Block("WallTop", {0, (ShockWireLayout::CEILING_BOTTOM + 3.f) / 2}, {6.f, 3.f - ShockWireLayout::CEILING_BOTTOM}, WALL_COLOR);
    // Right edge at -3.175 + 0.5 = -2.675; top at -4.2 + 3.35 = -0.85, level with the ceiling's
    // underside.
    Block("WallLeft", {ShockWireLayout::LEFT_WALL_RIGHT - 0.5f, -4.2f}, {1.f, 6.7f}, WALL_COLOR);

    auto* wire = GameObject::Create("Wire");
    auto* edge = wire->AddComponent<engine::EdgeCollider2D>();
    // Points are relative to the wire object, which stays at the origin. The first segment runs
    // through START (-2, -3), so the ring begins with the wire 0.45 from both inner edges, beyond
    // the 0.15 rays.
    edge->points = {{-2.9f, -3.0f}, {-1.5f, -3.0f}, {-0.7f, -2.4f}, {0.0f, -2.4f},
                    {0.9f, -3.4f},  {1.5f, -3.4f},  {2.0f, -2.9f},  {2.9f, -2.9f}};
    wire->AddComponent<WireView>();
    // Only the shock rays look at the wire; the wall casts skip this layer.
    engine::Physics2D::SetLayer(wire, engine::Physics2D::IGNORE_RAYCAST_LAYER);

    // Spans x 2.2 to 2.8 over the wire's last segment; with a collider radius of 0.1 the ring
    // enters at a centre x of 2.1.
    auto* finish = Block("FinishLine", {2.5f, -2.9f}, {0.6f, 1.6f}, FINISH_COLOR);
    // FinishLine listens for trigger entries; a solid box would not raise them. This lookup and
    // the next count on CreatePenaltyBlock having added both components.
    finish->GetComponent<engine::BoxCollider2D>()->isTrigger = true;
    finish->GetComponent<PenaltyBlockView>()->label = "CHEGADA";
    finish->AddComponent<FinishLine>();

    // Ring goes back to this object on each Miss and in Start, so moving it moves the restart
    // point.
    auto* start = GameObject::Create("Start");
    start->localPosition = ShockWireLayout::START;

    auto* ringGo = GameObject::Create("Ring");
    ringGo->localPosition = ShockWireLayout::START;
    auto* body = ringGo->AddComponent<engine::Rigidbody2D>();
    // Kinematic: gravity and contacts do not move it, only Ring's SetPosition calls.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    ringGo->AddComponent<engine::CircleCollider2D>()->radius = 0.1f;  // the centre crosses the finish line
    ringGo->AddComponent<engine::CircleHitArea>()->radius = ShockWireLayout::RING_RADIUS + 0.1f;
    auto* ringView = ringGo->AddComponent<RingView>();
    // Children of the ring, so the ray origins follow its moves and turns.
    auto* up = GameObject::Create("Up", ringGo);
    up->localPosition = {0, ShockWireLayout::RING_INNER, 0};
    auto* down = GameObject::Create("Down", ringGo);
    down->localPosition = {0, -ShockWireLayout::RING_INNER, 0};
    auto* animator = ringGo->AddComponent<engine::Animator>();
    animator->AddState({"Idle", 1, true, "", {}, [](GameObject* g, float) {
                            if (auto* v = g->GetComponent<RingView>()) v->color = RING_COLOR;
                        }});
    // Blends from SHOCK_COLOR at t = 0 to RING_COLOR at t = 1, so the flash ends in the idle
    // colour.
    animator->AddState({"Erra", 0.5f, false, "Idle", {}, [](GameObject* g, float t) {
                            if (auto* v = g->GetComponent<RingView>()) v->color = Color::Lerp(SHOCK_COLOR, RING_COLOR, t);
                        }});
    // "erra" must stay equal to the trigger that Ring::Miss sets, else a shock shows no flash.
    animator->AddTransition({"", "Erra", "erra"});
    auto* ring = ringGo->AddComponent<Ring>();
    ring->animator = engine::Ref<engine::Animator>(animator);
    ring->upCollider = engine::Ref<GameObject>(up);
    ring->downCollider = engine::Ref<GameObject>(down);
    ring->startPosition = engine::Ref<GameObject>(start);
    ring->debugTest = noMatch;
    (void)ringView;

    // Screen: the header with the countdown, and the ring's touch area.
    auto* title = engine::CreateText(canvas->gameObject(), "Title", "Fio do choque", 84, Keldrun::Palette::AMARELO, {1000, 120});
    title->bold = true;
    engine::RectTransform::Of(title->gameObject())->SetAnchoredPosition({0, 760});
    auto* hint = engine::CreateText(canvas->gameObject(), "Hint", "Leve o aro até a chegada sem encostar no fio!", 46,
                                    Keldrun::Palette::TEXT, {1000, 140});
    engine::RectTransform::Of(hint->gameObject())->SetAnchoredPosition({0, 620});
    // The same text TimerLabel writes for 30, shown until the first countdown update.
    auto* timerText = engine::CreateText(canvas->gameObject(), "Timer", "30 s", 110, Keldrun::Palette::TEXT, {600, 150});
    timerText->bold = true;
    engine::RectTransform::Of(timerText->gameObject())->SetAnchoredPosition({0, 440});
    auto* timerLabel = timerText->gameObject()->AddComponent<TimerLabel>();
    timerLabel->label = engine::Ref<engine::Text>(timerText);
    // World size to screen size: the view is 2 * 5 = 10 units high, so the 1.2-unit circle takes
    // 0.12 of REFERENCE_HEIGHT. The colour is clear because the image is there for touches, not to
    // be seen.
    auto* grab = engine::CreateImage(canvas->gameObject(), "RingHandle", Color::Clear(),
                                     {2 * (ShockWireLayout::RING_RADIUS + 0.1f) * engine::REFERENCE_HEIGHT / (2 * ShockWireLayout::CAMERA_SIZE),
                                      2 * (ShockWireLayout::RING_RADIUS + 0.1f) * engine::REFERENCE_HEIGHT / (2 * ShockWireLayout::CAMERA_SIZE)});
    grab->shape = engine::ImageShape::Circle;
    grab->gameObject()->AddComponent<RingGrabArea>()->ring = engine::Ref<Ring>(ring);

    auto* manager = GameObject::Create("ShockManager")->AddComponent<ShockManager>();
    // ShockManager reaches this through a cast to IGameplayHeader, so only a component
    // implementing it shows the time.
    manager->header = engine::Ref<engine::Component>(timerLabel);
}

/*
 * Builds the table scene in code: camera view, felt, walls, holes, screen texts, ball icons and
 * the manager that runs the round. Positions and sizes of the table parts come from MesaLayout, so
 * colliders and drawing agree. No ball is made here; the manager gets MakeBall as its template and
 * spawns them in Start. The parts are then joined by references: rings to Hole, the timer label
 * and icons to the manager.
 */
#include "minigames/mesa/MesaScene.h"

#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/ui/Palette.h"
#include "minigames/mesa/Ball.h"
#include "minigames/mesa/BallCounter.h"
#include "minigames/mesa/Hole.h"
#include "minigames/mesa/MesaBuracoManager.h"
#include "minigames/penalty/PenaltyBlock.h"
#include "minigames/penalty/PenaltyView.h"
#include "minigames/penalty/TimerLabel.h"

using engine::Color;
using engine::GameObject;
using engine::Painter;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Color FELT_COLOR = Color::FromRgb(0x1F6B45);
constexpr Color WALL_COLOR = Color::FromRgb(0x6B4226);
constexpr Color HOLE_COLOR = Color::FromRgb(0x0B0F14);
constexpr Color RING_COLOR = Color::FromRgb(0xC9D3DD);
constexpr Color RING_SHOW_COLOR = Color::FromRgb(0xFFC81E);
constexpr Color BALL_COLOR = Color::FromRgb(0xF2F2F2);
constexpr Color ICON_OFF_COLOR = Color::FromRgb(0x3A4A5C);


// Draws a hole as two discs. The ring colour is a plain field because the hole's animator states
// write it.
class HoleView : public engine::Component, public engine::IWorldDrawable {
public:
    Color ring = RING_COLOR;
    void DrawWorld(Painter& p) override {
        Vec2 c = gameObject()->Position().xy();
        // The wider disc goes first and the dark one covers its middle, leaving a rim 0.06 wide:
        // radius 0.38 under 0.32 with the default layout.
        p.FillCircle(c, MesaLayout::Get().holeRadius + 0.06f, ring);
        p.FillCircle(c, MesaLayout::Get().holeRadius, HOLE_COLOR);
    }
    int DrawOrder() const override { return 1; }
    int DrawLayer() const override { return MesaLayout::DRAW_LAYER; }
};

class BallView : public engine::Component, public engine::IWorldDrawable {
public:
    void DrawWorld(Painter& p) override {
        // Following the object's scale is what makes the shrink in StopBall visible: at scale 0.5
        // a ball of radius 0.25 is drawn at 0.125. Close to zero nothing is drawn.
        const float r = MesaLayout::Get().ballRadius * gameObject()->localScale.x;
        if (r > 0.001f) p.FillCircle(gameObject()->Position().xy(), r, BALL_COLOR);
    }
    // Above HoleView's 1, so a ball dropping in is drawn over the hole.
    int DrawOrder() const override { return 2; }
    int DrawLayer() const override { return MesaLayout::DRAW_LAYER; }
};

void Wall(const std::string& name, Vec2 centre, Vec2 size) {
    CreatePenaltyBlock(name, centre, size, WALL_COLOR, MesaLayout::DRAW_LAYER);
}

// The ball template, called by the manager through Instantiate. The body is added before Ball,
// whose Awake looks for one when rb is empty.
GameObject* MakeBall(GameObject* parent) {
    auto* go = GameObject::Create("Ball", parent);
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    // The table is seen from above, so nothing should pull the ball down the screen; its push
    // comes from TiltForce.
    body->SetGravityScale(0);
    body->SetDrag(0.8f);
    go->AddComponent<engine::CircleCollider2D>()->radius = MesaLayout::Get().ballRadius;
    go->AddComponent<Ball>()->rb = engine::Ref<engine::Rigidbody2D>(body);
    go->AddComponent<BallView>();
    return go;
}

}  // namespace

void BuildMesaScene() {
    auto* canvas = CreatePenaltyView("Table", MesaLayout::Get().camera, MesaLayout::Get().cameraSize, MesaLayout::DRAW_LAYER,
                                     Color::FromRgb(0x16202C));

    // With the default sides the table is 5 wide and 6.2 high, centred on (0, -1.5).
    const float w = MesaLayout::Get().right - MesaLayout::Get().left, h = MesaLayout::Get().top - MesaLayout::Get().bottom;
    const float cx = (MesaLayout::Get().left + MesaLayout::Get().right) / 2, cy = (MesaLayout::Get().bottom + MesaLayout::Get().top) / 2;
    auto* felt = CreatePenaltyBlock("Table", {cx, cy}, {w, h}, FELT_COLOR, MesaLayout::DRAW_LAYER);
    felt->GetComponent<engine::BoxCollider2D>()->isTrigger = true;  // only its picture; the balls roll over it
    const float t = MesaLayout::Get().wall;
    // The walls stand outside the table, moved out by half their thickness so that their inner
    // faces lie on its sides. With a top of 1.6 and a thickness of 0.3, this one is centred at
    // 1.75. The top and bottom walls are longer by two thicknesses, 5.6 for a width of 5, which
    // closes the corners.
    Wall("WallTop", {cx, MesaLayout::Get().top + t / 2}, {w + 2 * t, t});
    Wall("WallBottom", {cx, MesaLayout::Get().bottom - t / 2}, {w + 2 * t, t});
    Wall("WallLeft", {MesaLayout::Get().left - t / 2, cy}, {t, h});
    Wall("WallRight", {MesaLayout::Get().right + t / 2, cy}, {t, h});

    for (size_t i = 0; i < MesaLayout::Get().holes.size(); ++i) {
        auto* go = GameObject::Create("Hole" + std::to_string(i + 1));
        go->localPosition = MesaLayout::Get().holes[i];
        auto* trigger = go->AddComponent<engine::CircleCollider2D>();
        trigger->radius = MesaLayout::Get().holeRadius;
        // As a trigger the hole reports the ball to Hole::OnTriggerEnter2D instead of pushing it
        // back.
        trigger->isTrigger = true;
        go->AddComponent<HoleView>();
        auto* rings = go->AddComponent<engine::Animator>();
        rings->AddState({"Idle", 1, true, "", {}, [](GameObject* g, float) {
                             if (auto* v = g->GetComponent<HoleView>()) v->ring = RING_COLOR;
                         }});
        // The ring flashes: it starts in the show colour and blends back to the normal one as k
        // goes from 0 to 1.
        rings->AddState({"Show", 0.6f, false, "Idle", {}, [](GameObject* g, float k) {
                             if (auto* v = g->GetComponent<HoleView>()) v->ring = Color::Lerp(RING_SHOW_COLOR, RING_COLOR, k);
                         }});
        // The trigger name must stay the same as the one Hole sets when a ball drops in.
        rings->AddTransition({"", "Show", "Show"});
        go->AddComponent<Hole>()->rings = engine::Ref<engine::Animator>(rings);
    }

    // Screen: the title, the countdown and one icon per ball.
    auto* title = engine::CreateText(canvas->gameObject(), "Title", "Mesa furada", 84, Keldrun::Palette::AMARELO, {1000, 120});
    title->bold = true;
    engine::RectTransform::Of(title->gameObject())->SetAnchoredPosition({0, 820});
    auto* hint = engine::CreateText(canvas->gameObject(), "Hint", "Incline o celular e leve as duas bolas aos buracos!", 44,
                                    Keldrun::Palette::TEXT, {1000, 130});
    engine::RectTransform::Of(hint->gameObject())->SetAnchoredPosition({0, 700});
    auto* timerText = engine::CreateText(canvas->gameObject(), "Timer", "30 s", 100, Keldrun::Palette::TEXT, {600, 140});
    timerText->bold = true;
    engine::RectTransform::Of(timerText->gameObject())->SetAnchoredPosition({-180, 560});
    auto* timerLabel = timerText->gameObject()->AddComponent<TimerLabel>();
    timerLabel->label = engine::Ref<engine::Text>(timerText);

    auto* counter = GameObject::Create("BallCounter")->AddComponent<BallCounter>();
    std::vector<engine::Ref<GameObject>> icons;
    // Each ball gets a dark slot with a bright icon at the same place. The icon starts inactive,
    // so the slot is seen until the ball is counted. The centres are at x 200 and 330, which
    // leaves 40 between circles 90 wide.
    for (int i = 0; i < MesaBuracoManager::MAXBALLS; ++i) {
        const Vec2 at{200.f + 130.f * float(i), 560};
        auto* slot = engine::CreateImage(canvas->gameObject(), "BallSlot" + std::to_string(i + 1), ICON_OFF_COLOR, {90, 90});
        slot->shape = engine::ImageShape::Circle;
        engine::RectTransform::Of(slot->gameObject())->SetAnchoredPosition(at);
        auto* icon = engine::CreateImage(canvas->gameObject(), "BallIcon" + std::to_string(i + 1), BALL_COLOR, {90, 90});
        icon->shape = engine::ImageShape::Circle;
        engine::RectTransform::Of(icon->gameObject())->SetAnchoredPosition(at);
        icon->gameObject()->SetActive(false);
        icons.emplace_back(icon->gameObject());
    }
    // The counter and the manager hold the same icons, and both handle onBallEnterHole by lighting
    // the next one. Their counts start at 0 and move together, so they turn on the same icon.
    counter->counters = icons;

    auto* manager = GameObject::Create("MesaBuracoManager")->AddComponent<MesaBuracoManager>();
    // The manager casts this component to IGameplayHeader on each update; one that does not
    // implement it would get no countdown.
    manager->header = engine::Ref<engine::Component>(timerLabel);
    manager->icons = icons;
    manager->spawnPoints.assign(MesaLayout::Get().spawns.begin(), MesaLayout::Get().spawns.end());
    // Must be set before the manager's Start, since SpawnBalls returns without any balls when the
    // template is empty.
    manager->_ball = &MakeBall;
}

/*
 * Builds the apple, shuttlecock and racket scenes in code. Each builder starts with BuildStage,
 * which makes the canvas, camera, floor, pad, launch point and header, then adds a thrower with a
 * factory for its object, a controller tied to that thrower and the timer, and last the targets
 * with their markers. The stage has to come first, since the later steps take their canvas,
 * camera, launch point and timer from it. Drawing order is steered by depth biases on the views,
 * so a moved or added shape may need its bias checked too.
 */
#include "minigames/throwgames/ThrowScenes.h"

#include <string>
#include <vector>

#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Orientation3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Camera3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/scenes/SceneName.h"
#include "foundation/ui/Palette.h"
#include "minigames/penalty/PenaltyView.h"
#include "minigames/penalty/TimerLabel.h"
#include "minigames/throwgames/AppleCollisonCheck.h"
#include "minigames/throwgames/MacaController.h"
#include "minigames/throwgames/PetecaController.h"
#include "minigames/throwgames/PetecaSceneChecker.h"
#include "minigames/throwgames/RaqueteController.h"
#include "minigames/throwgames/RaqueteSceneChecker.h"
#include "minigames/throwgames/ScoreMarker.h"
#include "minigames/throwgames/Shooter.h"
#include "minigames/throwgames/ShooterApple.h"
#include "minigames/throwgames/ThrowView.h"
#include "minigames/throwgames/WheelRotate.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using L = ThrowLayout;

namespace {

constexpr Color SKY_COLOR = Color::FromRgb(0x1B2838);
constexpr Color FLOOR_COLOR = Color::FromRgb(0x3F7D4E);
constexpr Color PAD_COLOR = Color::FromRgb(0x9C7A50);
constexpr Color TARGET_COLOR = Color::FromRgb(0xE8E2D0);
constexpr Color TARGET_HIT_COLOR = Color::FromRgb(0xFFC81E);
constexpr Color RING_COLOR = Color::FromRgb(0xD8453B);
constexpr Color POST_COLOR = Color::FromRgb(0x6B4E32);
constexpr Color HOLE_COLOR = Color::FromRgb(0x0B0F14);
constexpr Color RIM_COLOR = Color::FromRgb(0xC9D3DD);
constexpr Color WALL_COLOR = Color::FromRgb(0x4A5D78);
constexpr Color WHEEL_COLOR = Color::FromRgb(0xE07B2E);
constexpr Color APPLE_COLOR = Color::FromRgb(0xD62828);
constexpr Color PETECA_COLOR = Color::FromRgb(0xF4F4F4);
constexpr Color BALL_COLOR = Color::FromRgb(0xF2D22E);
constexpr Color MARK_OFF_COLOR = Color::FromRgb(0x3A4A5C);
constexpr Color MARK_ON_COLOR = Color::FromRgb(0xFFC81E);

// What BuildStage hands to the later steps. The pointers own nothing; the objects belong to the
// scene.
struct Stage {
    engine::Canvas* canvas = nullptr;
    engine::Camera3D* camera = nullptr;
    GameObject* shotPoint = nullptr;
    TimerLabel* timer = nullptr;
};

ThrowView* View(GameObject* go, ThrowView::Shape shape, Color color, Vec3 size) {
    auto* v = go->AddComponent<ThrowView>();
    v->shape = shape;
    v->color = color;
    v->size = size;
    // The shooter camera is set to this same layer; a view left on its default layer 0 would not
    // match it.
    v->layer = L::DRAW_LAYER;
    return v;
}

GameObject* Solid(const std::string& name, const std::string& tag, Vec3 centre, Vec3 size, Color color,
                  GameObject* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->SetPosition(centre);
    if (!tag.empty()) go->SetTag(tag);
    // Collider and drawn box share one size, so an object is hit where it is seen. An untagged
    // solid is ignored by the shuttlecock and racket checkers, which look only for "Holes",
    // "Wheel" and "Floor".
    go->AddComponent<engine::BoxCollider3D>()->size = size;
    View(go, ThrowView::Shape::Box, color, size);
    return go;
}

engine::Text* Label(engine::Canvas* canvas, const std::string& name, const std::string& text, float size, Color color,
                    Vec2 at, Vec2 box = {1000, 130}) {
    auto* t = engine::CreateText(canvas->gameObject(), name, text, size, color, box);
    engine::RectTransform::Of(t->gameObject())->SetAnchoredPosition(at);
    return t;
}

Stage BuildStage(const std::string& name, const std::string& title, const std::string& hint) {
    Stage s;
    s.canvas = CreatePenaltyView(name, {0, 0, -10}, 5, L::DRAW_LAYER, SKY_COLOR);

    // The camera gets its position, lens and pitch here, before anything is projected through it;
    // Stars depends on that.
    auto* camGo = GameObject::Create("ShooterCamera");
    camGo->localPosition = L::CAMERA;
    s.camera = camGo->AddComponent<engine::Camera3D>();
    s.camera->fieldOfView = L::FIELD_OF_VIEW;
    s.camera->rotation = engine::Quat::Euler(L::CAMERA_PITCH, 0, 0);
    s.camera->drawLayer = L::DRAW_LAYER;

    // The floor ends where the pad begins: the object rolls in on the pad, which is no floor.
    const float floorFar = 40;
    // Runs from z = 0.6 to 40: the centre is 20.3 and the length 39.4. Centred at y = -0.5 with
    // height 1, its top is y = 0. The bias of 1000 orders it behind everything else, which its
    // centre alone would not do for a shape this long.
    Solid("Floor", "Floor", {0, -0.5f, (L::PAD_FAR + floorFar) / 2}, {40, 1, floorFar - L::PAD_FAR}, FLOOR_COLOR)
        ->GetComponent<ThrowView>()
        ->depthBias = 1000;
    // Covers z = -1.6 to 0.6, so it meets the floor without overlapping it. Its bias, one less
    // than the floor's, still leaves it behind the objects that stand or roll on it.
    Solid("Pad", "", {0, -0.5f, (L::PAD_NEAR + L::PAD_FAR) / 2}, {1.4f, 1, L::PAD_FAR - L::PAD_NEAR}, PAD_COLOR)
        ->GetComponent<ThrowView>()
        ->depthBias = 999;

    s.shotPoint = GameObject::Create("ShotPoint");
    s.shotPoint->localPosition = L::SHOT_POINT;
    // The thrower turns its spawn offset, roll-in push and spin by this orientation, so turning
    // the point turns the whole approach.
    engine::Orientation3D::Set(s.shotPoint, {});

    // The header's band, so its texts read over whatever the camera shows behind them.
    auto* band = engine::CreateImage(s.canvas->gameObject(), "HeaderBand", Color(SKY_COLOR.r, SKY_COLOR.g, SKY_COLOR.b, 0.9f),
                                     {engine::REFERENCE_WIDTH, 480});
    // A centre at 960 - 240 = 720 with a height of 480 makes the band span 480 to 960, which takes
    // in the title at 820, the hint at 700 and the timer at 560.
    engine::RectTransform::Of(band->gameObject())->SetAnchoredPosition({0, 960 - 240});
    auto* t = Label(s.canvas, "Title", title, 84, Keldrun::Palette::AMARELO, {0, 820}, {1000, 120});
    t->bold = true;
    Label(s.canvas, "Hint", hint, 44, Keldrun::Palette::TEXT, {0, 700});
    auto* timerText = Label(s.canvas, "Timer", "30 s", 100, Keldrun::Palette::TEXT, {-180, 560}, {600, 140});
    timerText->bold = true;
    // MakeController passes this component on as the controller's header.
    s.timer = timerText->gameObject()->AddComponent<TimerLabel>();
    s.timer->label = engine::Ref<engine::Text>(timerText);
    return s;
}

// One slot per point to score, lit as the points come; returns the lit marks, hidden.
template <size_t N>
std::array<engine::Ref<GameObject>, N> ScoreMarks(engine::Canvas* canvas, int shown) {
    // Array order is the order on screen, at x = 160, 280, 400 and so on. ShowScoreMark lights
    // index score - 1, so the marks fill from the left.
    std::array<engine::Ref<GameObject>, N> marks;
    for (int i = 0; i < int(N); ++i) {
        const Vec2 at{160.f + 120.f * float(i), 560};
        auto* slot = engine::CreateImage(canvas->gameObject(), "ScoreSlot" + std::to_string(i + 1), MARK_OFF_COLOR, {84, 84});
        slot->shape = engine::ImageShape::Circle;
        engine::RectTransform::Of(slot->gameObject())->SetAnchoredPosition(at);
        // With N = 5 and shown = 3, as in the racket game, slots 1 to 3 appear while 4 and 5 exist
        // but stay hidden.
        slot->gameObject()->SetActive(i < shown);
        // Made after its slot and at the same place, so that once active it covers the slot.
        auto* mark = engine::CreateImage(canvas->gameObject(), "ScoreMark" + std::to_string(i + 1), MARK_ON_COLOR, {84, 84});
        mark->shape = engine::ImageShape::Circle;
        engine::RectTransform::Of(mark->gameObject())->SetAnchoredPosition(at);
        mark->gameObject()->SetActive(false);
        marks[size_t(i)] = engine::Ref<GameObject>(mark->gameObject());
    }
    return marks;
}

// Stars on the screen over a point of the world.
engine::ParticleSystem* Stars(const Stage& s, const std::string& name, Vec3 at) {
    auto* go = engine::CreateUiObject(name, s.canvas->gameObject());
    // Screen points count from a corner and anchored positions from the centre, hence the half
    // sizes taken off: a point in the middle of the screen becomes (0, 0). This is worked out
    // once, so stars do not follow a target or camera that moves later.
    const Vec3 screen = s.camera->WorldToScreenPoint(at);
    engine::RectTransform::Of(go)->SetAnchoredPosition({screen.x - engine::REFERENCE_WIDTH / 2, screen.y - engine::REFERENCE_HEIGHT / 2});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->startColor = MARK_ON_COLOR;
    ps->burstCount = 16;
    ps->startSpeed = 3;
    ps->startSize = 0.2f;
    return ps;
}

// A "Show" flash of a view's colour, back to its own after 0.6 s.
engine::Animator* Flash(GameObject* go, ThrowView* view, Color idle) {
    auto* a = go->AddComponent<engine::Animator>();
    // The callbacks outlive this call, so they hold a Ref and test it each time instead of keeping
    // the bare pointer.
    engine::Ref<ThrowView> v(view);
    // Idle paints the view as well, so `idle` has to be the colour the view was made with, or the
    // object changes colour without being hit.
    a->AddState({"Idle", 1, true, "", {}, [v, idle](GameObject*, float) {
                     if (auto* x = v.Get()) x->color = idle;
                 }});
    // At k = 0 the view has the full hit colour, at 0.5 it is halfway, and at 1 it is back to
    // `idle`, so the change to the Idle state makes no jump.
    a->AddState({"Show", 0.6f, false, "Idle", {}, [v, idle](GameObject*, float k) {
                     if (auto* x = v.Get()) x->color = Color::Lerp(TARGET_HIT_COLOR, idle, k);
                 }});
    // The trigger name has to match the "Show" that the markers set in Maker().
    a->AddTransition({"", "Show", "Show"});
    return a;
}

GameObject* Thrown(GameObject* parent, const std::string& name, Color color) {
    auto* go = GameObject::Create(name, parent);
    // The pick ray in the thrower finds objects by their collider, so an object without one could
    // not be touched.
    go->AddComponent<engine::SphereCollider3D>()->radius = L::OBJECT_RADIUS;
    // The roll-in impulse needs this body; without it the object would stay at the spawn point and
    // never become ready. With mass 1 the impulse and the speed it gives are the same number.
    go->AddComponent<engine::Rigidbody3D>()->mass = 1;
    View(go, ThrowView::Shape::Sphere, color, {L::OBJECT_RADIUS, 0, 0});
    return go;
}

template <class Thrower>
Thrower* MakeThrower(const Stage& s, std::function<GameObject*(GameObject*)> prefab) {
    auto* t = GameObject::Create("Shooter")->AddComponent<Thrower>();
    t->cameraForShooter = engine::Ref<engine::Camera3D>(s.camera);
    t->shotPoint = engine::Ref<GameObject>(s.shotPoint);
    // Called for each new object, with the launch point as the parent. The thrower adds the
    // ShootedObject itself, so the factories leave it out.
    t->objPrefab = std::move(prefab);
    t->offsetY = L::OFFSET_Y;
    return t;
}

template <class C>
C* MakeController(const Stage& s, BaseShooter* shooter, Keldrun::SceneName scene) {
    auto* c = GameObject::Create("GameController")->AddComponent<C>();
    // This also caps the racket game's five marks: the smaller of 3 and 5 is 3.
    c->maxScore = L::MAX_SCORE;
    c->header = engine::Ref<engine::Component>(s.timer);
    c->shooter = engine::Ref<BaseShooter>(shooter);
    c->sceneName = scene;
    return c;
}

// A hole: a named parent (its name tells the holes apart) with a trigger tagged "Holes" and
// its opening drawn as a disc with a rim.
GameObject* HoleAt(const std::string& name, Vec3 centre, Vec3 triggerCentre, Vec3 triggerSize, Vec3 facing, float radius) {
    auto* hole = GameObject::Create(name);
    hole->SetPosition(centre);
    // The rim is a full disc 0.12 m wider than the opening, which is drawn over its middle. It is
    // the only view on the hole object itself, so GetComponent<ThrowView>() on the hole finds the
    // rim.
    auto* rim = View(hole, ThrowView::Shape::Disc, RIM_COLOR, {radius + 0.12f, 0, 0});
    rim->normal = facing;
    auto* opening = GameObject::Create("Abertura", hole);
    opening->SetPosition(centre);
    auto* inner = View(opening, ThrowView::Shape::Disc, HOLE_COLOR, {radius, 0, 0});
    inner->normal = facing;
    // Rim and opening share a centre, so the opening is moved 5 mm along its facing and biased
    // slightly nearer. Otherwise the two would tie in the drawing order and the rim could cover
    // the hole.
    inner->offset = facing * 0.005f;
    inner->depthBias = -0.01f;
    auto* trigger = GameObject::Create("Gatilho", hole);
    // The tag sits on the trigger, while the name and the marker sit on its parent. The checkers
    // go up exactly one level from what they touch, so the trigger must stay a direct child of the
    // hole.
    trigger->SetTag("Holes");
    trigger->SetPosition(triggerCentre);
    auto* box = trigger->AddComponent<engine::BoxCollider3D>();
    box->size = triggerSize;
    // As a trigger the box lets the object pass and reports OnTriggerEnter; a solid box would
    // bounce it off.
    box->isTrigger = true;
    return hole;
}

// Index i goes with entry i of FLOOR_HOLES and WALL_HOLES.
const char* const HOLE_NAMES[3] = {"Buraco", "Buraco (1)", "Buraco (2)"};

}  // namespace

void BuildMacaScene() {
    Stage s = BuildStage("Maca", "Maçã", "Toque na maçã e arremesse nos três alvos!");
    auto* thrower = MakeThrower<ShooterApple>(s, [](GameObject* parent) {
        auto* go = Thrown(parent, "Apple", APPLE_COLOR);
        go->AddComponent<AppleCollisonCheck>();
        return go;
    });
    auto* c = MakeController<MacaController>(s, thrower, Keldrun::SceneName::Minigame_Maca);
    c->appleScore = ScoreMarks<3>(s.canvas, 3);

    // The same index picks the name, the board position and the header icon, so this left, middle,
    // right order must match TARGETS and appleHUD.
    const char* names[3] = {AppleCollisonCheck::LEFT, AppleCollisonCheck::MIDDLE, AppleCollisonCheck::RIGHT};
    for (size_t i = 0; i < 3; ++i) {
        const Vec3 at = L::TARGETS[i];
        auto* target = GameObject::Create(names[i]);
        target->SetPosition(at);
        auto* board = Solid("Alvo", "", at, L::TARGET_SIZE, TARGET_COLOR, target);
        // Just in front of the board: for a target at z = 8 the board's front face is at 7.875 and
        // the rings go at 7.865.
        const Vec3 face = at + Vec3{0, 0, -L::TARGET_SIZE.z / 2 - 0.01f};
        auto* ring = GameObject::Create("Anel", target);
        ring->SetPosition(face);
        auto* ringView = View(ring, ThrowView::Shape::Disc, RING_COLOR, {0.45f, 0, 0});
        ringView->normal = {0, 0, -1};
        // The biases order board, ring and centre from back to front: for z = 8 they sort at 8,
        // 7.665 and 7.565.
        ringView->depthBias = -0.2f;
        auto* centre = View(ring, ThrowView::Shape::Disc, TARGET_COLOR, {0.22f, 0, 0});
        centre->normal = {0, 0, -1};
        centre->depthBias = -0.3f;
        // The post is no target: it stands beside the target's object, not under it.
        Solid("Poste", "", {at.x, (at.y - L::TARGET_SIZE.y / 2) / 2, at.z + 0.05f}, {0.12f, at.y - L::TARGET_SIZE.y / 2, 0.12f},
              POST_COLOR);
        auto* marker = target->AddComponent<ScoreMarkerApple>();
        // The animator sits on the target, but the view it recolours is the board's.
        marker->_animator = engine::Ref<engine::Animator>(Flash(target, board->GetComponent<ThrowView>(), TARGET_COLOR));
        marker->psStar = engine::Ref<engine::ParticleSystem>(Stars(s, std::string("Estrelas ") + names[i], at));
        // The icon of this target in the header, lit once it is hit.
        const Vec2 iconAt{-390.f + 150.f * float(i), 440};
        auto* off = engine::CreateImage(s.canvas->gameObject(), std::string("AlvoIcone ") + names[i], MARK_OFF_COLOR, {110, 70});
        engine::RectTransform::Of(off->gameObject())->SetAnchoredPosition(iconAt);
        // Lies exactly over the grey icon and starts hidden, so activating it is enough to light
        // the icon.
        auto* on = engine::CreateImage(s.canvas->gameObject(), std::string("AlvoAcertado ") + names[i], APPLE_COLOR, {110, 70});
        engine::RectTransform::Of(on->gameObject())->SetAnchoredPosition(iconAt);
        on->gameObject()->SetActive(false);
        c->appleHUD[i] = engine::Ref<GameObject>(on->gameObject());
    }
}

void BuildPetecaScene() {
    Stage s = BuildStage("Peteca", "Peteca", "Toque na peteca e acerte três vezes os buracos!");
    auto* thrower = MakeThrower<Shooter>(s, [](GameObject* parent) {
        auto* go = Thrown(parent, "Peteca", PETECA_COLOR);
        go->AddComponent<PetecaSceneChecker>();
        return go;
    });
    auto* c = MakeController<PetecaController>(s, thrower, Keldrun::SceneName::Minigame_Peteca);
    c->petecaScore = ScoreMarks<3>(s.canvas, 3);
    for (size_t i = 0; i < 3; ++i) {
        // Raised 1 cm so that the discs do not lie in the same plane as the floor's top.
        const Vec3 at = L::FLOOR_HOLES[i] + Vec3{0, 0.01f, 0};
        // 0.75 * 1.6 = 1.2 m, so each side of the square trigger runs 0.15 m inside the edge of
        // the round opening.
        const float side = L::FLOOR_HOLE_RADIUS * 1.6f;
        // The floor under the opening is solid, so the trigger stands on top of it, from y = 0.01
        // to 0.61, where a landing shuttlecock passes through.
        auto* hole = HoleAt(HOLE_NAMES[i], at, at + Vec3{0, 0.3f, 0}, {side, 0.6f, side}, {0, 1, 0}, L::FLOOR_HOLE_RADIUS);
        hole->AddComponent<ScoreMarkerPeteca>()->psStar =
            engine::Ref<engine::ParticleSystem>(Stars(s, std::string("Estrelas ") + HOLE_NAMES[i], at));
    }
}

void BuildRaqueteScene() {
    Stage s = BuildStage("Raquete", "Raquete", "Acerte as bolas nos buracos da parede, passando pela roda!");
    auto* thrower = MakeThrower<Shooter>(s, [](GameObject* parent) {
        auto* go = Thrown(parent, "Ball", BALL_COLOR);
        go->AddComponent<RaqueteSceneChecker>();
        return go;
    });
    auto* c = MakeController<RaqueteController>(s, thrower, Keldrun::SceneName::Minigame_Raquete);
    // Five marks are made but only three slots are shown, in step with the controller's maxScore.
    c->ballsScore = ScoreMarks<5>(s.canvas, L::MAX_SCORE);

    const float wallHeight = L::BACK_WALL_HEIGHT;
    // Centred at 10.15 and 0.3 thick, the wall has its front face at z = 10, where the holes are.
    // The bias of 10 orders it behind them. Its tag is not one the ball's checker reacts to, so a
    // ball bouncing off it goes on until it meets the wheel or the floor.
    Solid("Parede", "Wall", {0, wallHeight / 2, L::BACK_WALL_Z + 0.15f}, {9, wallHeight, 0.3f}, WALL_COLOR)
        ->GetComponent<ThrowView>()
        ->depthBias = 10;
    for (size_t i = 0; i < 3; ++i) {
        const Vec3 at = L::WALL_HOLES[i] + Vec3{0, 0, -0.01f};
        const float side = L::WALL_HOLE_RADIUS * 1.6f;
        // The trigger reaches from the wall towards the player, z = 9.39 to 9.99, because the wall
        // behind the opening is solid.
        auto* hole = HoleAt(HOLE_NAMES[i], at, at + Vec3{0, 0, -0.3f}, {side, side, 0.6f}, {0, 0, -1}, L::WALL_HOLE_RADIUS);
        auto* marker = hole->AddComponent<ScoreMarker>();
        // Flashes the rim, hence RIM_COLOR as the colour to return to.
        marker->_animator = engine::Ref<engine::Animator>(Flash(hole, hole->GetComponent<ThrowView>(), RIM_COLOR));
        marker->psStar = engine::Ref<engine::ParticleSystem>(Stars(s, std::string("Estrelas ") + HOLE_NAMES[i], at));
    }
    // Stands from the floor up to the wheel's centre at 1.5 m. At z = 7.3 its front face is at
    // 7.2, clear of the arm, whose back is at 7.125 as built.
    Solid("Eixo", "", {L::WHEEL.x, L::WHEEL.y / 2, L::WHEEL.z + 0.3f}, {0.2f, L::WHEEL.y, 0.2f}, POST_COLOR);
    // A bar 2.6 m long whose tag starts a ball's removal. That does not block scoring: a ball that
    // grazes it can still enter a hole before the delay ends.
    auto* wheel = Solid("Roda", "Wheel", L::WHEEL, L::WHEEL_ARM, WHEEL_COLOR);
    engine::Orientation3D::Set(wheel, {});
    wheel->AddComponent<WheelRotate>();
}

/*
 * Builds on the penalty fixture to run the three throw game scenes above a quiz and to throw
 * objects at them. StartGame must come first: it loads the scene and fills in the thrower that
 * UntilReady and ScreenOf rely on. From there a test has two ways to score: play the gesture with
 * Press, MoveTo and Release, or skip the thrower and launch a prepared body with Flying.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Orientation3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "minigames/penalty/ShootedObject.h"
#include "minigames/throwgames/MacaController.h"
#include "minigames/throwgames/PetecaController.h"
#include "minigames/throwgames/RaqueteController.h"
#include "minigames/throwgames/ThrowScenes.h"
#include "minigames/throwgames/ThrowerBase.h"
#include "tests/penalty/PenaltyFixture.h"

namespace throwtest {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// A flying object with no hit script of its own.
class Plain : public engine::Component {};

// The throw game scenes over the quiz, blue paying.
class ThrowTest : public penaltytest::PenaltyTest {
protected:
    void SetUp() override {
        // The base fixture comes up first; the throw scenes are then registered by name so that
        // LoadNow can find them.
        PenaltyTest::SetUp();
        Register("Minigame_Maca", [](engine::Scene&) { BuildMacaScene(); });
        Register("Minigame_Peteca", [](engine::Scene&) { BuildPetecaScene(); });
        Register("Minigame_Raquete", [](engine::Scene&) { BuildRaqueteScene(); });
    }
    void StartGame(const std::string& scene, int quizQuestions = 3) {
        StartQuiz(quizQuestions);
        // The turn is set before the scene loads, so the game starts up with blue already the
        // paying team.
        SinglePlayerManager::Info->CurrentTurn = GameTurn::Make(TeamColor::Azul, GameState::Paga);
        LoadNow(scene, engine::LoadSceneMode::Additive);
        // One step lets the loaded scene run before the thrower is looked up.
        Step();
        thrower = engine::FindObjectOfType<ThrowerBase>();
    }
    // Steps until the thrower's object waits at the launch point.
    bool UntilReady() {
        // Returns false when the limit runs out, and also when no thrower was found, since the
        // condition then stays false.
        return StepUntil([&] { return thrower && thrower->state == ThrowerBase::ShotState::Ready && thrower->obj; }, 600);
    }
    // Needs a thrower: call it only after StartGame has found one.
    Vec2 ScreenOf(Vec3 world) const { return thrower->cameraForShooter->WorldToScreenPoint(world).xy(); }
    void Press(Vec2 at) {
        engine::Input::QueuePointerMove(at);
        engine::Input::QueuePointerDown(at);
        Step();
    }
    void MoveTo(Vec2 at) {
        engine::Input::QueuePointerMove(at);
        Step();
    }
    void Release(Vec2 at) {
        // Unlike Press and MoveTo this does not step, so the release takes effect on the caller's
        // next step.
        engine::Input::QueuePointerMove(at);
        engine::Input::QueuePointerUp(at);
    }
    // A free body with a collider and the given script, flying at `velocity` without gravity.
    template <class Script>
    GameObject* Flying(const std::string& name, Vec3 at, Vec3 velocity, bool thrown = true) {
        // Starts a throw without the thrower. With no gravity the flight is a straight line, so
        // arrival is distance over speed: 1.5 m at 6 m/s takes 0.25 s.
        auto* go = GameObject::Create(name);
        go->SetPosition(at);
        go->AddComponent<engine::SphereCollider3D>()->radius = 0.2f;
        auto* rb = go->AddComponent<engine::Rigidbody3D>();
        rb->useGravity = false;
        rb->SetVelocity(velocity);
        auto* shot = go->AddComponent<ShootedObject>();
        // Marked as thrown before the hit script is added, so the script joins an object already
        // in flight.
        if (thrown) shot->Thrown();
        go->AddComponent<Script>();
        return go;
    }
    static GameObject* Named(const std::string& name) { return GameObject::Find(name); }

    // A plain pointer into the loaded scene, looked up afresh by every StartGame; don't use it
    // across a TearDown.
    ThrowerBase* thrower = nullptr;
};

}  // namespace throwtest

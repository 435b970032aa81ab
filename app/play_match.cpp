// Plays a single-player match headlessly by taps on the screen's own buttons: a scripted
// player on the blue side against the bots, on a virtual clock. By default it starts at the
// question round; --from-start starts at the "Rodada 1/4" banner and plays the bubbles round
// (tapping blue bubbles) first. In the question round it hands questions on until it has paid
// once, or --pays N times (roulette, then the penalty game it lands on: it tilts the table
// toward a hole, flicks at the throw games' targets and leaves the shock wire to run out),
// answers the rest,
// presses the pie round's buzzer, and prints the scenes it passed, the penalty results and
// the final points. On the fake floor it taps one of the offered tiles on each of its turns.
//
// The end screen's coins and statistics go to the embedded backend (a guest account, on
// memory or on --db FILE); --to-menu then leaves it (--bonus first watches the rewarded ad
// for the bonus) and prints the coins granted, the balance before and after and the
// statistics sent.
// --from-launch starts the game as a first run does (logo, splash, loading, a guest login on a
// fresh embedded backend), taps through the main menu's five tabs, plays from the play page
// (its test ad closed by the script after a second), through the lobby, and comes back to the
// main menu from the end screen; --leave-by-pause leaves the match by the pause pop-up instead.
//
//   play_match [--seed N] [--right PERCENT] [--pays N] [--from-start] [--until-fake-floor]
//              [--to-menu] [--bonus] [--db FILE] [--from-launch [--leave-by-pause]]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameMatchServices.h"
#include "app/GameScenes.h"
#include "app/GuestSession.h"
#include "backend/BackendInfos.h"
#include "backend/NetworkController.h"
#include "match/endgame/EndGameController.h"
#include "match/endgame/EndGameUI.h"
#include "match/services/MatchServices.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendLocalSetup.h"
#include "platform/http/HttpClient.h"
#include "app/HeadlessEngine.h"
#include "app/SceneTable.h"
#include "engine/ui/Selectable.h"
#include "foundation/modal/PagedModalController.h"
#include "platform/ads/MobileAds.h"
#include "backend/Controller.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Text.h"
#include "match/bots/BotControllerBase.h"
#include "minigames/bubbles/Bubble.h"
#include "minigames/bubbles/BubbleBehaviour.h"
#include "minigames/fakefloor/SingleFakeFloorManager.h"
#include "minigames/mesa/Ball.h"
#include "minigames/mesa/MesaBuracoManager.h"
#include "minigames/mesa/MesaScene.h"
#include "minigames/throwgames/MacaController.h"
#include "minigames/throwgames/PetecaController.h"
#include "minigames/throwgames/RaqueteController.h"
#include "minigames/throwgames/ThrowScenes.h"
#include "minigames/throwgames/ThrowerBase.h"
#include "match/events/BusHandlers.h"
#include "match/screens/QuestionUI.h"
#include "match/screens/QuizScenes.h"
#include "match/screens/UltimateRoundFeedback.h"
#include "match/state/SinglePlayerManager.h"
#include "match/transitions/ResultManager.h"
#include "match/transitions/RoundManager.h"
#include "match/transitions/TransitionManager.h"
#include "foundation/scenes/RaycastCanvasManager.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;
using Result = QuestionEvents::QuestionResult::Result;

namespace {

constexpr double FRAME = 1.0 / 60;
int g_paymentsThisRound = 0;

std::string Plain(engine::Text* t) { return t ? t->ParsedText() : std::string(); }

std::string BannerLine(RoundUI* ui, bool number) {
    auto* rt = (number ? ui->roundNumber : ui->roundTitle).Get();
    return Plain(rt ? rt->GetComponent<engine::Text>() : nullptr);
}

// Prints what the screen shows for every outcome, after the screen has shown it.
class MatchPrinter : public engine::Component {
public:
    void OnLoaded(const QuestionEvents::QuestionLoaded& e) {
        std::printf("\n  Pergunta: %s\n    1) %s   2) %s   3) %s\n", e.Question.Title.c_str(), e.Question.Answer1.c_str(),
                    e.Question.Answer2.c_str(), e.Question.Answer3.c_str());
    }
    void OnResult(const QuestionEvents::QuestionResult& e) {
        auto* ui = engine::FindObjectOfType<QuestionUI>();
        auto* banner = ui ? ui->answerFeedbackUI.Get() : nullptr;
        const char* side = ToString(SinglePlayerManager::GetCurrentTeam());
        switch (e.result) {
            case Result::Vorna: std::printf("    Vorna! a pergunta vai para %s\n", side); return;
            case Result::Quelta: std::printf("    Quelta! a pergunta volta para %s\n", side); return;
            case Result::Paga:
                ++g_paymentsThisRound;
                std::printf("    %s paga: prova de penalidade\n", side);
                return;
            default: break;
        }
        std::string shown;
        if (banner && banner->bg && banner->bg->gameObject()->ActiveSelf())
            shown = Plain(banner->titleTMP.Get()) + " " + Plain(banner->scoreTMP.Get());
        auto* pie = ui ? dynamic_cast<UltimateRoundFeedback*>(ui->resultPanel.Get()) : nullptr;
        std::printf("    %s: %s%s", ToString(e.TeamColor), ToString(e.result), shown.empty() ? "" : (" -> \"" + shown + "\"").c_str());
        if (pie && pie->IsShowing()) std::printf(" [painel da torta]");
        std::printf("\n");
    }

    void OnTurn(const QuestionEvents::SingleChangeTurn& e) {
        if (SinglePlayerManager::Info && SinglePlayerManager::Info->Mode == GameMode::TortaNaCara && e.Turn)
            std::printf("    %s apertou o botão primeiro\n", ToString(e.Turn->currentTeam));
    }
    void OnPenalty(const MiniGameEvents::MiniGameFinished& e) {
        std::printf("    prova de penalidade: %s %s\n", ToString(SinglePlayerManager::GetCurrentTeam()),
                    e.Victory ? "vence, +200 pts." : "perde, +200 pts. para o adversário");
    }

protected:
    void OnEnable() override {
        SubscribeBus(this, &MatchPrinter::OnLoaded);
        SubscribeBus(this, &MatchPrinter::OnResult);
        SubscribeBus(this, &MatchPrinter::OnTurn);
        SubscribeBus(this, &MatchPrinter::OnPenalty);
    }
    void OnDisable() override {
        UnsubscribeBus(this, &MatchPrinter::OnLoaded);
        UnsubscribeBus(this, &MatchPrinter::OnResult);
        UnsubscribeBus(this, &MatchPrinter::OnTurn);
        UnsubscribeBus(this, &MatchPrinter::OnPenalty);
    }
};

// The blue player's finger.
class ScriptedPlayer {
public:
    ScriptedPlayer(int rightPercent, int pays) : rightPercent(rightPercent), pays(pays) {}

    // Called once per frame before it runs; queues at most one tap.
    void Think(std::shared_ptr<engine::ManualClock>& clock) {
        (void)clock;
        if (tapPhase == 1) {
            engine::Input::QueuePointerUp(tapAt);
            tapPhase = 0;
            return;
        }
        TiltTable();
        if (FlickThrow()) return;
        // A banner, a card or a fade covers the screen: nothing to tap yet.
        if (TransitionManager::Busy() || Keldrun::RaycastCanvasManager::IsBlocking()) return;
        if (TapBubble()) return;
        if (TapOfferedTile()) return;
        auto* ui = engine::FindObjectOfType<QuestionUI>();
        if (!ui || !SinglePlayerManager::Info) return;
        const double now = engine::Time::UnscaledTime();
        if (ui->GetInstanceID() != lastUi) {
            lastUi = ui->GetInstanceID();
            firstQuestionOfRound = true;
            g_paymentsThisRound = 0;
        }
        // Pie round: press the buzzer 2-6 s after it shows (the bot presses after 3-6 s).
        if (auto* buzzer = ui->btnResponder.Get(); buzzer && ui->IsAnswerButtonActive() && !ui->HasAnswerBeenPressed()) {
            if (buzzerSeen != buzzer->gameObject()->GetInstanceID()) {
                buzzerSeen = buzzer->gameObject()->GetInstanceID();
                buzzerSince = now;
                buzzerDelay = engine::Random::Range(2.f, 6.f);
            }
            if (now - buzzerSince >= buzzerDelay) {
                std::printf("    Azul toca \"%s\"\n", Plain(buzzer->gameObject()->GetComponentInChildren<engine::Text>()).c_str());
                Tap(buzzer->gameObject());
                buzzerSeen = 0;
            }
            return;
        }
        if (!SinglePlayerManager::IsMyTurn() || !ui->questionsPanel || !ui->questionsPanel->ActiveSelf()) {
            waitingSince = -1;
            return;
        }
        auto* first = ui->options.empty() ? nullptr : ui->options[0].Get();
        if (!first || !first->btnQuestion || !first->btnQuestion->IsInteractable()) return;
        const auto turn = SinglePlayerManager::Info->CurrentTurn;
        if (turn == actedOn) return;
        if (waitingSince < 0) waitingSince = now;
        if (now - waitingSince < 1.5) return;  // reading the question
        waitingSince = -1;
        actedOn = turn;
        auto* pass = ui->skipQuestion.Get();
        // Hand on until the payments asked for happened in the round (and always pay when it comes back).
        const bool passes = pass && pass->IsActiveAndEnabled() &&
                            (firstQuestionOfRound || g_paymentsThisRound < pays || turn->currentState == GameState::Paga);
        firstQuestionOfRound = false;
        if (passes) {
            std::printf("    Azul toca \"%s\"\n", Plain(pass->gameObject()->GetComponentInChildren<engine::Text>()).c_str());
            Tap(pass->gameObject());
            return;
        }
        auto* quiz = engine::FindObjectOfType<QuestionController>();
        const int right = quiz && quiz->CurrentQuestion() ? quiz->CurrentQuestion()->CorrectAnswerID : 1;
        int pick = right;
        if (engine::Random::Range(0, 100) >= rightPercent) pick = right % 3 + 1;
        auto* option = ui->options[size_t(pick - 1)].Get();
        std::printf("    Azul toca a opção %d \"%s\"\n", pick, Plain(option->txtAnswer.Get()).c_str());
        Tap(option->gameObject());
    }

private:
    // Fake floor: on blue's turn, 1-2 s in, a tap on one of the offered tiles through the camera.
    bool TapOfferedTile() {
        auto* m = SingleFakeFloorManager::Instance();
        if (!m) return false;
        if (m->Ended() || !SinglePlayerManager::IsMyTurn() || m->GetSelectableTiles().empty()) {
            tileOffersSince = -1;
            return true;
        }
        const double now = engine::Time::UnscaledTime();
        if (tileOffersSince < 0) {
            tileOffersSince = now;
            tileDelay = engine::Random::Range(1.f, 2.f);
        }
        if (now - tileOffersSince < tileDelay) return true;
        auto* cam = engine::Camera::Main();
        const auto& offered = m->GetSelectableTiles();
        Tile* tile = offered[size_t(engine::Random::Range(0, int(offered.size())))].Get();
        if (!cam || !tile) return true;
        engine::Vec3 screen = cam->WorldToScreenPoint(tile->gameObject()->Position());
        std::printf("    Azul pisa em %s\n", tile->gameObject()->Name().c_str());

        TapAt({screen.x, screen.y});
        tileOffersSince = -1;
        return true;
    }
    // Table with holes: tilts toward the hole nearest the first ball still rolling, easing off
    // its speed so that it does not circle the hole; flat again once the table has gone.
    void TiltTable() {
        auto* manager = MesaBuracoManager::Instance();
        engine::Vec2 tilt{};
        if (manager && !manager->isGameEnded)
            for (auto* b : engine::FindObjectsOfType<Ball>()) {
                auto* body = b->rb.Get();
                if (b->isComplete || !body) continue;
                const engine::Vec2 p = b->gameObject()->Position().xy();
                engine::Vec2 to{1e9f, 1e9f};
                for (const auto& h : MesaLayout::Get().holes) {
                    const engine::Vec2 d = h.xy() - p;
                    if (d.x * d.x + d.y * d.y < to.x * to.x + to.y * to.y) to = d;
                }
                tilt = to * 2.f - body->Velocity() * 0.6f;
                break;
            }
        if (manager || tilted) engine::Input::SetAcceleration({tilt.x, tilt.y, -1});
        tilted = manager != nullptr;
    }
    bool tilted = false;

    // Throw games: touches the waiting object, drags off it, holds 0.15-0.25 s and lets go
    // where the throw, at the power that hold gives, flies onto a target: the lowest arc to
    // it under gravity, turned into the point under the finger the thrower aims through.
    bool FlickThrow() {
        auto* t = engine::FindObjectOfType<ThrowerBase>();
        if (!t || !t->IsActiveAndEnabled()) {
            // The game ended mid-flick: lift the finger (this frame), or the next screen gets no taps.
            const bool lifting = flickPhase == 1 || flickPhase == 2;
            if (lifting) engine::Input::QueuePointerUp(flickAt);
            flickPhase = 0;
            return lifting;
        }
        auto* cam = t->cameraForShooter.Get();
        auto* point = t->shotPoint.Get();
        if (!cam || !point) return true;
        const double now = engine::Time::GetTime();
        switch (flickPhase) {
            case 0:
                if (t->state != ThrowerBase::ShotState::Ready || !t->obj) {
                    flickSince = -1;
                    return true;
                }
                if (flickSince < 0) {
                    flickSince = now;
                    flickDelay = engine::Random::Range(0.3f, 0.8f);
                }
                if (now - flickSince < flickDelay) return true;
                flickAt = cam->WorldToScreenPoint(t->obj->Position()).xy();
                engine::Input::QueuePointerMove(flickAt);
                engine::Input::QueuePointerDown(flickAt);
                flickPhase = 1;
                return true;
            case 1:
                if (t->touchPos.x < 0) {  // missed it: lift the finger and wait for the next one
                    engine::Input::QueuePointerUp(flickAt);
                    flickPhase = 0;
                    flickSince = -1;
                    return true;
                }
                flickAt = flickAt + engine::Vec2{0, 30};
                engine::Input::QueuePointerMove(flickAt);
                flickHold = engine::Random::Range(0.15f, 0.25f);
                flickTarget = ThrowTarget();
                flickPhase = 2;
                return true;
            case 2: {
                if (t->state != ThrowerBase::ShotState::DirectionAndPower) return true;
                if (now - t->startTime < flickHold) return true;
                // The release is read on the next frame.
                const float power = t->PowerFor(float(now + FRAME - t->startTime));
                const engine::Vec3 launch = point->Position();
                const engine::Vec3 d = LowArc(launch, flickTarget, power);
                const engine::Vec3 lift{0, t->offsetY / power, 0};
                const engine::Vec3 eye = cam->PositionWorld(), forward = cam->rotation.Forward();
                const float along = engine::Dot(d, forward);
                const float k = along > 1e-4f ? (t->targetZ - engine::Dot(launch - lift - eye, forward)) / along : 0;
                const engine::Vec2 release = cam->WorldToScreenPoint(launch - lift + d * k).xy();
                std::printf("    Azul arremessa em %s (força %.1f)\n", targetName.c_str(), power);
                engine::Input::QueuePointerMove(release);
                engine::Input::QueuePointerUp(release);
                flickPhase = 3;
                ++throws;
                return true;
            }
            default:
                flickPhase = 0;
                flickSince = -1;
                return true;
        }
    }
    // The next apple target not hit yet, or any hole.
    engine::Vec3 ThrowTarget() {
        if (auto* m = MacaController::Instance()) {
            const bool hit[3] = {m->alreadyHitLeft, m->alreadyHitMiddle, m->alreadyHitRight};
            static const char* const NAMES[3] = {"o alvo da esquerda", "o alvo do meio", "o alvo da direita"};
            for (size_t i = 0; i < 3; ++i)
                if (!hit[i]) {
                    targetName = NAMES[i];
                    return ThrowLayout::TARGETS[i] + engine::Vec3{0, 0, -ThrowLayout::TARGET_SIZE.z / 2};
                }
        }
        const size_t i = size_t(engine::Random::Range(0, 3));
        targetName = "o buraco " + std::to_string(i + 1);
        if (PetecaController::Instance()) return ThrowLayout::FLOOR_HOLES[i] + engine::Vec3{0, 0.3f, 0};
        return ThrowLayout::WALL_HOLES[i] + engine::Vec3{0, 0, -0.35f};
    }
    // The unit direction of the lower of the two arcs through `to` at `speed` (45° when out of reach).
    static engine::Vec3 LowArc(engine::Vec3 from, engine::Vec3 to, float speed) {
        constexpr float G = 9.81f;
        const engine::Vec3 flat{to.x - from.x, 0, to.z - from.z};
        const float dx = flat.Length(), dy = to.y - from.y, v2 = speed * speed;
        const float disc = v2 * v2 - G * (G * dx * dx + 2 * dy * v2);
        const float slope = disc >= 0 && dx > 1e-4f ? (v2 - std::sqrt(disc)) / (G * dx) : 1;
        return engine::Normalized(engine::Normalized(flat) + engine::Vec3{0, slope, 0});
    }
    int flickPhase = 0;
    double flickSince = -1;
    float flickDelay = 0.5f, flickHold = 0.2f;
    engine::Vec2 flickAt;
    engine::Vec3 flickTarget;
    std::string targetName;

public:
    int throws = 0;

private:
    // Bubbles round: every 0.5 s a tap on a live bubble that scores for blue, through the camera.
    bool TapBubble() {
        auto bubbles = engine::FindObjectsOfType<BubbleBehaviour>();
        if (bubbles.empty()) return false;
        const double now = engine::Time::UnscaledTime();
        if (now - lastBubbleTap < 0.5) return true;
        auto* cam = engine::Camera::Main();
        if (!cam) return true;
        for (auto* b : bubbles) {
            if (b->IsDead() || !b->GetBubble() || !b->GetBubble()->IsScoreableTeam(TeamColor::Azul)) continue;
            engine::Vec3 screen = cam->WorldToScreenPoint(b->gameObject()->Position());
            TapAt({screen.x, screen.y});
            lastBubbleTap = now;
            ++bubbleTaps;
            break;
        }
        return true;
    }
    void Tap(engine::GameObject* go) { TapAt(engine::RectTransform::Of(go)->WorldCenter()); }
    void TapAt(engine::Vec2 p) {
        tapAt = p;
        engine::Input::QueuePointerMove(tapAt);
        engine::Input::QueuePointerDown(tapAt);
        tapPhase = 1;
    }

public:
    int bubbleTaps = 0;

private:
    double lastBubbleTap = -1;
    double tileOffersSince = -1;
    float tileDelay = 1;
    int rightPercent;
    int pays;
    int tapPhase = 0;
    engine::Vec2 tapAt;
    // Held, not remembered by address: a new turn may be made where a freed one was.
    std::shared_ptr<const GameTurn> actedOn;
    double waitingSince = -1;
    uint64_t lastUi = 0;
    bool firstQuestionOfRound = true;
    uint64_t buzzerSeen = 0;
    double buzzerSince = 0;
    float buzzerDelay = 2;
};

// What the end screen shows: the outcome, both scores, the coins and the bonus.
void PrintEndScreen() {
    auto* screen = engine::FindObjectOfType<EndGameController>();
    auto* ui = screen ? screen->endGameUI.Get() : nullptr;
    if (!screen || !ui) return;
    auto shown = [](const engine::Ref<engine::Text>& t) {
        std::string s = Plain(t.Get());
        if (!s.empty() && s[0] == '+') s.erase(0, 1);
        if (s.size() > 3 && s.compare(s.size() - 3, 3, "pts") == 0) s.resize(s.size() - 3);
        return s;
    };
    auto* blueMark = ui->victoryBlue.Get();
    const bool blueWon = blueMark && blueMark->ActiveSelf();
    std::printf("\n  fim: \"%s/Azul %s x %s Amarelo\"\n", blueWon ? "Você venceu!" : "Você perdeu!",
                shown(ui->scoreTxtBlue).c_str(), shown(ui->scoreTxtYellow).c_str());
    std::printf("  moedas: Azul %s, Amarelo %s; caixa de moedas no %s; bônus \"%s\"\n", Plain(ui->coinTxtBlue.Get()).c_str(),
                Plain(ui->coinTxtYellow.Get()).c_str(), ui->coinHolderBlue.Get() && ui->coinHolderBlue->ActiveSelf() ? "Azul" : "Amarelo",
                Plain(ui->bonusPrize.Get()).c_str());
}

// The player's finger outside the match: the first run's pages and guest login, the main
// menu's tabs, the play button, the end screen's way back, and (when asked) the pause's exit.
class MenuScript {
public:
    bool leaveByPause = false;
    bool backAtMenu = false;
    bool inMatch = false;

    void SceneLoaded(const std::string& name) {
        if (name == "MainMenu") {
            if (inMatch) backAtMenu = true;
            menuSince = engine::Time::UnscaledTime();
            step = 0;
        }
        if (name == "Lobby") inMatch = true;
        if (name == QuizScenes::VORNA_OU_QUELTA_SCENE) quizSince = engine::Time::UnscaledTime();
    }
    // One action per frame at most; true when it took the frame (the match player waits).
    bool Think() {
        const double now = engine::Time::UnscaledTime();
        if (tapPhase == 1) {
            engine::Input::QueuePointerUp(tapAt);
            tapPhase = 0;
            return true;
        }
        if (platform::ads::MobileAds::IsShowingFullScreenAd()) return true;
        if (auto* paged = engine::FindObjectOfType<Keldrun::PagedModalController>(); paged && paged->IsAlive()) {
            if (now >= pagedAt) {
                pagedAt = now + 1;
                std::printf("  toque: \"Continuar\" (página %d)\n", paged->PageIndex() + 1);
                paged->OnContinue();
            }
            return true;
        }
        if (auto* guest = engine::GameObject::Find("Convidado"); guest && guest->ActiveInHierarchy()) {
            if (guestAt < 0) guestAt = now + 1;
            if (now >= guestAt) {
                guestAt = -1;
                Tap(guest, "Convidado");
            }
            return true;
        }
        if (!inMatch && engine::SceneManager::IsLoaded("MainMenu") && !Keldrun::RaycastCanvasManager::IsBlocking()) {
            static const char* const ROAD[] = {"TabFriends", "TabRanking", "TabAvatar", "TabStore", "TabPlay", "Bt_Jogar"};
            if (step < 6 && now - menuSince >= 2.5 + 1.0 * step) {
                if (auto* go = engine::GameObject::Find(ROAD[step]); go && go->ActiveInHierarchy()) {
                    Tap(go, ROAD[step]);
                    ++step;
                }
                return true;
            }
        }
        if (inMatch && engine::SceneManager::IsLoaded("End Game")) {
            if (endSince < 0) endSince = now;
            if (now - endSince >= 4)
                if (auto* screen = engine::FindObjectOfType<EndGameController>())
                    if (auto* back = screen->btnMainMenu.Get()) {
                        Tap(back->gameObject(), "voltar ao menu");
                        endSince = 1e9;
                    }
            return true;
        }
        // Leaving by the pause: a few seconds into the question round, the back key, then "Sair".
        if (leaveByPause && inMatch && quizSince >= 0 && !TransitionManager::Busy()) {
            if (!paused && now - quizSince >= 8) {
                std::printf("  tecla: voltar\n");
                engine::Input::QueueKeyDown(engine::KeyCode::Escape);
                engine::Input::QueueKeyUp(engine::KeyCode::Escape);
                paused = true;
                return true;
            }
            if (paused && !leftPause && engine::SceneManager::IsLoaded("PopUp_Pause")) {
                if (auto* quit = engine::GameObject::Find("Sair"); quit && quit->ActiveInHierarchy() && now - quizSince >= 9.5) {
                    Tap(quit, "Sair da partida");
                    leftPause = true;
                }
                return true;
            }
            if (paused) return true;
        }
        return false;
    }

private:
    void Tap(engine::GameObject* go, const char* what) {
        std::printf("  toque: %s\n", what);
        tapAt = engine::RectTransform::Of(go)->WorldCenter();
        engine::Input::QueuePointerMove(tapAt);
        engine::Input::QueuePointerDown(tapAt);
        tapPhase = 1;
    }
    int tapPhase = 0;
    engine::Vec2 tapAt;
    double pagedAt = 0, guestAt = -1, menuSince = 0, endSince = -1, quizSince = -1;
    int step = 0;
    bool paused = false, leftPause = false;
};

// The ads' lines as they come: requests, shows, closes, failures.
void PrintAdLines(const engine::LogCapture& log, size_t& seen) {
    const auto& lines = log.Lines();
    for (; seen < lines.size(); ++seen) {
        const std::string& t = lines[seen].text;
        const bool ad = (t.rfind("[ADS] OnAdTrigger", 0) == 0 && t != "[ADS] OnAdTrigger Banner") || t.find("Showing interstitial") != std::string::npos ||
                        t.find("full screen content") != std::string::npos || t.find("not ready") != std::string::npos ||
                        t.find("rewarded the user") != std::string::npos || t.find("Banner view loaded") != std::string::npos ||
                        t.find("Destroying banner") != std::string::npos || t.find("request ignored") != std::string::npos ||
                        t.find(" requested: ") != std::string::npos;
        if (ad) std::printf("  %s\n", t.c_str());
    }
}

// The player's coins on the backend, -1 when unread. The answer's state is shared, so an answer
// later than the pump's limit lands safely.
template <class Pump>
int ReadBalance(Pump& pump) {
    struct Balance { int coins = -1; bool read = false; };
    auto balance = std::make_shared<Balance>();
    Norv::Backend::NetworkController::Instance().GetMoney(BackendInfos::MONEY_ID, [balance](int coins) {
        balance->coins = coins;
        balance->read = true;
    }, [balance](const Norv::Backend::BackendError&) { balance->read = true; });
    pump(600, [balance] { return balance->read; });
    return balance->coins;
}

}  // namespace

int main(int argc, char** argv) {
    uint32_t seed = std::random_device{}();
    int rightPercent = 70;
    int pays = 1;
    bool fromStart = false, untilFakeFloor = false, toMenu = false, bonus = false, fromLaunch = false, leaveByPause = false;
    std::string database = ":memory:";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--right") == 0 && i + 1 < argc) rightPercent = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--pays") == 0 && i + 1 < argc) pays = std::max(0, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--from-start") == 0) fromStart = true;
        else if (std::strcmp(argv[i], "--until-fake-floor") == 0) untilFakeFloor = true;
        else if (std::strcmp(argv[i], "--to-menu") == 0) toMenu = true;
        else if (std::strcmp(argv[i], "--bonus") == 0) bonus = toMenu = true;
        else if (std::strcmp(argv[i], "--db") == 0 && i + 1 < argc) database = argv[++i];
        else if (std::strcmp(argv[i], "--from-launch") == 0) fromLaunch = true;
        else if (std::strcmp(argv[i], "--leave-by-pause") == 0) leaveByPause = fromLaunch = true;
        else {
            std::fprintf(stderr,
                         "usage: %s [--seed N] [--right PERCENT] [--pays N] [--from-start] [--until-fake-floor] [--to-menu] [--bonus] "
                         "[--db FILE] [--from-launch [--leave-by-pause]]\n",
                         argv[0]);
            return 2;
        }
    }
    const auto realStart = std::chrono::steady_clock::now();
    HeadlessEngine headless;
    auto& clock = headless.clock;
    auto& eng = headless.eng;
    engine::LogCapture log;
    size_t adLinesSeen = 0;
    MenuScript menus;
    menus.leaveByPause = leaveByPause;
    auto pump = [&](int frames, const std::function<bool()>& until = {}) {
        for (int i = 0; i < frames && !(until && until()); ++i) {
            clock->Advance(FRAME);
            eng.Frame();
        }
    };
    int balanceBefore = -1;
    if (fromLaunch) {
        // The game as a first run: its own start-up logs in on a fresh embedded backend.
        engine::Random::Set(std::make_shared<engine::SeededRandom>(seed));
        engine::EventSystem::Ensure();
        platform::ads::MobileAds::SetSettleEachFrame(true);
        platform::ads::MobileAds::SetDefaultTestScript({platform::ads::TestAdOutcome::Loaded, 1});
        RegisterScenes();
        CreatePersistentManagers();
        platform::BackendClient::SetShared(platform::CreateConfiguredBackendClient(platform::HttpClient::Shared(), database));
    } else {
    // The embedded backend on its file, before anything reaches for the backend (the bot's
    // avatar reads the catalog) and would open one in memory; then a guest account, as the
    // game's start-up logs in.
    platform::BackendClient::SetShared(platform::CreateConfiguredBackendClient(platform::HttpClient::Shared(), database));
    Norv::Backend::NetworkController::Reset();  // the facade over this client
    SetUpHeadlessSinglePlayer(seed);
    {
        // Shared, not on this block's stack: an answer later than the pump's limit lands safely.
        struct Login { bool logged = false, done = false; };
        auto login = std::make_shared<Login>();
        StartGuestSession("play_match", [login](bool ok) {
            login->logged = ok;
            login->done = true;
        });
        pump(600, [login] { return login->done; });
        if (!login->logged) std::printf("Sem conta no backend: as moedas não serão gravadas\n");
        balanceBefore = ReadBalance(pump);
    }

    }

    bool ended = false;
    engine::SceneManager::SceneLoaded().Add([&](engine::Scene* s, engine::LoadSceneMode) {
        std::printf("\n[cena] %s\n", s->Name().c_str());
        menus.SceneLoaded(s->Name());
        // Banner and card texts, once they are set.
        if (s->Name() == "Result")
            engine::StartRoutine([]() -> engine::Routine {
                co_await engine::NextFrame();
                if (auto* m = ResultManager::Instance())
                    if (auto* ui = m->resultUI.Get())
                        std::printf("  cartão: \"%s\" / \"%s\"\n", Plain(ui->resultTMP.Get()).c_str(), Plain(ui->consequenceTMP.Get()).c_str());
            }());
        // Round banners, once their texts are set (behind the curtain, up to a second later).
        if (s->Name() == "Round")
            engine::StartRoutine([]() -> engine::Routine {
                co_await engine::NextFrame();
                auto* m = RoundManager::Instance();
                engine::Ref<RoundUI> ui(m ? m->roundUI.Get() : nullptr);
                for (int i = 0; i < 600 && ui && BannerLine(ui.Get(), true).empty(); ++i) co_await engine::NextFrame();
                if (auto* u = ui.Get())
                    std::printf("  faixa: \"%s\" / \"%s\"\n", BannerLine(u, true).c_str(), BannerLine(u, false).c_str());
            }());
        if (s->Name() == "End Game" && !fromLaunch) ended = true;
        if (untilFakeFloor && s->Name() == "S_Minigame_PisoFalso") ended = true;
        // Each quiz scene gets its printer after its screen, so it prints what the screen shows.
        if (auto* ui = engine::FindObjectOfType<QuestionUI>(false, s))
            engine::GameObject::Create("Printer", ui->gameObject())->AddComponent<MatchPrinter>();
    });
    if (fromLaunch) {
        std::printf("Do início, semente %u\n", seed);
        engine::SceneManager::LoadSceneAsync(DefaultScene());
    } else {
        std::printf("Partida: %s (Azul) x %s (Amarelo), semente %u\n",
                    SinglePlayerManager::GetPlayerInfo(TeamColor::Azul)->PlayerName.c_str(), BotControllerBase::GetBotName().c_str(), seed);
    }
    if (fromLaunch) {
    } else if (fromStart) {
        engine::SceneManager::Register("Matchmaking", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneAsync("Matchmaking");
        eng.Frame();
        clock->Advance(FRAME);
        eng.Frame();
        TransitionManager::RoundTransition("Rodada 1/4", "Prova das bolhas!", "S_Minigame - Bolhas");
    } else {
        engine::SceneManager::LoadSceneAsync(QuizScenes::VORNA_OU_QUELTA_SCENE);
    }

    ScriptedPlayer player(rightPercent, pays);
    const int MAX_FRAMES = 60 * 60 * 30;  // half an hour of game time
    int frame = 0;
    bool endPrinted = false;
    double endSeen = -1;
    for (; frame < MAX_FRAMES && !ended; ++frame) {
        if (!fromLaunch || !menus.Think()) player.Think(clock);
        clock->Advance(FRAME);
        eng.Frame();
        PrintAdLines(log, adLinesSeen);
        if (!fromLaunch) continue;
        // From launch the end screen is read while it shows (3 s in), before the script leaves it.
        if (engine::SceneManager::IsLoaded("End Game") && !endPrinted) {
            if (endSeen < 0) endSeen = engine::Time::UnscaledTime();
            if (engine::Time::UnscaledTime() - endSeen >= 3) {
                PrintEndScreen();
                endPrinted = true;
            }
        }
        if (menus.backAtMenu) {
            pump(30);  // a moment on the menu, then the run ends
            ended = true;
        }
    }
    // The end screen, once the curtain has closed and its entry has played.
    if (ended && !fromLaunch && engine::SceneManager::IsLoaded("End Game")) {
        pump(180);
        auto* screen = engine::FindObjectOfType<EndGameController>();
        PrintEndScreen();
        if (toMenu && screen) {
            auto* button = (bonus ? screen->btnDoublePrize : screen->btnMainMenu).Get();
            if (button) {
                engine::Vec2 at = engine::RectTransform::Of(button->gameObject())->WorldCenter();
                engine::Input::QueuePointerMove(at);
                engine::Input::QueuePointerDown(at);
                pump(1);
                engine::Input::QueuePointerUp(at);
                pump(1);
                std::printf("  toque: %s\n", bonus ? "bônus (vídeo premiado)" : "voltar ao menu");
            }
            pump(600, [] { return engine::SceneManager::IsLoaded("MainMenu") && !engine::SceneManager::IsLoaded("End Game"); });
            pump(120);
            if (engine::SceneManager::IsLoaded("MainMenu")) std::printf("  de volta ao menu principal\n");
        }
    }
    if (ended && toMenu) {
        const int balanceAfter = ReadBalance(pump);
        std::printf("\nNo backend:\n");
        for (const auto& line : log.Lines()) {
            const std::string& t = line.text;
            for (const char* prefix : {"[EndGame] coins granted: ", "[EndGame] bonus granted: ", "[EndGame] statistics sent: ",
                                       "[ADS] ", "Erro ao atualizar"})
                if (t.rfind(prefix, 0) == 0 && (std::strcmp(prefix, "[ADS] ") != 0 || t.find("End Game") != std::string::npos))
                    std::printf("  %s\n", t.c_str());
        }
        std::printf("  saldo antes: %d, depois: %d (+%d)\n", balanceBefore, balanceAfter, balanceAfter - balanceBefore);
    }
    auto* blue = SinglePlayerManager::GetPlayerInfo(TeamColor::Azul).get();
    auto* yellow = SinglePlayerManager::GetPlayerInfo(TeamColor::Amarelo).get();
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    std::printf("\nPontos finais (Vorna ou Quelta / Pisos / Torta na Cara -> total):\n");
    for (auto* p : {blue, yellow})
        std::printf("  %-8s %-20s %4d / %4d / %2d -> %d\n", ToString(p->Color), p->PlayerName.c_str(), p->PointsOf(GameMode::VornaOuQuelta),
                    p->PointsOf(GameMode::Pisos), p->PointsOf(GameMode::TortaNaCara), p->GetTotalPoints());
    if (fromStart) std::printf("Toques do Azul nas bolhas: %d\n", player.bubbleTaps);
    std::printf("Vitória do Azul: %s (%.0f s de jogo em %.2f s reais)\n", Controller::Instance() && Controller::Instance()->GetVictory() ? "sim" : "não", frame * FRAME, real);
    return ended ? 0 : 1;
}

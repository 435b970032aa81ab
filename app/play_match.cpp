// Plays a single-player match headlessly from the question round on, by taps on the screen's
// own buttons: a scripted player on the blue side against the quiz bot, on a virtual clock.
// It passes the first question on (and pays if it comes back), answers the others, presses
// the pie round's buzzer, and prints the scenes it passed, what the screen showed and the
// final points. The penalty games and the fake floor are stand-ins that settle by a coin toss.
//
//   play_match [--seed N] [--right PERCENT]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "backend/Controller.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "match/bots/BotControllerBase.h"
#include "match/events/BusHandlers.h"
#include "match/screens/QuestionUI.h"
#include "match/screens/QuizScenes.h"
#include "match/screens/UltimateRoundFeedback.h"
#include "match/state/SinglePlayerManager.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;
using Result = QuestionEvents::QuestionResult::Result;

namespace {

constexpr double FRAME = 1.0 / 60;

std::string Plain(engine::Text* t) { return t ? t->ParsedText() : std::string(); }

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
            case Result::Paga: std::printf("    %s paga: prova de penalidade\n", side); return;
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
        std::printf("    prova de penalidade (substituta): %s %s\n", ToString(SinglePlayerManager::GetCurrentTeam()),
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
    explicit ScriptedPlayer(int rightPercent) : rightPercent(rightPercent) {}

    // Called once per frame before it runs; queues at most one tap.
    void Think(std::shared_ptr<engine::ManualClock>& clock) {
        (void)clock;
        if (tapPhase == 1) {
            engine::Input::QueuePointerUp(tapAt);
            tapPhase = 0;
            return;
        }
        auto* ui = engine::FindObjectOfType<QuestionUI>();
        if (!ui || !SinglePlayerManager::Info) return;
        const double now = engine::Time::UnscaledTime();
        if (ui != lastUi) {
            lastUi = ui;
            firstQuestionOfRound = true;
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
        if (turn.get() == actedOn) return;
        if (waitingSince < 0) waitingSince = now;
        if (now - waitingSince < 1.5) return;  // reading the question
        waitingSince = -1;
        actedOn = turn.get();
        auto* pass = ui->skipQuestion.Get();
        const bool passes = pass && pass->IsActiveAndEnabled() &&
                            (firstQuestionOfRound || turn->currentState == GameState::Paga);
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
    void Tap(engine::GameObject* go) {
        tapAt = engine::RectTransform::Of(go)->WorldCenter();
        engine::Input::QueuePointerMove(tapAt);
        engine::Input::QueuePointerDown(tapAt);
        tapPhase = 1;
    }
    int rightPercent;
    int tapPhase = 0;
    engine::Vec2 tapAt;
    const GameTurn* actedOn = nullptr;
    double waitingSince = -1;
    QuestionUI* lastUi = nullptr;
    bool firstQuestionOfRound = true;
    uint64_t buzzerSeen = 0;
    double buzzerSince = 0;
    float buzzerDelay = 2;
};

}  // namespace

int main(int argc, char** argv) {
    uint32_t seed = std::random_device{}();
    int rightPercent = 70;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--right") == 0 && i + 1 < argc) rightPercent = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--seed N] [--right PERCENT]\n", argv[0]);
            return 2;
        }
    }
    const auto realStart = std::chrono::steady_clock::now();
    auto clock = std::make_shared<engine::ManualClock>();
    engine::EngineOptions opts;
    opts.clock = clock;
    opts.headless = true;
    opts.preferences = std::make_shared<engine::MemoryPreferenceStore>();
    engine::Engine eng(opts);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Random::Set(std::make_shared<engine::SeededRandom>(seed));
    engine::EventSystem::Ensure();

    RegisterGameScenes();
    CreatePersistentManagers();
    auto* boot = engine::GameObject::Create("Controller");
    engine::DontDestroyOnLoad(boot);
    boot->AddComponent<Controller>()->currentPlayer->SetName("Jogador Azul");
    BotControllerBase::GetRandomAvatarName();
    SinglePlayerManager::Initialize();  // the bubbles round would do this

    bool ended = false;
    engine::SceneManager::SceneLoaded().Add([&](engine::Scene* s, engine::LoadSceneMode) {
        std::printf("\n[cena] %s\n", s->Name().c_str());
        if (s->Name() == "End Game") ended = true;
        // Each quiz scene gets its printer after its screen, so it prints what the screen shows.
        if (auto* ui = engine::FindObjectOfType<QuestionUI>(false, s))
            engine::GameObject::Create("Printer", ui->gameObject())->AddComponent<MatchPrinter>();
    });
    std::printf("Partida: %s (Azul) x %s (Amarelo), semente %u\n",
                SinglePlayerManager::GetPlayerInfo(TeamColor::Azul)->PlayerName.c_str(), BotControllerBase::GetBotName().c_str(), seed);
    engine::SceneManager::LoadSceneAsync(QuizScenes::VORNA_OU_QUELTA_SCENE);

    ScriptedPlayer player(rightPercent);
    const int MAX_FRAMES = 60 * 60 * 30;  // half an hour of game time
    int frame = 0;
    for (; frame < MAX_FRAMES && !ended; ++frame) {
        player.Think(clock);
        clock->Advance(FRAME);
        eng.Frame();
    }
    auto* blue = SinglePlayerManager::GetPlayerInfo(TeamColor::Azul).get();
    auto* yellow = SinglePlayerManager::GetPlayerInfo(TeamColor::Amarelo).get();
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    std::printf("\nPontos finais (Vorna ou Quelta / Pisos / Torta na Cara -> total):\n");
    for (auto* p : {blue, yellow})
        std::printf("  %-8s %-20s %4d / %4d / %2d -> %d\n", ToString(p->Color), p->PlayerName.c_str(), p->PointsOf(GameMode::VornaOuQuelta),
                    p->PointsOf(GameMode::Pisos), p->PointsOf(GameMode::TortaNaCara), p->GetTotalPoints());
    std::printf("Vitória do Azul: %s (%.0f s de jogo em %.2f s reais)\n", Controller::Instance() && Controller::Instance()->GetVictory() ? "sim" : "não", frame * FRAME, real);
    return ended ? 0 : 1;
}

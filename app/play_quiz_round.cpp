// Plays the question round of a single-player match headlessly: the quiz bot on yellow against
// a second quiz bot on blue, on a virtual clock. Prints the questions, the answers and the
// final points.
//
//   play_quiz_round [--seed N] [--questions N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/HeadlessEngine.h"
#include "backend/Controller.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "foundation/scenes/SceneNames.h"
#include "match/bots/QuestionsBotController.h"
#include "match/questions/QuestionService.h"
#include "platform/http/HttpClient.h"
#include "match/events/BusHandlers.h"
#include "match/quiz/HeadlessAnswerBanner.h"
#include "match/quiz/QuestionController.h"
#include "match/services/MatchServices.h"
#include "match/services/MiniGamesController.h"
#include "match/state/SinglePlayerManager.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;
using Norv::VornaOuQuelta::Questions::IQuestionSource;
using Result = QuestionEvents::QuestionResult::Result;

namespace {

// Set by either ending below, the end of the round or of the whole match. The frame loop in main
// polls it, and it also decides the exit code.
bool g_done = false;

// Prints what the rules ask of the world; the penalty game is played by a coin toss.
class HeadlessServices : public DefaultMatchServices {
public:
    // The callback runs before the flag goes up, so whatever it does at once still happens inside
    // the current frame; the loop then stops before starting another.
    void EndGameTransition(std::function<void()> onGameEnded) override {
        std::printf("\n== Fim da partida ==\n");
        if (onGameEnded) onGameEnded();
        g_done = true;
    }
    void RoundTransition(const std::string& round, const std::string& title, const std::string& scene, bool) override {
        std::printf("\n== Fim da rodada de perguntas: %s %s (%s) ==\n", round.c_str(), title.c_str(), scene.c_str());
        g_done = true;
    }
    void ShowToast(const std::string& t) override { std::printf("   [aviso] %s\n", t.c_str()); }
    void PlayMusic(const std::string&) override {}
    void RequestInterstitial(const std::string&) override { std::printf("   [intervalo comercial]\n"); }
    // No scene is loaded here. A request for the roulette starts the coin-toss routine in its
    // place, and a request for another scene is ignored.
    void LoadSceneAdditive(const std::string& scene) override {
        if (scene != QuestionController::ROULETTE_SCENE) return;
        engine::StartRoutine(PenaltyGame());
    }
    bool IsSceneLoaded(const std::string&) override { return false; }

private:
    // Stands in for the roulette scene: it holds the turn in the minigame state for three seconds
    // of virtual time, then publishes the outcome on the bus as a played game would.
    static engine::Routine PenaltyGame() {
        SinglePlayerManager::Info->CurrentTurn->currentState = GameState::Minigame;
        co_await engine::WaitForSeconds(3);
        // The toss draws from the engine's shared generator, which main seeds, so it belongs to
        // the same random sequence as the rest of the run.
        const bool won = engine::Random::Range(0, 2) == 0;
        std::printf("   %s %s a prova de penalidade\n", ToString(SinglePlayerManager::GetCurrentTeam()), won ? "vence" : "perde");
        PublishBus(MiniGameEvents::MiniGameFinished(won));
    }
};

// Listens last and prints the round.
class RoundPrinter : public engine::Component {
public:
    void OnLoaded(const QuestionEvents::QuestionLoaded& e) {
        const auto& q = e.Question;
        std::printf("\nPergunta %d (%s, %s): %s\n   1) %s   2) %s   3) %s\n", ++count, ToString(SinglePlayerManager::GetCurrentTeam()),
                    ToString(SinglePlayerManager::GetState()), q.Title.c_str(), q.Answer1.c_str(), q.Answer2.c_str(), q.Answer3.c_str());
    }
    // The team is taken from two places on purpose. The Vorna and Quelta lines name the current
    // team as the one receiving the question, which holds only if the turn has already changed
    // when this handler runs. Errors and timeouts name the team carried by the event, so a turn
    // change cannot put the blame on the other side.
    void OnResult(const QuestionEvents::QuestionResult& e) {
        const char* side = ToString(SinglePlayerManager::GetCurrentTeam());
        switch (e.result) {
            case Result::Correct:
            case Result::Wrong: {
                // A result without a clicked answer gets id 0. For a wrong result, 0 falls outside
                // 1 to 3, so the line gives just the right answer; a clicked 2 is printed as the
                // reply next to it.
                const int id = e.questionClicked ? e.questionClicked->AnswerID : 0;
                if (e.result == Result::Correct) std::printf("   %s responde %d: certa! +%d pts\n", side, id, e.points);
                else if (id < 1 || id > 3) std::printf("   %s erra (certa: %d): perde tudo!\n", ToString(e.TeamColor), e.question->CorrectAnswerID);
                else std::printf("   %s responde %d: errada (certa: %d), perde tudo!\n", ToString(e.TeamColor), id, e.question->CorrectAnswerID);
                break;
            }
            case Result::Vorna: std::printf("   Vorna! A pergunta passa para %s\n", side); break;
            case Result::Quelta: std::printf("   Quelta! A pergunta volta para %s\n", side); break;
            case Result::Paga: std::printf("   %s paga: prova de penalidade\n", side); break;
            case Result::TimeUp: std::printf("   %s: tempo esgotado, perde tudo!\n", ToString(e.TeamColor)); break;
        }
        // Runs for every kind of result, so the score is also shown after a pass that changes no
        // points.
        PrintScore();
    }
    void PrintScore() {
        std::printf("   Placar: Azul %d x %d Amarelo\n", SinglePlayerManager::GetPlayerInfo(TeamColor::Azul)->PointsOf(GameMode::VornaOuQuelta),
                    SinglePlayerManager::GetPlayerInfo(TeamColor::Amarelo)->PointsOf(GameMode::VornaOuQuelta));
    }

protected:
    void OnEnable() override {
        SubscribeBus(this, &RoundPrinter::OnLoaded);
        SubscribeBus(this, &RoundPrinter::OnResult);
    }

private:
    int count = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // Without --seed each run differs, but the value is printed in the heading so that it can be
    // passed back in.
    uint32_t seed = std::random_device{}();
    // Zero means no override: the count from the loaded settings stays. A negative number, or text
    // that atoi reads as 0, has the same effect.
    int questions = 0;
    // Each option consumes the argument after it through the inner ++i. An option in last place
    // has no value, so it falls through to the usage text and exit code 2, as does an unknown
    // word.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--questions") == 0 && i + 1 < argc) questions = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--seed N] [--questions N]\n", argv[0]);
            return 2;
        }
    }
    // Wall time serves only the closing report; the match itself runs on the virtual clock.
    const auto realStart = std::chrono::steady_clock::now();
    HeadlessEngine headless;
    auto& clock = headless.clock;
    auto& eng = headless.eng;
    // The generator and the services are installed before the controller, the bots and the scene
    // exist, so nothing created below starts with other ones.
    engine::Random::Set(std::make_shared<engine::SeededRandom>(seed));
    MatchServices::Set(std::make_shared<HeadlessServices>());

    // The configured question service: the embedded one on this machine unless an address is set.
    std::shared_ptr<IQuestionSource> source =
        Norv::VornaOuQuelta::Questions::QuestionService::CreateConfigured(std::make_shared<platform::HttpClient>());
    Controller::LoadDefaultSettings();
    // Must follow LoadDefaultSettings, or loading could replace the override. Settings are stored
    // as text, hence the conversion.
    if (questions > 0) Controller::Settings["QuantityVornaQuelta"] = std::to_string(questions);

    // The main controller stands in the first scene of the run.
    auto* boot = engine::GameObject::Create("Controller");
    // Keeps the controller alive when the match scene replaces the first one.
    engine::DontDestroyOnLoad(boot);
    boot->AddComponent<Controller>()->currentPlayer->SetName("Bot Azul");
    BotControllerBase::GetRandomAvatarName();
    SinglePlayerManager::Initialize();  // the bubbles round would do this

    // The builder runs when the scene is loaded, so it captures the source by value and shares its
    // ownership.
    eng.RegisterScene(Keldrun::SceneNames::Of(Keldrun::SceneName::SinglePlayer), [source](engine::Scene&) {
        // Creation order is subscription order: the match state hears every turn first.
        auto* root = engine::GameObject::Create("Gameplay");
        root->AddComponent<SinglePlayerManager>();
        root->AddComponent<MiniGamesController>();
        auto* quiz = root->AddComponent<QuestionController>();
        quiz->questionSource = source;
        auto* yellow = engine::GameObject::Create("Bot Amarelo", root)->AddComponent<QuestionsBotController>();
        // The quiz controller gets a reference to the yellow bot only. The blue one is initialised
        // right here with its own team, name and avatar.
        quiz->Bot = engine::Ref<QuestionsBotController>(yellow);
        auto* blue = engine::GameObject::Create("Bot Azul", root)->AddComponent<QuestionsBotController>();
        blue->InitializeBot(std::make_shared<NormalGameBot>(), TeamColor::Azul, BotControllerBase::GetBotName(),
                            BotControllerBase::GetAvatarEquips());
        root->AddComponent<HeadlessAnswerBanner>();
        // Added last so that it subscribes last and prints the state left by the other listeners.
        root->AddComponent<RoundPrinter>();
    });

    std::printf("Vorna ou Quelta: %s (Azul) x %s (Amarelo), %d perguntas, semente %u\n",
                SinglePlayerManager::GetPlayerInfo(TeamColor::Azul)->PlayerName.c_str(), BotControllerBase::GetBotName().c_str(),
                QuestionController::ReadRoundSetting("QuantityVornaQuelta", QuestionController::DEFAULT_QUANTITY_VORNA_QUELTA, 1), seed);
    engine::SceneManager::LoadSceneAsync(Keldrun::SceneNames::Of(Keldrun::SceneName::SinglePlayer));

    // At 60 frames a second this is 216,000 frames. The cap ends a round that never finishes.
    const int MAX_FRAMES = 60 * 60 * 60;  // an hour of game time
    int frame = 0;
    for (; frame < MAX_FRAMES && !g_done; ++frame) {
        // Time moves before the frame runs, so the routines in it see the new time. Steps are
        // fixed and never sleep: a three-second wait takes about 180 frames, however fast the
        // machine is.
        clock->Advance(1.0 / 60);
        eng.Frame();
    }
    const int blue = SinglePlayerManager::GetPlayerInfo(TeamColor::Azul)->PointsOf(GameMode::VornaOuQuelta);
    const int yellow = SinglePlayerManager::GetPlayerInfo(TeamColor::Amarelo)->PointsOf(GameMode::VornaOuQuelta);
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    // Game time comes from the frame count: 5,400 frames print as 90 s.
    std::printf("\nPontos finais: Azul %d x %d Amarelo (%.0f s de jogo em %.3f s reais)\n", blue, yellow, frame / 60.0, real);
    // Exit code 1 means the frame cap was reached before an ending was announced.
    return g_done ? 0 : 1;
}

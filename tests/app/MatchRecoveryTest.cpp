/*
 * Plays the quiz scene with something it depends on broken, first a question service that answers
 * 503, then a roulette whose game list cannot be played, and checks that the player still has a
 * way on. Each test puts its question source into the static QuizScenes::questionSource before
 * StartQuiz loads the scene. Both walk a table of cases and rebuild the fixture for each one, so a
 * case does not build on the scenes and scores of the one before.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/SceneTable.h"
#include "backend/Controller.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/events/BusHandlers.h"
#include "match/questions/QuestionService.h"
#include "match/screens/QuestionUI.h"
#include "match/screens/QuizScenes.h"
#include "match/state/SinglePlayerManager.h"
#include "minigames/penalty/RouletteController.h"
#include "minigames/penalty/RouletteScene.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/UiFixture.h"

using Keldrun::SceneName;
using Norv::Game::VornaOuQuelta::Controllers::Controller;
using Norv::VornaOuQuelta::Questions::QuestionService;

namespace {

// The answer id counts from one: CorrectAnswerID 2 goes with Answer2, the text "3".
const char* VALID = R"({"Title":"Quantos lados tem um triângulo?","Answer1":"2","Answer2":"3","Answer3":"4","CorrectAnswerID":2})";

// The game's own scenes and managers, a quiz of the pass round started as the match does;
// the test decides where its questions come from.
class MatchRecoveryTest : public testsupport::UiTest {
protected:
    // The settings are static and are filled before the Controller component is added, so they are
    // in place when it comes to life.
    void SetUp() override {
        UiTest::SetUp();
        RegisterScenes();
        CreatePersistentManagers();
        Controller::Settings = {{"QuantityVornaQuelta", "6"}, {"QuantityTortaCara", "5"}, {"FrequencyInterstitialVornaQuelta", "0"}};
        auto* boot = engine::GameObject::Create("Controller");
        engine::DontDestroyOnLoad(boot);
        boot->AddComponent<Controller>();
        SinglePlayerManager::Initialize();
    }
    // The source is static and would outlive the test, so the next one could start with a stale
    // service.
    void TearDown() override {
        QuizScenes::questionSource = nullptr;
        UiTest::TearDown();
    }
    void StartQuiz() {
        LoadNow(QuizScenes::VORNA_OU_QUELTA_SCENE);
        StepSeconds(0.6);  // the boot fade would take the first touches
    }
    QuestionUI* Ui() { return engine::FindObjectOfType<QuestionUI>(); }
    // The blue player has a question on screen and can touch an answer.
    bool PlayerCanAnswer() {
        // Checks that the UI exists, its panel is active in the hierarchy, it is blue's turn, no
        // answer button is missing or locked, and the title has text. One failed condition gives
        // false, so a false result does not tell which.
        auto* ui = Ui();
        if (!ui || !ui->questionsPanel || !ui->questionsPanel->ActiveInHierarchy() || !SinglePlayerManager::IsMyTurn()) return false;
        for (auto& o : ui->options)
            if (!o || !o->btnQuestion || !o->btnQuestion->IsInteractable()) return false;
        return ui->txtTitle && !ui->txtTitle->ParsedText().empty();
    }
    // A missing object or text gives an empty string, so a wrong screen ends in a failed
    // comparison and not in a null access.
    std::string TextOf(const std::string& objectName) {
        auto* go = engine::GameObject::Find(objectName);
        auto* t = go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->ParsedText() : std::string();
    }
    int Points(TeamColor c) { return SinglePlayerManager::GetPlayerInfo(c)->PointsOf(GameMode::VornaOuQuelta); }
};

// A question service that answers nothing the quiz can use: after its attempts it gives up,
// and the player gets the error dialog instead of a quiz that waits for ever.
TEST_F(MatchRecoveryTest, DeadQuestionServiceLeavesThePlayerAChoice) {
    enum class Then { Question, DialogAgain, Menu };
    struct Case {
        const char* name;
        const char* button;
        bool serviceBack;  // the service answers again before the player chooses
        Then then;
    };
    const Case cases[] = {
        {"retry once the service is back", "ButtonContinue", true, Then::Question},
        {"retry while it is still down", "ButtonContinue", false, Then::DialogAgain},
        {"back to the menu", "ButtonCancel", false, Then::Menu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already run SetUp before the body, so it is undone first and built again
        // for this case. The last case is undone by the framework's own closing TearDown.
        TearDown();
        SetUp();
        auto client = std::make_shared<platform::HttpClient>();
        int asked = 0;
        bool up = false;
        // Both locals are captured by reference: setting up to true changes the answer to the next
        // request without a new client. The client must not be asked again once this iteration
        // ends.
        client->Local().Register("quiz", [&](const platform::HttpRequest&, const platform::Url&) {
            ++asked;
            return up ? platform::HttpResponse::Status(200, VALID) : platform::HttpResponse::Status(503, "down");
        });
        QuizScenes::questionSource = std::make_shared<QuestionService>(client, "local://quiz", Norv::VornaOuQuelta::Questions::QuestionServiceOptions{1, 0.5, 5});
        StartQuiz();
        ASSERT_TRUE(StepUntil([] { return engine::SceneManager::IsLoaded("DoubleModal"); }, 60 * 10));
        StepSeconds(1);  // the dialog's entry
        EXPECT_EQ(asked, 2);
        EXPECT_TRUE(log.Contains("Gave up"));
        EXPECT_EQ(TextOf("DoubleModal"), "Erro!");
        EXPECT_EQ(TextOf("ButtonContinue"), "Tentar Novamente");
        EXPECT_EQ(TextOf("ButtonCancel"), "Voltar ao menu");
        EXPECT_FALSE(PlayerCanAnswer());

        // Set before the tap, because the tap sends the next request.
        up = c.serviceBack;
        Tap(engine::GameObject::Find(c.button));
        StepSeconds(2);
        switch (c.then) {
            case Then::Question:
                EXPECT_FALSE(engine::SceneManager::IsLoaded("DoubleModal"));
                // Two failures from the start plus one retry that succeeds: 2 + 1 = 3. A retry
                // that fails makes two requests of its own, hence the 4 in the next case.
                EXPECT_EQ(asked, 3);
                EXPECT_TRUE(PlayerCanAnswer());
                EXPECT_EQ(Ui()->txtTitle->ParsedText(), "Quantos lados tem um triângulo?");
                break;
            case Then::DialogAgain:
                // The same two attempts again, then the same choice.
                EXPECT_EQ(asked, 4);
                EXPECT_TRUE(engine::SceneManager::IsLoaded("DoubleModal"));
                EXPECT_EQ(TextOf("ButtonContinue"), "Tentar Novamente");
                EXPECT_FALSE(PlayerCanAnswer());
                break;
            case Then::Menu:
                EXPECT_FALSE(engine::SceneManager::IsLoaded("DoubleModal"));
                EXPECT_EQ(asked, 2);
                EXPECT_TRUE(engine::SceneManager::IsLoaded("MainMenu"));
                EXPECT_FALSE(engine::SceneManager::IsLoaded(QuizScenes::VORNA_OU_QUELTA_SCENE));
                EXPECT_NE(engine::GameObject::Find("MainMenuCanvas"), nullptr);  // the menu itself, not a stand-in
                break;
        }
    }
}

// A roulette that cannot play its pick goes away; the quiz goes on to the next question as if
// no penalty game had been asked for, with nobody's points moved.
TEST_F(MatchRecoveryTest, BrokenRouletteListLetsTheQuizGoOn) {
    auto games = [](std::vector<SceneName> scenes, bool available) {
        std::vector<MinigameSceneStruct> out;
        for (auto s : scenes) out.push_back({"Jogo " + std::to_string(int(s)), s, available});
        return out;
    };
    struct Case {
        const char* name;
        std::vector<MinigameSceneStruct> list;
    };
    // One reason for refusal at a time: nothing in the list, two entries where three are needed,
    // three known games that are all unavailable, and three available ones whose values 97 to 99
    // have no scene.
    const Case cases[] = {
        {"an empty list", {}},
        {"fewer than three games", games({SceneName::Minigame_Choque, SceneName::Minigame_Choque}, true)},
        {"no game available", games({SceneName::Minigame_Choque, SceneName::Minigame_Maca, SceneName::Minigame_Mesa}, false)},
        {"scene values outside the table", games({SceneName(99), SceneName(98), SceneName(97)}, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The list is captured by copy, since the builder runs later, when the roulette scene is
        // loaded.
        Register(RouletteController::SCENE_NAME, [list = c.list](engine::Scene&) { BuildRouletteScene(list); });
        auto source = std::make_shared<matchtest::FakeQuestionSource>();
        QuizScenes::questionSource = source;
        StartQuiz();
        // With its bot off, yellow moves by the events published below and not by its own timing.
        if (auto* bot = engine::FindObjectOfType<QuestionsBotController>()) bot->SetEnabled(false);
        ASSERT_TRUE(PlayerCanAnswer());
        const int asked = source->requests;
        const int blue = Points(TeamColor::Azul), yellow = Points(TeamColor::Amarelo);

        // Yellow pays, as its bot would.
        PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(TeamColor::Amarelo, GameState::Paga)));
        // Comes second: the turn change must first make yellow the paying team.
        PublishBus(QuestionEvents::SkipQuestionClicked{});
        Step(3);
        // Shows that the old question is gone; otherwise the wait that follows could end at once
        // on the question already on screen.
        EXPECT_FALSE(PlayerCanAnswer());
        ASSERT_TRUE(StepUntil([&] { return PlayerCanAnswer(); }, 60 * 10));
        EXPECT_FALSE(engine::SceneManager::IsLoaded(RouletteController::SCENE_NAME));
        EXPECT_EQ(source->requests, asked + 1);
        EXPECT_EQ(SinglePlayerManager::GetCurrentTeam(), TeamColor::Azul);
        EXPECT_EQ(SinglePlayerManager::GetState(), GameState::Vorna);
        EXPECT_EQ(Points(TeamColor::Azul), blue);
        EXPECT_EQ(Points(TeamColor::Amarelo), yellow);
        EXPECT_TRUE(log.Contains("[Roleta]"));
        EXPECT_TRUE(log.Contains("the penalty game was not played"));
    }
}

}  // namespace

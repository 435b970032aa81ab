#include "app/GameScenes.h"
#include "app/SceneTable.h"
#include "app/StartMenu.h"
#include "backend/Controller.h"
#include "engine/ui/Text.h"
#include "match/state/SinglePlayerManager.h"
#include "tests/support/UiFixture.h"

class StartMenuTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterScenes();
        CreatePersistentManagers();
        LoadNow(START_MENU_SCENE);
        StepSeconds(0.6);  // the start fade
    }
};

TEST_F(StartMenuTest, PlayButtonStartsAMatchAtTheFirstBanner) {
    auto* play = engine::GameObject::Find("Jogar");
    ASSERT_NE(play, nullptr);
    Tap(play);
    Step(5);
    EXPECT_TRUE(engine::SceneManager::IsLoaded("Round"));
    ASSERT_NE(SinglePlayerManager::Info, nullptr);
    StepSeconds(3);
    EXPECT_TRUE(engine::SceneManager::IsLoaded("S_Minigame - Bolhas"));
}

TEST_F(StartMenuTest, EndOfMatchLeadsBackToTheStartScreen) {
    StartSinglePlayerMatch();
    StepSeconds(0.5);
    LoadNow("End Game");
    StepSeconds(0.6);
    auto* again = engine::GameObject::Find("JogarDeNovo");
    ASSERT_NE(again, nullptr);
    Tap(again);
    StepSeconds(2);
    EXPECT_NE(engine::GameObject::Find("Jogar"), nullptr);
}

// The end card tells the outcome by the victory flag the match set, not by the points: a
// walk-over is won or lost whatever the score.
TEST_F(StartMenuTest, EndOfMatchCardFollowsTheVictoryFlag) {
    struct Case {
        const char* name;
        bool victory;
        int blue, yellow;
        const char* expected;
    };
    const Case cases[] = {
        {"walk-over defeat at 0 x 0", false, 0, 0, "Você perdeu!\nAzul 0 x 0 Amarelo"},
        {"walk-over defeat while ahead", false, 300, 100, "Você perdeu!\nAzul 300 x 100 Amarelo"},
        {"walk-over victory while behind", true, 0, 150, "Você venceu!\nAzul 0 x 150 Amarelo"},
        {"victory on points", true, 450, 200, "Você venceu!\nAzul 450 x 200 Amarelo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartSinglePlayerMatch();
        StepSeconds(0.5);
        for (auto side : {TeamColor::Azul, TeamColor::Amarelo}) {
            auto player = SinglePlayerManager::GetPlayerInfo(side);
            ASSERT_NE(player, nullptr);
            for (auto mode : {GameMode::Pisos, GameMode::TortaNaCara}) player->SetPoints(mode, 0);
            player->SetPoints(GameMode::VornaOuQuelta, side == TeamColor::Azul ? c.blue : c.yellow);
        }
        ASSERT_NE(Norv::Game::VornaOuQuelta::Controllers::Controller::Instance(), nullptr);
        Norv::Game::VornaOuQuelta::Controllers::Controller::Instance()->SetVictory(c.victory);
        LoadNow("End Game");
        StepSeconds(0.6);
        auto* card = engine::GameObject::Find("EndGame");
        auto* label = card ? card->FindDeep("Text") : nullptr;
        auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->ParsedText(), c.expected);
    }
}

TEST_F(StartMenuTest, BackKeyInTheQuizOpensAndClosesThePausePopUp) {
    StartSinglePlayerMatch();
    LoadNow("S_Gameplay - Vorna ou Quelta");
    StepSeconds(1);
    PressBack();
    StepSeconds(1);
    EXPECT_TRUE(engine::SceneManager::IsLoaded("PopUp_Pause"));
    PressBack();
    StepSeconds(1);
    EXPECT_FALSE(engine::SceneManager::IsLoaded("PopUp_Pause"));
}

#include "app/GameScenes.h"
#include "app/SceneTable.h"
#include "app/StartMenu.h"
#include "match/state/SinglePlayerManager.h"
#include "tests/support/UiFixture.h"

class StartMenuTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterScenes();
        CreatePersistentManagers();
        LoadNow(DefaultScene());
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

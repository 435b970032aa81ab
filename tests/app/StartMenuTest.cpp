/*
 * Follows the game's way from the start screen into a match, through the pause pop-up and out over
 * the end screen. The fixture loads the start menu with the real scenes and managers; tests that
 * reach the end screen also call LogIn first, before the match starts. Results are read from the
 * loaded scenes and from the end screen's own fields.
 */
#include "app/GameScenes.h"
#include "app/GuestSession.h"
#include "backend/NetworkController.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendLocalSetup.h"
#include "platform/http/HttpClient.h"
#include "app/SceneTable.h"
#include "app/StartMenu.h"
#include "backend/Controller.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/endgame/EndGameUI.h"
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
    // A guest on the in-process backend, as the start-up leaves the game: the end screen's
    // statistics go through.
    void LogIn() {
        platform::BackendClient::SetShared(platform::CreateConfiguredBackendClient(platform::HttpClient::Shared()));
        Norv::Backend::NetworkController::Reset();
        bool done = false;
        StartGuestSession("start-menu-tester", [&](bool) { done = true; });
        // The callback's bool is ignored: the wait ends once the session start has answered,
        // whatever it said. A failed ASSERT leaves this helper but not the calling test, which is
        // marked failed and runs on.
        ASSERT_TRUE(StepUntil([&] { return done; }, 600));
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
    LogIn();
    StartSinglePlayerMatch();
    StepSeconds(0.5);
    LoadNow("End Game");
    StepSeconds(0.6);
    auto* menu = engine::GameObject::Find("BtnMainMenu");
    ASSERT_NE(menu, nullptr);
    menu->GetComponent<engine::Button>()->Click();
    StepSeconds(2);
    // The play button exists on the start screen, so finding it shows that the menu was really
    // built again.
    EXPECT_NE(engine::GameObject::Find("Jogar"), nullptr);
}

// The end screen tells the outcome by the victory flag the match set, not by the points: a
// walk-over is won or lost whatever the score.
TEST_F(StartMenuTest, EndOfMatchScreenFollowsTheVictoryFlag) {
    struct Case {
        const char* name;
        bool victory;
        int blue, yellow;
        // Equals victory in each row, even against the score: at 300 to 100 with victory false the
        // mark belongs to yellow. Blue's score carries a plus sign, also at zero.
        bool blueMark;
        const char* blueScore;
        const char* yellowScore;
    };
    const Case cases[] = {
        {"walk-over defeat at 0 x 0", false, 0, 0, false, "+0pts", "0pts"},
        {"walk-over defeat while ahead", false, 300, 100, false, "+300pts", "100pts"},
        {"walk-over victory while behind", true, 0, 150, true, "+0pts", "150pts"},
        {"victory on points", true, 450, 200, true, "+450pts", "200pts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        LogIn();
        StartSinglePlayerMatch();
        StepSeconds(0.5);
        for (auto side : {TeamColor::Azul, TeamColor::Amarelo}) {
            auto player = SinglePlayerManager::GetPlayerInfo(side);
            ASSERT_NE(player, nullptr);
            // The other modes are set to zero so that the expected texts depend on the quiz points
            // alone.
            for (auto mode : {GameMode::Pisos, GameMode::TortaNaCara}) player->SetPoints(mode, 0);
            player->SetPoints(GameMode::VornaOuQuelta, side == TeamColor::Azul ? c.blue : c.yellow);
        }
        ASSERT_NE(Norv::Game::VornaOuQuelta::Controllers::Controller::Instance(), nullptr);
        // Flag and points must be in place before the end screen loads, as the checks read what it
        // shows right after loading.
        Norv::Game::VornaOuQuelta::Controllers::Controller::Instance()->SetVictory(c.victory);
        LoadNow("End Game");
        StepSeconds(0.6);
        auto* ui = engine::FindObjectOfType<EndGameUI>();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->victoryBlue->ActiveSelf(), c.blueMark);
        EXPECT_EQ(ui->victoryYellow->ActiveSelf(), !c.blueMark);
        EXPECT_EQ(ui->scoreTxtBlue->ParsedText(), c.blueScore);
        EXPECT_EQ(ui->scoreTxtYellow->ParsedText(), c.yellowScore);
    }
}

TEST_F(StartMenuTest, BackKeyInTheQuizOpensAndClosesThePausePopUp) {
    StartSinglePlayerMatch();
    LoadNow("S_Gameplay - Vorna ou Quelta");
    StepSeconds(1);
    PressBack();
    StepSeconds(1);
    EXPECT_TRUE(engine::SceneManager::IsLoaded("PopUp_Pause"));
    // The same key a second time has to close the pop-up, not stack another one; the second of
    // waiting lets the change finish.
    PressBack();
    StepSeconds(1);
    EXPECT_FALSE(engine::SceneManager::IsLoaded("PopUp_Pause"));
}

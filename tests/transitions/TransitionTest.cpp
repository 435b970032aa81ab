#include <string>
#include <vector>

#include "backend/avatar/AvatarManager.h"
#include "engine/ui/Text.h"
#include "foundation/scenes/BG.h"
#include "match/transitions/ResultManager.h"
#include "match/transitions/RoundManager.h"
#include "match/transitions/TransitionManager.h"
#include "tests/support/EngineFixture.h"

using engine::SceneManager;

class TransitionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Register("Round", [](engine::Scene&) { BuildRoundScene(); });
        Register("Result", [](engine::Scene&) { BuildResultScene(); });
        Register("End Game", [](engine::Scene&) {});
        for (const char* n : {"Matchmaking", "S_Minigame - Bolhas", "S_Gameplay - Vorna ou Quelta", "S_Minigame_PisoFalso"})
            Register(n, [](engine::Scene&) {});
        TransitionManager::Create();
        SceneManager::SceneLoaded().Add([this](engine::Scene* s, engine::LoadSceneMode) { loaded.push_back(s->Name()); });
        SceneManager::SceneUnloaded().Add([this](const std::string& n) { unloaded.push_back("-" + n); });
    }
    bool Has(const std::string& n) { return SceneManager::IsLoaded(n); }
    // Gives an empty string when no scene is active, so a comparison fails cleanly instead of
    // reading through null.
    std::string Active() { return SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->Name() : ""; }
    std::vector<std::string> loaded, unloaded;
};

TEST_F(TransitionTest, RoundBannerFromMatchmakingReplacesEverythingAndFreezesUntilTheCurtainOpens) {
    LoadNow("Matchmaking");
    TransitionManager::RoundTransition("Rodada 1/4", "Prova das bolhas!", "S_Minigame - Bolhas");
    // Asked for in the same frame as the first. The label read below and the single load of Round
    // show that it neither replaces the first banner nor waits behind it.
    TransitionManager::RoundTransition("Rodada 9/4", "Outra", "S_Minigame - Bolhas");  // dropped
    Step(3);
    EXPECT_TRUE(Has("Round"));
    EXPECT_FALSE(Has("Matchmaking"));
    // The transition goes on through the steps below at scale 0, so its own animation can't depend
    // on scaled time.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    auto* number = RoundManager::Instance()->roundUI->roundNumber->GetComponent<engine::Text>();
    EXPECT_EQ(number->GetText(), "Rodada 1/4");
    StepSeconds(1.2);  // title slide ends, the next scene loads, the curtain starts opening
    EXPECT_TRUE(Has("S_Minigame - Bolhas"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    StepSeconds(1.2);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    // The freeze ends first; the banner scene gets two more frames to unload.
    Step(2);
    EXPECT_FALSE(Has("Round"));
    EXPECT_EQ(Active(), "S_Minigame - Bolhas");
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "Round"), 1);
}

TEST_F(TransitionTest, ResultCardThenQuizSceneInSinglePlayerOrder) {
    LoadNow("S_Minigame - Bolhas");
    AvatarManager::YellowPlayer().nickname = "Bot <b>";
    TransitionManager::ResultTransition("Perdeu o jogo das bolhas!", "Oponente começa respondendo",
                                        "S_Gameplay - Vorna ou Quelta", TeamColor::Amarelo);
    // A few frames are enough for the card scene to load, which has to happen before
    // ResultManager's instance and its UI can be read.
    Step(3);
    ASSERT_TRUE(Has("Result"));
    TransitionManager::ResultTransition("x", "y", "", TeamColor::Azul);  // dropped while the card shows
    TransitionManager::RoundTransition("Rodada 3/4", "Jogo do caminho!", "S_Minigame_PisoFalso", true);  // dropped
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    auto* ui = ResultManager::Instance()->resultUI.Get();
    EXPECT_EQ(ui->resultTMP->GetText(), "Perdeu o jogo das bolhas!");
    EXPECT_EQ(ui->avatar->txtName->ParsedText(), "Bot <b>");  // a name is shown as typed
    // The card takes its border colour from the team passed in: Amarelo gives yellow1.
    EXPECT_EQ(ui->avatarBorder->color, ui->yellow1);
    StepSeconds(1.1);  // curtain closed: the bubbles scene goes, the quiz loads
    EXPECT_FALSE(Has("S_Minigame - Bolhas"));
    EXPECT_TRUE(Has("S_Gameplay - Vorna ou Quelta"));
    StepSeconds(0.3);
    EXPECT_NEAR(ui->avatarRectTransform->gameObject()->localScale.x, 1.75f, 1e-3);
    // With the 1.1 s and 0.3 s already stepped, this comes to 5.1 s for the whole card, from the
    // closing curtain to its unloading.
    StepSeconds(2.3 + 0.3 + 1.1);
    EXPECT_FALSE(Has("Result"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(Active(), "S_Gameplay - Vorna ou Quelta");
    // The banner asked for while the card was showing was dropped for good, not kept for later.
    EXPECT_FALSE(Has("Round"));
}

TEST_F(TransitionTest, CardWithoutNextSceneKeepsTheCurrentSceneActive) {
    LoadNow("S_Gameplay - Vorna ou Quelta");
    // The empty third argument means no next scene, so the quiz must survive under the card and be
    // active again after it.
    TransitionManager::ResultTransition("Venceu", "+200pts", "", TeamColor::Azul);
    StepSeconds(6);
    EXPECT_TRUE(Has("S_Gameplay - Vorna ou Quelta"));
    EXPECT_FALSE(Has("Result"));
    EXPECT_EQ(Active(), "S_Gameplay - Vorna ou Quelta");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(TransitionTest, BannerWithCurtainUnloadsTheQuizAndLoadsTheFakeFloor) {
    LoadNow("S_Gameplay - Vorna ou Quelta");
    TransitionManager::RoundTransition("Rodada 3/4", "Jogo do caminho!", "S_Minigame_PisoFalso", true);
    // With the last argument true the old scene goes once the curtain has closed, here checked 0.1
    // s after the 1.1 s it takes.
    StepSeconds(1.1 + 0.1);
    EXPECT_FALSE(Has("S_Gameplay - Vorna ou Quelta"));
    StepSeconds(1.2 + 1.2);
    EXPECT_TRUE(Has("S_Minigame_PisoFalso"));
    EXPECT_FALSE(Has("Round"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(TransitionTest, EndGameRunsOncePerMatch) {
    LoadNow("S_Gameplay - Vorna ou Quelta");
    int ended = 0;
    TransitionManager::EndGameTransition([&] { ++ended; });
    TransitionManager::EndGameTransition([&] { ++ended; });
    StepSeconds(1.5);
    // The first two calls come in one frame and this one after 1.5 s, when End Game may already be
    // up. It must be refused as well, so the counter stays at 1.
    TransitionManager::EndGameTransition([&] { ++ended; });
    StepSeconds(1.5);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Has("End Game"));
    EXPECT_FALSE(Has("S_Gameplay - Vorna ou Quelta"));
}

TEST_F(TransitionTest, LastPenaltyCardLeadsToTheFakeFloorBanner) {
    LoadNow("S_Gameplay - Vorna ou Quelta");
    // No argument names the fake floor, so the chained banner has to choose that scene itself once
    // the card is done.
    TransitionManager::ResultAndRound("Venceu", "+200pts", "", TeamColor::Azul);
    StepSeconds(4.2);
    EXPECT_TRUE(Has("Round"));
    EXPECT_FALSE(Has("S_Gameplay - Vorna ou Quelta"));
    StepSeconds(3);
    EXPECT_TRUE(Has("S_Minigame_PisoFalso"));
    EXPECT_FALSE(Has("Result"));
}

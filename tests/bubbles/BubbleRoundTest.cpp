// The offline round as the match runs it: tutorial, spawners, bot, timer, result card.
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "match/bots/BotControllerBase.h"
#include "minigames/bubbles/BubblesHeaderUI.h"
#include "tests/bubbles/BubbleFixture.h"
#include "tests/support/Picture.h"

using namespace bubbletest;
using engine::SceneManager;

// Runs the real round scene from the tutorial to the result card. The tests mostly change its
// data, meaning the kinds on the field and those the bot touches, and then let time pass.
class BubbleRoundTest : public BubbleTest {
protected:
    void SetUp() override {
        BubbleTest::SetUp();
        RegisterRound();
    }
    void LoadRound() {
        LoadNow(BubblesScenes::SINGLE_PLAYER_SCENE);
        Step();
    }
    // Steps until the tutorial has gone and play has begun.
    void SkipTutorial() { ASSERT_TRUE(StepUntil([] { return Manager()->Started(); }, 60 * 12)); }
    // Steps to the result card (timer out, then 1 s).
    void PlayToTheEnd() { ASSERT_TRUE(StepUntil([] { return SceneManager::IsLoaded("Result"); }, 60 * 40)); }
    // The card's texts can be read only once the result scene is loaded, since this goes through
    // its live instance.
    static std::string CardTitle() { return ResultManager::Instance()->resultUI->resultTMP->GetText(); }
    static std::string CardText() { return ResultManager::Instance()->resultUI->consequenceTMP->GetText(); }
    // Counts the bubble objects under a spawner, popped ones included until they are removed. A
    // new bubble arriving before the old one has gone would therefore make two.
    static int LiveIn(SinglePlayerBubbleSpawner* s) {
        int n = 0;
        for (auto* child : s->gameObject()->Children())
            if (child->IsAlive() && child->GetComponent<BubbleBehaviour>()) ++n;
        return n;
    }
};

TEST_F(BubbleRoundTest, PlayBeginsWhenTheTutorialOverlayUnloads) {
    LoadRound();
    EXPECT_TRUE(StepUntil([] { return SceneManager::IsLoaded("BolhaTutorial"); }, 5));
    // Looked up while she is still showing, so the same object can be checked again after the
    // tutorial has hidden her.
    auto* girl = engine::GameObject::Find("Apresentadora");
    ASSERT_TRUE(girl);
    // Still inside the tutorial: no bubbles, no running bot and no start sound yet.
    StepSeconds(9.3);
    EXPECT_FALSE(Manager()->Started());
    EXPECT_TRUE(girl->ActiveSelf());
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_FALSE(Bot()->Running());
    EXPECT_TRUE(Named("Bruvo_Inicio_Minigame").empty());
    SkipTutorial();
    EXPECT_FALSE(SceneManager::IsLoaded("BolhaTutorial"));
    EXPECT_FALSE(girl->ActiveSelf());
    EXPECT_TRUE(Bot()->Running());
    EXPECT_EQ(Named("Bruvo_Inicio_Minigame").size(), 1u);
    EXPECT_EQ(SinglePlayerManager::Info->localPlayerColor, TeamColor::Azul);
    StepSeconds(1.05);
    auto spawners = Spawners();
    ASSERT_EQ(spawners.size(), 9u);
    // Shortly after the start each of the nine spawners has made its first bubble and no second
    // one.
    for (auto* s : spawners) EXPECT_EQ(s->Spawned(), 1) << s->gameObject()->Name();
}

TEST_F(BubbleRoundTest, EachSpawnerKeepsOneBubbleAndRespawnsAfterTheDelaysUntilTheEnd) {
    LoadRound();
    SkipTutorial();
    auto spawners = Spawners();
    std::map<SinglePlayerBubbleSpawner*, int> count;
    std::map<SinglePlayerBubbleSpawner*, double> poppedAt;
    // These references must notice when a popped bubble is destroyed; a plain pointer would be
    // left dangling between frames.
    std::map<SinglePlayerBubbleSpawner*, engine::Ref<BubbleBehaviour>> watched;
    std::vector<double> gaps;
    int most = 0;
    while (Manager()->Timer() > 0) {
        Step();
        // Real time is used because the pop delay also runs in real time.
        double now = engine::Time::UnscaledTime();
        for (auto* s : spawners) {
            most = std::max(most, LiveIn(s));
            auto* b = s->Current();
            if (b && !watched[s]) watched[s] = engine::Ref<BubbleBehaviour>(b);
            // Only the first frame in which the bubble is seen dead is stamped; later frames must
            // not move the time.
            if (auto* w = watched[s].Get(); w && w->IsDead() && !poppedAt.count(s)) poppedAt[s] = now;
            if (s->Spawned() != count[s]) {
                // A spawner's first bubble has no pop before it, so it gives no gap.
                if (poppedAt.count(s)) gaps.push_back(now - poppedAt[s]);
                count[s] = s->Spawned();
                // The stamp is cleared so that the next pop is timed from its own moment.
                poppedAt.erase(s);
                watched[s] = engine::Ref<BubbleBehaviour>(s->Current());
            }
        }
    }
    EXPECT_EQ(most, 1);
    ASSERT_GT(gaps.size(), 20u);
    for (double g : gaps) {
        // A gap is the 0.8 s pop delay plus a respawn delay of 1.2 to 1.5 s. That makes 2.0 to 2.3
        // s, with two frames allowed for stepping.
        EXPECT_GE(g, 0.8 + 1.2 - 1e-6);
        EXPECT_LE(g, 0.8 + 1.5 + 2.0 / 60);
    }

    // Play is over: nothing spawns any more, the bot has stopped, every bubble is frozen.
    std::map<SinglePlayerBubbleSpawner*, int> atEnd;
    for (auto* s : spawners) atEnd[s] = s->Spawned();
    // Shorter than the 1 s before the result card, so the round's scene and the spawner pointers
    // are still there to check.
    StepSeconds(0.9);
    EXPECT_TRUE(log.Contains("Stopping"));
    EXPECT_FALSE(Bot()->Running());
    EXPECT_EQ(Named("Tempo_Esgotado").size(), 1u);
    for (auto* b : Bubbles()) EXPECT_FALSE(b->Enabled());
    for (auto* s : spawners) {
        EXPECT_EQ(s->Spawned(), atEnd[s]);
        EXPECT_TRUE(s->Ended());
    }
}

TEST_F(BubbleRoundTest, TimerLabelCountsDownAndTurnsRedBelowTen) {
    LoadRound();
    SkipTutorial();
    auto* text = Manager()->timerText.Get();
    auto* fill = Manager()->timerFill.Get();
    EXPECT_EQ(text->GetText(), "30");
    // The extra half second keeps the check midway between two timer writes: 20 have happened, so
    // 30 - 20 = 10.
    StepSeconds(20.5);
    EXPECT_EQ(text->GetText(), "10");
    EXPECT_NEAR(fill->fillAmount, 10.f / 30, 1e-4);
    // At exactly 10 the bar keeps its normal colour; the change comes with 9, one second later.
    EXPECT_NE(fill->color.g, SingleplayerBubbleManager::LOW_TIME_COLOR.g);
    StepSeconds(1);
    EXPECT_EQ(text->GetText(), "09");
    EXPECT_FLOAT_EQ(fill->color.r, 1);
    EXPECT_FLOAT_EQ(fill->color.g, 0.2f);
    EXPECT_FLOAT_EQ(fill->color.b, 0.3f);
    // 25.5 s in all, so 25 writes and a label of "05".
    StepSeconds(4);
    EXPECT_EQ(text->GetText(), "05");
}

TEST_F(BubbleRoundTest, BotStaysIdleWithoutItsKindAndTheTieGoesToYellow) {
    // Two ways for the bot to have nothing to do: its only kind never appears on the field, or it
    // has no kinds at all.
    struct Case {
        std::vector<std::string> botKinds;
    } cases[] = {{{"Special"}}, {{}}};
    for (auto& c : cases) {
        LoadRound();
        // Changed before the tutorial ends, because the spawners draw their first bubbles as soon
        // as play begins.
        Manager()->Bubbles = {BubbleLibrary::LoadByName("Blue")};  // only blue bubbles on the field
        Bot()->bubblesToTouch.clear();
        for (auto& k : c.botKinds) Bot()->bubblesToTouch.push_back(BubbleLibrary::LoadByName(k));
        SkipTutorial();
        PlayToTheEnd();
        EXPECT_EQ(Bot()->Touches(), 0);
        // Nobody taps, and bubbles that burst by themselves score nothing, so the round ends 0 to
        // 0 and the tie gives yellow the turn.
        EXPECT_EQ(Manager()->PointsYellow(), 0);
        EXPECT_EQ(Manager()->PointsBlue(), 0);
        EXPECT_EQ(SinglePlayerManager::Info->CurrentTurn->currentTeam, TeamColor::Amarelo);
        EXPECT_EQ(SinglePlayerManager::Info->CurrentTurn->currentState, GameState::Vorna);
        EXPECT_EQ(CardTitle(), "Perdeu o jogo das bolhas!");
        EXPECT_EQ(CardText(), "Oponente começa respondendo");
        // The card leads to the quiz and the round goes.
        ASSERT_TRUE(StepUntil([] { return SceneManager::IsLoaded("S_Gameplay - Vorna ou Quelta"); }, 60 * 10));
        EXPECT_FALSE(SceneManager::IsLoaded(BubblesScenes::SINGLE_PLAYER_SCENE));
        // The old card must be gone before the next case, or its wait for the end would stop at
        // once on this one.
        StepUntil([] { return !SceneManager::IsLoaded("Result"); }, 60 * 10);
    }
}

TEST_F(BubbleRoundTest, BotScoresOnItsOwnColour) {
    LoadRound();
    Manager()->Bubbles = {BubbleLibrary::LoadByName("Yellow")};
    Bot()->bubblesToTouch = {BubbleLibrary::LoadByName("Yellow")};
    SkipTutorial();
    PlayToTheEnd();
    EXPECT_GT(Bot()->Touches(), 0);
    // No player taps in this test, so these points can come only from the bot.
    EXPECT_GT(Manager()->PointsYellow(), 0);
    EXPECT_EQ(CardTitle(), "Perdeu o jogo das bolhas!");
}

TEST_F(BubbleRoundTest, PlayerWhoTapsMoreBlueBubblesAnswersFirst) {
    // Set before the round loads; the header is expected to show this name further down.
    BotControllerBase::SetBotName("Jogador #BOT123");
    LoadRound();
    Manager()->Bubbles = {BubbleLibrary::LoadByName("Blue"), BubbleLibrary::LoadByName("Yellow"),
                          BubbleLibrary::LoadByName("Green"), BubbleLibrary::LoadByName("Special")};
    // With no kinds to touch the bot stays idle, so only the player's taps score.
    Bot()->bubblesToTouch.clear();
    SkipTutorial();
    bool shot = false;
    while (Manager()->Timer() > 0) {
        // Each pass taps at most one live bubble that can score for blue, and waits until it has
        // grown past 0.6. The list is fetched anew each time because taps and spawns change it.
        for (auto* b : Bubbles())
            if (!b->IsDead() && b->GetBubble()->IsScoreableTeam(TeamColor::Azul) &&
                b->gameObject()->localScale.x > 0.6f) {
                Tap(b->gameObject());
                break;
            }
        Step(10);
        if (!shot && Manager()->Timer() <= 18) {
            // Waits for a well filled field, so that the picture has bubbles to show.
            StepUntil([] { return Bubbles().size() >= 7; }, 120);
            shot = Screenshot(testsupport::OutputPath("bubbles_round.png"));
        }
    }
    // Without a new picture the colour checks below would have nothing valid to read.
    ASSERT_TRUE(shot);
    {
        testsupport::Picture pic(testsupport::OutputPath("bubbles_round.png"));
        ASSERT_TRUE(pic);
        // The two sides' score boxes, the field with its bubbles, the blue progress bar.
        EXPECT_GT(pic.Share({25, 95, 170, 20}, testsupport::Rgb(0x1E6FE8)), 0.8);
        EXPECT_GT(pic.Share({335, 95, 170, 20}, testsupport::Rgb(0xFFC81E)), 0.8);
        // Most of the field should be plain background, but not all of it: a share of 0.99 or more
        // would mean that hardly anything was drawn on top.
        const double field = pic.Share({0, 150, 540, 650}, testsupport::Rgb(0x16324F), 10);
        EXPECT_GT(field, 0.6);
        EXPECT_LT(field, 0.99);
        // The shot is taken with about 18 of the 30 s left, still above ten, so the bar has not
        // turned to its low-time colour.
        EXPECT_GT(pic.Share({50, 900, 150, 10}, testsupport::Rgb(0x1E6FE8)), 0.9);
    }
    EXPECT_GT(Manager()->PointsBlue(), 0);
    // The label must agree with the total after a whole round of taps, not just after a single
    // change.
    EXPECT_EQ(Manager()->headerGameplay->blueScore->GetText(), std::to_string(Manager()->PointsBlue()));
    EXPECT_EQ(Manager()->headerGameplay->yellowName->GetText(), "Jogador #BOT123");
    PlayToTheEnd();
    EXPECT_EQ(SinglePlayerManager::Info->CurrentTurn->currentTeam, TeamColor::Azul);
    EXPECT_EQ(CardTitle(), "Venceu o jogo das bolhas!");
    EXPECT_EQ(CardText(), "Você começa respondendo");
}

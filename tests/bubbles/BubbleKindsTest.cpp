// Bubble kinds as data, the totals and their limits, the rarity draw and the winner rule.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "minigames/bubbles/BubblesHeaderUI.h"
#include "tests/bubbles/BubbleFixture.h"

using namespace bubbletest;

TEST(BubbleLibraryTest, OnePathGivesOneSharedKindAndReferencesAreThoseKinds) {
    auto blue = BubbleLibrary::Load("Bubbles/Blue");
    ASSERT_TRUE(blue);
    // The pointers are compared here, not the contents: a second load of the same path must hand
    // back the same object.
    EXPECT_EQ(blue, BubbleLibrary::Load("Bubbles/Blue"));
    EXPECT_EQ(blue->name, "Blue");
    EXPECT_TRUE(blue->IsScoreableTeam(TeamColor::Azul));
    EXPECT_FALSE(blue->IsScoreableTeam(TeamColor::Amarelo));

    // The cast gives null if the loaded kind has another type, so it checks the type as well as
    // the load.
    auto invert = std::dynamic_pointer_cast<InvertBubble>(BubbleLibrary::LoadByName("Invert"));
    ASSERT_TRUE(invert);
    ASSERT_EQ(invert->inversions.size(), 2u);
    // The kinds inside an inversion are the shared ones too. Blue is what the first entry replaces
    // and what the second one turns into.
    EXPECT_EQ(invert->inversions[0].bubbleToInvert, blue);
    EXPECT_EQ(invert->inversions[1].invertTarget, blue);
    auto special = std::dynamic_pointer_cast<SpecialBubble>(BubbleLibrary::LoadByName("Special"));
    ASSERT_TRUE(special);
    EXPECT_EQ(special->teamBubble.at(0).bubble, blue);
    EXPECT_TRUE(std::dynamic_pointer_cast<BombBubble>(BubbleLibrary::LoadByName("Bomb")));

    // A copy made by hand is the same kind by its name.
    Bubble copy = *blue;
    EXPECT_TRUE(Bubble::SameKind(&copy, blue.get()));
    EXPECT_FALSE(Bubble::SameKind(BubbleLibrary::LoadByName("Yellow").get(), blue.get()));
    // Null is the same kind as nothing else, and comparing it must not crash.
    EXPECT_FALSE(Bubble::SameKind(nullptr, blue.get()));
}

TEST(BubbleLibraryTest, RefusesPathsOutsideTheBubbleFolder) {
    engine::LogCapture log;
    // The console is muted while the expected errors are logged; the capture still sees them.
    engine::Log::SetConsoleEnabled(false);
    for (const char* p : {"Bubbles/../settings/services", "Bubbles/", "Other/Blue", "Bubbles/a/b", "Bubbles/Nope"})
        EXPECT_FALSE(BubbleLibrary::Load(p)) << p;
    // The console switch is global, so it is turned back on for the tests that follow. The checks
    // above do not stop the test when they fail, so this line is still reached.
    engine::Log::SetConsoleEnabled(true);
    // Four of the five paths are refused for their form: one climbs out, one has no name, one is
    // in another folder and one is nested. The fifth is well formed and fails only when it is
    // looked up.
    EXPECT_EQ(log.Count("[Bubbles] refused bubble path"), 4);
    EXPECT_TRUE(log.Contains("[Bubbles] bubble kind not found: Bubbles/Nope"));
}

class BubbleRulesTest : public BubbleTest {};

TEST_F(BubbleRulesTest, TotalsStayInsideTheirLimits) {
    LoadField();
    // Blue stays within 0 to 50 and yellow within -50 to 50. So 48 + 5 stops at 50, blue's 2 - 7
    // stops at 0, and 10 - 70 stops at -50 on the yellow side. A bomb sends the side to its lowest
    // total whatever it had.
    struct Case {
        TeamColor side;
        int start;
        int change;  // 0: a bomb
        int expected;
    } cases[] = {
        {TeamColor::Azul, 48, 5, 50},      {TeamColor::Amarelo, -50, 3, -47}, {TeamColor::Azul, 30, 0, 0},
        {TeamColor::Amarelo, 30, 0, -50},  {TeamColor::Amarelo, 49, 4, 50},   {TeamColor::Azul, 2, -7, 0},
        {TeamColor::None, 10, -70, -50},  // any colour but blue counts as yellow
    };
    auto* m = Manager();
    for (auto& c : cases) {
        // The same rule as the round's own: whatever is not blue is set and read as yellow.
        bool blue = c.side == TeamColor::Azul;
        (blue ? m->_pointsblue : m->_pointsYellow) = c.start;
        int called = 0;
        if (c.change == 0) SingleplayerBubbleManager::ResetScore(c.side, [&] { ++called; });
        else SingleplayerBubbleManager::Score(c.side, c.change);
        EXPECT_EQ(blue ? m->PointsBlue() : m->PointsYellow(), c.expected) << ToString(c.side) << " " << c.start;
        // The callback runs exactly once for a bomb, and a plain score has none.
        EXPECT_EQ(called, c.change == 0 ? 1 : 0);
    }
}

TEST_F(BubbleRulesTest, TheSceneStartClampsBothTotals) {
    Register("Clamp", [](engine::Scene&) {
        auto* m = engine::GameObject::Create("M")->AddComponent<SingleplayerBubbleManager>();
        // Both values are out of range and are set before the first frame. -4 would be allowed for
        // yellow but not for blue, whose lowest total is 0.
        m->_pointsblue = -4;
        m->_pointsYellow = 90;
    });
    LoadNow("Clamp");
    Step();
    EXPECT_EQ(Manager()->PointsBlue(), 0);
    EXPECT_EQ(Manager()->PointsYellow(), 50);
    EXPECT_EQ(Named("Music_Gameplay").size(), 1u);
    EXPECT_EQ(Named("SFX_Bolhas_Introducao").size(), 1u);
}

TEST(BubbleWinnerTest, YellowWinsTies) {
    // Blue needs strictly more to win: 11 to 10 is enough and 10 to 10 is not. Totals below zero
    // compare as usual, so blue's 0 beats -5.
    struct Case {
        int blue, yellow;
        TeamColor winner;
    } cases[] = {{10, 10, TeamColor::Amarelo}, {0, 0, TeamColor::Amarelo}, {11, 10, TeamColor::Azul},
                 {0, -5, TeamColor::Azul},     {3, 40, TeamColor::Amarelo}};
    for (auto& c : cases) EXPECT_EQ(BubbleManagerBase::Winner(c.blue, c.yellow), c.winner) << c.blue << " x " << c.yellow;
}

TEST_F(BubbleRulesTest, RarityDrawPicksWithinTheRarityAndNeverFromNothing) {
    LoadField({"Blue", "Yellow", "Green", "Invert"});  // no rare kind but Invert, no other unusual than Green
    // r chooses the rarity and pick the place within that rarity's kinds. With 0.9 and 1 the
    // common kinds are Blue and Yellow, so Yellow comes out. 0.30 still draws a common kind, 0.15
    // an unusual one and 0.1 the rare one.
    struct Case {
        float r;
        int pick;
        std::string expected;
    } cases[] = {{0.9f, 1, "Yellow"}, {0.31f, 0, "Blue"}, {0.2f, 0, "Green"}, {0.1f, 0, "Invert"}, {0.15f, 0, "Green"},
                 {0.30f, 1, "Yellow"}};
    for (auto& c : cases) {
        // Each draw uses one float and then one integer, so both scripts are set anew for every
        // case.
        random->floats = {c.r};
        random->ints = {c.pick};
        auto k = SingleplayerBubbleManager::GetRandomBubble();
        ASSERT_TRUE(k);
        EXPECT_EQ(k->name, c.expected) << c.r;
    }
    // A rarity without kinds falls back to the whole list; an empty list gives none.
    Manager()->Bubbles = {BubbleLibrary::LoadByName("Blue")};
    EXPECT_EQ(SingleplayerBubbleManager::GetRandomBubble(int(BubbleRarity::Rare))->name, "Blue");
    Manager()->Bubbles.clear();
    EXPECT_FALSE(SingleplayerBubbleManager::GetRandomBubble());
    // With an empty list, asking for a given rarity has nothing to fall back to either.
    EXPECT_FALSE(SingleplayerBubbleManager::GetRandomBubble(int(BubbleRarity::Common)));
}

TEST_F(BubbleRulesTest, CountdownSoundsFollowEachTimerWriteByOneAndAHalfSeconds) {
    LoadField();
    // Play started in the field's first frame; note when each timer value was written.
    std::vector<std::pair<float, double>> writes;
    float last = Manager()->Timer();
    double startedAt = engine::Time::GetTime();
    // 33 s outlasts the 30 s round, which leaves time for the last number to sound.
    while (engine::Time::GetTime() - startedAt < 33) {
        Step();
        // Only a changed value counts as a write, so frames that leave the timer alone are
        // skipped.
        if (Manager()->Timer() != last) {
            last = Manager()->Timer();
            writes.emplace_back(last, engine::Time::GetTime());
        }
    }
    // One write for each second, from 29 down to 0; the starting 30 was there before the loop.
    ASSERT_EQ(writes.size(), 30u);
    EXPECT_FLOAT_EQ(Manager()->Timer(), 0);
    std::vector<std::string> numbers;
    for (auto& s : sounds)
        if (s.name.size() == 1 && std::isdigit(static_cast<unsigned char>(s.name[0]))) {
            // A name of one digit marks a countdown number; the music and other sounds are passed
            // over.
            numbers.push_back(s.name);
            int n = s.name[0] - '0';
            double writtenAt = 0;
            // A number is announced by the write of the value above it: the timer going to 6 leads
            // to "5" being heard 1.5 s later.
            for (auto& [v, at] : writes)
                if (int(v) == n + 1) writtenAt = at;
            // Sounds can only start on a frame, so one frame at 60 per second is allowed as the
            // error.
            EXPECT_NEAR(s.at - writtenAt, 1.5, 1.0 / 60 + 1e-6) << s.name;
        }
    EXPECT_EQ(numbers, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
}

TEST_F(BubbleRulesTest, TimerSetterSchedulesEachNumberOnceAndStopsAtZero) {
    // Play must not begin here, or the round's own countdown would write the timer between the
    // test's values.
    LoadField({"Blue"}, false);
    auto* m = Manager();
    // Set on the field and not through the setter, so this value schedules no sound.
    m->_timer = 7;
    for (float v : {6.f, 6.f, 5.5f, 5.f}) m->SetTimer(v);
    // Just past the 1.5 s delay, so both scheduled numbers have been heard.
    StepSeconds(1.6);
    EXPECT_EQ(Named("5").size(), 1u);  // 6 and 5.5 both mean "5"
    EXPECT_EQ(Named("4").size(), 1u);
    m->SetTimer(0);
    m->SetTimer(-1);
    // The value below zero leaves the timer at 0.
    EXPECT_FLOAT_EQ(m->Timer(), 0);
    m->SetTimer(1.0f);  // 1 is not above 1: no number
    StepSeconds(2);
    EXPECT_TRUE(Named("0").empty());
}

TEST_F(BubbleRulesTest, TimerLabelAndFill) {
    EXPECT_EQ(SingleplayerBubbleManager::FormatTimer(5), "05");
    EXPECT_EQ(SingleplayerBubbleManager::FormatTimer(30), "30");
    EXPECT_EQ(SingleplayerBubbleManager::FormatTimer(0), "00");
    // A value below zero is shown as zero, with no minus sign in the label.
    EXPECT_EQ(SingleplayerBubbleManager::FormatTimer(-1), "00");
}

// A kind only says what a touch did; the round is told nothing and changes nothing.
TEST_F(BubbleTest, AKindsTouchReturnsItsOutcomeForTheRoundToApply) {
    using Effect = BubbleOutcome::Effect;
    const BubbleRoundView offline{true, false, TeamColor::Azul};
    const BubbleRoundView online{true, true, TeamColor::Azul};
    // The default view stands for no running round, and every kind tested with it returns an empty
    // outcome.
    const BubbleRoundView none{};
    // An expected outcome reads as effect, side, points and vibration. Offline a bomb vibrates
    // only when the toucher is the local side, Azul. Online the touch by Amarelo still asks for
    // vibration, but the outcome carries no penalty.
    struct Case {
        const char* kind;
        TeamColor toucher;
        BubbleRoundView round;
        BubbleOutcome expected;
    } cases[] = {
        {"Blue", TeamColor::Azul, offline, {Effect::Score, TeamColor::Azul, 1, false}},
        {"Blue", TeamColor::Amarelo, offline, {}},
        {"Green", TeamColor::Amarelo, offline, {Effect::Score, TeamColor::Amarelo, 3, false}},
        {"Blue", TeamColor::Azul, online, {}},  // the server credits online
        {"Blue", TeamColor::Azul, none, {}},
        {"Bomb", TeamColor::Azul, offline, {Effect::Penalty, TeamColor::Azul, 0, true}},
        {"Bomb", TeamColor::Amarelo, offline, {Effect::Penalty, TeamColor::Amarelo, 0, false}},
        {"Bomb", TeamColor::Amarelo, online, {Effect::None, TeamColor::None, 0, true}},
        {"Bomb", TeamColor::Azul, none, {}},
        {"Special", TeamColor::Amarelo, offline, {Effect::Score, TeamColor::Amarelo, 5, false}},
        {"Special", TeamColor::Azul, none, {}},
        {"Invert", TeamColor::Azul, offline, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " by " + ToString(c.toucher));
        auto kind = BubbleLibrary::LoadByName(c.kind);
        ASSERT_TRUE(kind);
        // No bubble is passed in: the outcome comes from the kind, the toucher and the view of the
        // round alone.
        EXPECT_EQ(kind->Touch(nullptr, c.toucher, c.round), c.expected);
    }
}

// The round applies an outcome and raises the new totals; the header follows while enabled.
TEST_F(BubbleTest, TheHeaderFollowsTheRoundsScoreChangesWhileEnabled) {
    LoadField();
    auto* header = engine::GameObject::Create("Header")->AddComponent<BubblesHeaderUI>();
    // The header is off while its round and labels are wired up, so that switching it on finds
    // them all set.
    header->SetEnabled(false);
    header->round = engine::Ref<BubbleManagerBase>(Manager());
    auto* blue = engine::CreateText(header->gameObject(), "Azul", "", 40);
    auto* yellow = engine::CreateText(header->gameObject(), "Amarelo", "", 40);
    header->blueScore = engine::Ref<engine::Text>(blue);
    header->yellowScore = engine::Ref<engine::Text>(yellow);
    header->SetEnabled(true);
    Manager()->Apply(BubbleOutcome::Score(TeamColor::Azul, 3));
    EXPECT_EQ(blue->GetText(), "3");
    // Only blue scored, yet the yellow label went from empty to "0": a change refreshes both
    // sides.
    EXPECT_EQ(yellow->GetText(), "0");
    Manager()->Apply(BubbleOutcome::Penalty(TeamColor::Amarelo, false));
    EXPECT_EQ(yellow->GetText(), "-50");
    header->SetEnabled(false);
    Manager()->Apply(BubbleOutcome::Score(TeamColor::Azul, 5));
    EXPECT_EQ(blue->GetText(), "3");
    // The round goes on counting, 3 + 5 = 8, while the disabled header still shows the 3 it last
    // heard of.
    EXPECT_EQ(Manager()->PointsBlue(), 8);
}

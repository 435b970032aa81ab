/*
 * Plays the false-floor round in its real scene on simulated time. Start loads the scene and
 * decides which tiles are safe; a test then taps tiles, steps past the 1.5 s of a move or the 12 s
 * of a time-out, and reads the turn, the tiles held, the points or the log. Turn and points live
 * in the static SinglePlayerManager, so SetUp initialises it for each test. Further tests check
 * the level pictures, the bot's pauses and memory, and rendered screenshots.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "backend/avatar/AvatarManager.h"
#include "engine/render/ImagePixels.h"
#include "engine/ui/Canvas.h"
#include "minigames/fakefloor/Victory.h"
#include "foundation/scenes/FadeManager.h"
#include "match/quiz/IGameplayHeader.h"
#include "match/state/SinglePlayerManager.h"
#include "match/transitions/ResultManager.h"
#include "match/transitions/RoundManager.h"
#include "match/transitions/TransitionManager.h"
#include "minigames/fakefloor/FakeFloorBotController.h"
#include "minigames/fakefloor/FakeFloorScene.h"
#include "minigames/fakefloor/Randomizer.h"
#include "minigames/fakefloor/SingleFakeFloorManager.h"
#include "engine/render/Renderer.h"
#include "tests/support/Picture.h"
#include "tests/support/UiFixture.h"

namespace {

using Keldrun::SceneName;

// Records what the round shows in its header: (seconds, gauge maximum, time shown).
class HeaderRecorder : public engine::Component, public IGameplayHeader {
public:
    struct Entry {
        float time, maxTime;
        // Engine time of the call, from which a test works out when a turn began and steps to an
        // exact offset from it.
        double at;
    };
    std::vector<Entry> entries;
    void UpdateTimer(float time, float maxTime) override { entries.push_back({time, maxTime, engine::Time::GetTime()}); }
};

class FakeFloorTest : public testsupport::UiTest {
protected:
    // What the match's services write when a match ends (a walk-over here).
    static constexpr const char* END_OF_MATCH = "[Match] end of match";
    void SetUp() override {
        UiTest::SetUp();
        // A fixed seed makes random choices, such as the bot's picks, the same in every run.
        engine::Random::Set(std::make_shared<engine::SeededRandom>(7));
        Keldrun::FadeManager::Create({{SceneName::SinglePisos, "S_Minigame_PisoFalso"},
                                      {SceneName::SingleTorta, "S_Gameplay - Torta na Cara"}});
        Register("Round", [](engine::Scene&) { BuildRoundScene(); });
        Register("Result", [](engine::Scene&) { BuildResultScene(); });
        Register("End Game", [](engine::Scene&) {});
        Register("S_Gameplay - Torta na Cara", [](engine::Scene&) {});
        // The recorder takes the header's place while the scene is being built, so it is there
        // before the first turn is shown. The header pointer is renewed on every load.
        Register("S_Minigame_PisoFalso", [this](engine::Scene&) {
            BuildFakeFloorScene();
            if (auto* m = engine::FindObjectOfType<SingleFakeFloorManager>())
                m->header = engine::Ref<engine::Component>(header = m->gameObject()->AddComponent<HeaderRecorder>());
        });
        TransitionManager::Create();
        StepSeconds(0.6);
        SinglePlayerManager::Initialize();
    }

    // Loads the round with every path tile breakable but those named safe: {path, depth}.
    void Start(const std::vector<std::pair<int, int>>& safe, bool withBot = false) {
        LoadNow("S_Minigame_PisoFalso");
        m = SingleFakeFloorManager::Instance();
        ASSERT_NE(m, nullptr);
        // With the bot off nobody taps for yellow, so its turns run to the time-out unless the
        // test taps.
        if (!withBot) m->Bot.Get()->gameObject()->SetActive(false);
        // Has to follow the load, as the tiles belong to the scene. It overrides whatever the
        // level had marked, so the list given by the test alone decides.
        for (int p = 0; p < FakeFloorLayout::PATHS; ++p)
            for (int y = 0; y < FakeFloorLayout::DEPTH; ++y) At(p, y)->isBreakable = true;
        for (auto [p, y] : safe) At(p, y)->isBreakable = false;
        Step();
    }
    // Path and depth count from zero and are not checked against the layout. The finish is not
    // among a path's buttons and has its own helper.
    Tile* At(int path, int depth) { return m->paths[size_t(path)].Get()->buttons[size_t(depth)].Get(); }
    // Reached as the first neighbour of the deepest tile of path 0, so it relies on the order in
    // which the scene links its tiles.
    Tile* Finish() { return At(0, FakeFloorLayout::DEPTH - 1)->adjacentTiles[0].Tiles[0].Get(); }
    TeamColor Turn() { return SinglePlayerManager::GetCurrentTeam(); }
    bool Offered(Tile* t) {
        for (auto& r : m->GetSelectableTiles())
            if (r.Get() == t) return true;
        return false;
    }
    // Calls the tile's handler directly, so neither the canvas nor the pointer's position plays a
    // part.
    void Tap(Tile* t) {
        engine::PointerEventData e;
        t->OnPointerUp(e);
    }
    bool Has(const std::string& scene) { return engine::SceneManager::GetSceneByName(scene) != nullptr; }
    int Pisos(TeamColor side) { return SinglePlayerManager::GetPlayerInfo(side)->PointsOf(GameMode::Pisos); }

    // Both pointers refer to components of the loaded scene and are not owned here; they are of
    // use just while that scene is loaded.
    SingleFakeFloorManager* m = nullptr;
    HeaderRecorder* header = nullptr;
};

// A step passes the turn 1.5 s after the tap (0.5 s hop + 1 s), wherever it lands.
class FakeFloorStepTest : public FakeFloorTest, public testing::WithParamInterface<bool> {};

TEST_P(FakeFloorStepTest, AStepPassesTheTurnOneAndAHalfSecondsAfterTheTap) {
    const bool safe = GetParam();
    Start(safe ? std::vector<std::pair<int, int>>{{2, 0}} : std::vector<std::pair<int, int>>{});
    Tile* target = At(2, 0);
    ASSERT_TRUE(Offered(target));
    Tap(target);
    // The checks at 1.45 s and 1.55 s close in on the 1.5 s from both sides.
    StepSeconds(1.45);
    EXPECT_EQ(Turn(), TeamColor::Azul);
    StepSeconds(0.1);
    EXPECT_EQ(Turn(), TeamColor::Amarelo);
    EXPECT_EQ(target->IsBroken(), !safe);
    EXPECT_EQ(target->isOccupied, safe);
    // A false tile breaks and leaves the side on its starting tile, yet the turn passes at the
    // same moment as after a safe step.
    EXPECT_EQ(m->CurrentTile(TeamColor::Azul), safe ? target : m->blueTeamInitial.Get());
}
INSTANTIATE_TEST_SUITE_P(SafeOrFalse, FakeFloorStepTest, testing::Bool());

TEST_F(FakeFloorTest, ATimeOutKeepsTheSideOnItsOccupiedTileAndTheCountdownStartsAtATenOfThirty) {
    Start({{2, 0}});
    Tap(At(2, 0));
    StepSeconds(1.6);  // yellow's turn now: let it time out, then blue's
    ASSERT_EQ(Turn(), TeamColor::Amarelo);
    StepSeconds(12.05);
    ASSERT_EQ(Turn(), TeamColor::Azul);
    ASSERT_FALSE(header->entries.empty());
    // The step above ran slightly past the change of turn, so the latest entry is the first one of
    // blue's new turn.
    const HeaderRecorder::Entry first = header->entries.back();
    EXPECT_FLOAT_EQ(first.time, 10);
    EXPECT_FLOAT_EQ(first.maxTime, 30);
    const double turnStart = first.at;
    const size_t firstIndex = header->entries.size() - 1;
    // Measured from the recorded start and not from now, so that the overshoot of earlier steps
    // does not add up. The checks fall 11.9 s and 12.1 s into the turn.
    StepSeconds(turnStart + 11.9 - engine::Time::GetTime());
    EXPECT_EQ(Turn(), TeamColor::Azul);
    StepSeconds(0.2);
    EXPECT_EQ(Turn(), TeamColor::Amarelo);
    EXPECT_EQ(m->CurrentTile(TeamColor::Azul), At(2, 0));
    EXPECT_TRUE(At(2, 0)->isOccupied);
    // The countdown showed 10 down to 0, then 0 once more.
    std::vector<float> shown;
    for (size_t i = firstIndex; i < header->entries.size(); ++i) shown.push_back(header->entries[i].time);
    // One entry a second: 10 to 0 takes eleven, the repeated 0 is the twelfth, and the turn passes
    // at 12 s. The last 10 already belongs to yellow's turn.
    EXPECT_EQ(shown, (std::vector<float>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 10}));
}

// Walks blue along one safe path while yellow (no bot) times out; the finish ends the round once.
TEST_F(FakeFloorTest, TheFinishGrantsTwoHundredOnceAndHandsOverToThePieRound) {
    Start({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    // The bound is inclusive: the passes below DEPTH tap the path's tiles, and the extra one taps
    // the finish. No idle turn follows that one, as the round is over.
    for (int y = 0; y <= FakeFloorLayout::DEPTH; ++y) {
        ASSERT_EQ(Turn(), TeamColor::Azul);
        Tile* next = y < FakeFloorLayout::DEPTH ? At(2, y) : Finish();
        ASSERT_TRUE(Offered(next)) << y;
        Tap(next);
        StepSeconds(1.55);
        if (y < FakeFloorLayout::DEPTH) StepSeconds(12.05);  // yellow's idle turn
    }
    EXPECT_TRUE(m->Ended());
    EXPECT_EQ(Pisos(TeamColor::Azul), 200);
    EXPECT_EQ(Pisos(TeamColor::Amarelo), 0);
    auto* panel = m->victoryPanelBlue.Get();
    EXPECT_TRUE(panel->shown);
    EXPECT_EQ(panel->message.Get()->GetText(), SinglePlayerManager::GetPlayerInfo(TeamColor::Azul)->PlayerName + " venceu!");
    EXPECT_FALSE(m->victoryPanelYellow.Get()->shown);
    // Nothing is taken any more: no turn, no time-out, no second grant.
    m->OnTimerEnded();
    m->SetTile(Finish());
    m->EndGame(TeamColor::Amarelo);
    // The finishing step does not pass the turn, and the three late calls above do not either.
    EXPECT_EQ(Turn(), TeamColor::Azul);
    EXPECT_EQ(Pisos(TeamColor::Azul), 200);
    EXPECT_FALSE(m->victoryPanelYellow.Get()->shown);
    // The round ended 1.5 s after the tap; the pie round's banner comes 3 s later.
    StepSeconds(2.85);
    // The round has been over for 0.05 + 2.85 = 2.9 s here; the next 0.3 s brings it to 3.2 s,
    // past the hand-over.
    EXPECT_FALSE(Has("Round"));
    StepSeconds(0.3);
    EXPECT_TRUE(Has("Round"));
    // Long enough for the next scenes to run, to show that the hand-over does not grant the points
    // again.
    StepSeconds(20);
    EXPECT_EQ(Pisos(TeamColor::Azul), 200);
}

// Only tiles offered this turn take a tap; a tile the other side holds is not offered.
TEST_F(FakeFloorTest, OnlyOfferedTilesTakeATap) {
    Start({{2, 0}, {2, 1}});
    // The finish, a safe tile one row too deep, and a tile far up another path. Being safe is not
    // enough; a tile must be within reach from where the side stands.
    Tile* notOffered[] = {Finish(), At(2, 1), At(0, 3)};
    for (Tile* t : notOffered) {
        EXPECT_FALSE(Offered(t));
        Tap(t);
        // Longer than a move takes, so a tap wrongly accepted would show. Three such waits make 6
        // s, well short of the time-out that would also change the turn.
        StepSeconds(2);
        EXPECT_EQ(Turn(), TeamColor::Azul);
        EXPECT_EQ(m->CurrentTile(TeamColor::Azul), m->blueTeamInitial.Get());
    }
    Tap(At(2, 0));
    StepSeconds(1.55);
    ASSERT_EQ(Turn(), TeamColor::Amarelo);
    EXPECT_FALSE(Offered(At(2, 0)));  // blue stands there
    EXPECT_TRUE(Offered(At(1, 0)));
    EXPECT_TRUE(Offered(At(3, 0)));
    EXPECT_FALSE(At(2, 0)->IsSelectable());
}

TEST_F(FakeFloorTest, TheBotsTimeOutsInARowAreIgnored) {
    Start({{2, 0}, {2, 1}});
    for (int y = 0; y < 2; ++y) {
        ASSERT_EQ(Turn(), TeamColor::Azul);
        // Blue has to move in between, as its own time-outs in a row do count and would end the
        // match.
        Tap(At(2, y));
        StepSeconds(1.55);
        ASSERT_EQ(Turn(), TeamColor::Amarelo);
        StepSeconds(12.05);  // yellow (no bot) times out
    }
    EXPECT_FALSE(log.Contains(END_OF_MATCH));
    EXPECT_EQ(Turn(), TeamColor::Azul);
}

TEST_F(FakeFloorTest, TwoBlueTimeOutsInARowEndTheMatchAsAWalkOver) {
    Start({});
    StepSeconds(12.05);
    StepSeconds(12.05);
    // After 24.1 s blue and yellow have each timed out once. Blue's second comes at about 36 s,
    // and yellow's time-out in between does not break blue's run.
    EXPECT_FALSE(log.Contains(END_OF_MATCH));
    StepSeconds(12.05);
    EXPECT_TRUE(log.Contains(END_OF_MATCH));
}

// Level images: row y names depth y of every path whose colour it holds.
TEST_F(FakeFloorTest, LevelImagesMarkSafeTilesByRowAndColour) {
    Start({});
    auto* r = m->GetComponent<Randomizer>();
    ASSERT_NE(r, nullptr);
    const engine::Color red = FakeFloorLayout::PATH_COLORS[0];
    // The colour tolerance leaves out its limit: a red of 0.9 is 0.1 short of path 0's colour and
    // marks nothing, while 0.91 is 0.09 short and marks it.
    struct Case {
        const char* name;
        std::vector<engine::Color> rows;  // one pixel per row
        std::vector<std::pair<int, int>> safe;
        bool missingTileLogged;
    } cases[] = {
        {"one colour per row", {red, FakeFloorLayout::PATH_COLORS[3]}, {{0, 0}, {3, 1}}, false},
        {"a row without a path colour", {engine::Color(0, 0, 0, 1), red}, {{0, 1}}, false},
        {"a pixel 0.1 away marks nothing", {engine::Color(0.9f, 0, 0, 1)}, {}, false},
        {"a pixel just closer marks", {engine::Color(0.91f, 0, 0, 1)}, {{0, 0}}, false},
        {"a row beyond the path", {red, red, red, red, red, red}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one scene, so tiles and log are reset to keep a case from passing on
        // marks or a message left by the one before.
        for (int p = 0; p < FakeFloorLayout::PATHS; ++p)
            for (int y = 0; y < FakeFloorLayout::DEPTH; ++y) At(p, y)->isBreakable = true;
        log.Clear();
        // A picture one pixel wide: a pixel's colour picks the path, not its column. In the last
        // case six rows meet five depths, so the sixth finds no tile and is logged.
        r->sprites = {LevelImage{1, int(c.rows.size()), c.rows}};
        r->RandomizeBreakable(0);
        std::set<std::pair<int, int>> safe(c.safe.begin(), c.safe.end());
        // Compared in both directions, so a tile marked safe by mistake fails just as a missing
        // mark does.
        for (int p = 0; p < FakeFloorLayout::PATHS; ++p)
            for (int y = 0; y < FakeFloorLayout::DEPTH; ++y) EXPECT_EQ(!At(p, y)->isBreakable, safe.count({p, y}) == 1) << p << "," << y;
        EXPECT_EQ(log.Contains("Tile não encontrado"), c.missingTileLogged);
    }
}

// Every shipped level gives each depth a safe tile reachable from the one before.
TEST_F(FakeFloorTest, EveryShippedLevelHasASafeWayToTheFinish) {
    Start({});
    auto* r = m->GetComponent<Randomizer>();
    // Makes sure the manager's list holds as many levels as the layout ships, so that the loop
    // below leaves none out.
    ASSERT_EQ(r->sprites.size(), FakeFloorLayout::LevelImages().size());
    for (size_t level = 0; level < r->sprites.size(); ++level) {
        SCOPED_TRACE(level);
        for (int p = 0; p < FakeFloorLayout::PATHS; ++p)
            for (int y = 0; y < FakeFloorLayout::DEPTH; ++y) At(p, y)->isBreakable = true;
        r->RandomizeBreakable(int(level));
        // Both sides are tried from both starting tiles, which makes four searches for each level.
        for (Tile* start : {m->blueTeamInitial.Get(), m->yellowTeamInitial.Get()})
            for (TeamColor side : {TeamColor::Azul, TeamColor::Amarelo}) {
                // A flood search over safe tiles. A tile enters seen when it is pushed, so it is
                // expanded once and the loop ends even if neighbours lead back to each other.
                std::vector<Tile*> open{start};
                std::set<Tile*> seen{start};
                bool finished = false;
                while (!open.empty()) {
                    Tile* t = open.back();
                    open.pop_back();
                    if (t->FinishTile()) finished = true;
                    // Neighbours are stored per side, so a way open to blue proves nothing for
                    // yellow.
                    for (auto& info : t->adjacentTiles)
                        if (info.color == side)
                            for (auto& n : info.Tiles)
                                if (n.Get() && !n.Get()->IsBreakable() && seen.insert(n.Get()).second) open.push_back(n.Get());
                }
                EXPECT_TRUE(finished);
            }
    }
}

// No safe tile of a shipped level is a dead end: a foot on one always has a safe step on
// (false tiles break and are offered no more, so a dead end would trap it until a walk-over).
TEST_F(FakeFloorTest, NoSafeTileOfAShippedLevelIsADeadEnd) {
    Start({});
    auto* r = m->GetComponent<Randomizer>();
    // With no levels the loop would check nothing and the test would pass.
    ASSERT_FALSE(r->sprites.empty());
    for (size_t level = 0; level < r->sprites.size(); ++level) {
        SCOPED_TRACE(level);
        for (int p = 0; p < FakeFloorLayout::PATHS; ++p)
            for (int y = 0; y < FakeFloorLayout::DEPTH; ++y) At(p, y)->isBreakable = true;
        r->RandomizeBreakable(int(level));
        for (int p = 0; p < FakeFloorLayout::PATHS; ++p)
            for (int y = 0; y < FakeFloorLayout::DEPTH; ++y) {
                Tile* t = At(p, y);
                // A false tile is never stood on, so it needs no way on.
                if (t->IsBreakable()) continue;
                for (TeamColor side : {TeamColor::Azul, TeamColor::Amarelo}) {
                    // One usable neighbour is enough: the finish, or a tile that does not break.
                    // Empty references are skipped before they are followed.
                    bool onward = false;
                    for (auto& info : t->adjacentTiles)
                        if (info.color == side)
                            for (auto& n : info.Tiles) onward = onward || (n.Get() && (n->FinishTile() || !n->IsBreakable()));
                    EXPECT_TRUE(onward) << "path " << p << " depth " << y;
                }
            }
    }
}

// The header shows both match totals; the winner's panel shows its avatar and fades in.
TEST_F(FakeFloorTest, HeaderTotalsAndTheWinnersPanelWithItsAvatarFadingIn) {
    for (TeamColor winner : {TeamColor::Azul, TeamColor::Amarelo}) {
        SCOPED_TRACE(ToString(winner));
        // Each winner needs a fresh round, so the fixture is taken down and set up again by hand.
        // The framework's own TearDown then closes the last one.
        TearDown();
        SetUp();
        // The points are set under another game mode, which shows that the header adds up the
        // match and not just this round.
        SinglePlayerManager::GetPlayerInfo(TeamColor::Azul)->SetPoints(GameMode::VornaOuQuelta, 350);
        SinglePlayerManager::GetPlayerInfo(TeamColor::Amarelo)->SetPoints(GameMode::VornaOuQuelta, 100);
        // Replaces the fixture's builder, whose recorder would take the timer calls away from the
        // real header and its text.
        Register("S_Minigame_PisoFalso", [](engine::Scene&) { BuildFakeFloorScene(); });
        LoadNow("S_Minigame_PisoFalso");
        m = SingleFakeFloorManager::Instance();
        ASSERT_NE(m, nullptr);
        Step();
        // A missing object or component makes the comparison fail instead of following a null
        // pointer.
        auto text = [](const char* name) {
            auto* go = engine::GameObject::Find(name);
            auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
            return t ? t->GetText() : std::string();
        };
        EXPECT_EQ(text("BlueScore"), "Azul 350");
        EXPECT_EQ(text("YellowScore"), "Amarelo 100");
        EXPECT_EQ(text("Timer"), "10 s");
        m->EndGame(winner);
        Victory* panel = (winner == TeamColor::Azul ? m->victoryPanelBlue : m->victoryPanelYellow).Get();
        auto* group = panel->gameObject()->GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_LT(group->alpha, 0.05f);
        StepSeconds(0.25);
        // The wide limits allow for frame steps: at 0.25 s the fade must be under way, and by 0.55
        // s it must be complete.
        EXPECT_GT(group->alpha, 0.2f);
        EXPECT_LT(group->alpha, 0.8f);
        StepSeconds(0.3);
        EXPECT_FLOAT_EQ(group->alpha, 1);
        const auto& side = winner == TeamColor::Azul ? AvatarManager::BluePlayer() : AvatarManager::YellowPlayer();
        ASSERT_TRUE(side.render);
        // The panel shows the avatar's own render target, so the two must be the same texture and
        // not merely look alike.
        EXPECT_EQ(panel->rawAvatar->texture, side.render);
        EXPECT_TRUE(panel->rawAvatar->gameObject()->ActiveSelf());
    }
}

// The level pictures read through the engine: 5 x 5, row 0 at the bottom.
TEST(FakeFloorLevelImageTest, LevelPicturesReadWithTheirBottomRowFirst) {
    auto level = engine::ImagePixels::Load("minigames/fakefloor/level1.png");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->width, FakeFloorLayout::PATHS);
    EXPECT_EQ(level->height, FakeFloorLayout::DEPTH);
    // The first index is the path and the second the depth. PNG files store the top row first, so
    // rows must be turned over on loading for depth 0 to be the bottom one.
    EXPECT_EQ(level->At(2, 0), FakeFloorLayout::PATH_COLORS[2]);  // depth 0: the middle path
    EXPECT_EQ(level->At(4, 4), FakeFloorLayout::PATH_COLORS[4]);  // depth 4: the last path
    // Black is no path's colour, so this pixel leaves its tile false.
    EXPECT_EQ(level->At(0, 0), engine::Color(0, 0, 0, 1));
    std::string why;
    EXPECT_FALSE(engine::ImagePixels::Load("minigames/fakefloor/missing.png", &why));
    // The reason must name the file, so that a failed load can be traced. The argument is
    // optional, as the next call shows.
    EXPECT_NE(why.find("missing.png"), std::string::npos);
    EXPECT_FALSE(engine::ImagePixels::Load("../outside.png"));
    EXPECT_FALSE(engine::ImagePixels::Load("minigames/roulette.json", &why));  // not a picture
}

// The bot: remembered steps come after short pauses, new depths after long ones.
struct PauseCase {
    bool remembered;
    // Limits of the pause in seconds; the test widens them by 0.02 because time moves in whole
    // frames.
    double min, max;
    uint32_t seed;
};
class FakeFloorBotPauseTest : public FakeFloorTest, public testing::WithParamInterface<PauseCase> {};

TEST_P(FakeFloorBotPauseTest, TheBotPausesShortOnRememberedStepsAndLongOnNewOnes) {
    const PauseCase c = GetParam();
    Start({{1, 0}, {2, 0}, {3, 0}}, true);
    // Seeded again after the load, so that random draws made while the scene was set up do not
    // affect the pause.
    engine::Random::Set(std::make_shared<engine::SeededRandom>(c.seed));
    auto* bot = m->Bot.Get();
    // Gives the bot a first step as if it had found it on an earlier turn. All three tiles made
    // safe are at depth 0.
    if (c.remembered) bot->rightTiles = {engine::Ref<Tile>(At(3, 0))};
    Tap(At(2, 0));
    ASSERT_TRUE(StepUntil([&] { return Turn() == TeamColor::Amarelo; }, 200));
    const double start = engine::Time::GetTime();
    // The offer list empties when a tile is picked, which marks the end of the pause without
    // waiting for the hop.
    ASSERT_TRUE(StepUntil([&] { return m->GetSelectableTiles().empty(); }, 60 * 6));
    const double waited = engine::Time::GetTime() - start;
    EXPECT_GE(waited, c.min - 0.02);
    EXPECT_LE(waited, c.max + 0.02);
    if (c.remembered) {
        // Following the remembered step moves the index from 0 to 1 and must not store the same
        // tile a second time.
        EXPECT_EQ(bot->tileIndex, 1);
        EXPECT_EQ(bot->rightTiles.size(), 1u);
    }
}
INSTANTIATE_TEST_SUITE_P(Seeds, FakeFloorBotPauseTest,
                         testing::Values(PauseCase{true, 0.25, 1, 1}, PauseCase{true, 0.25, 1, 2}, PauseCase{true, 0.25, 1, 3},
                                         PauseCase{false, 1, 5, 1}, PauseCase{false, 1, 5, 2}, PauseCase{false, 1, 5, 3}));

TEST_F(FakeFloorTest, TheBotsBreakingPickZeroesItsStepsAndKeepsItsMemory) {
    Start({}, true);
    auto* bot = m->Bot.Get();
    Tap(At(2, 0));  // blue breaks it
    StepSeconds(1.55);
    ASSERT_EQ(Turn(), TeamColor::Amarelo);
    // Cancels the pick the bot already has pending, so the direct call below is the only one this
    // turn.
    bot->StopAllCoroutines();
    bot->rightTiles = {engine::Ref<Tile>(At(4, 4))};
    // Index 1 lies past a memory of one tile, so the bot has no remembered step here and picks at
    // random.
    bot->tileIndex = 1;
    bot->SelectTile();  // every offered tile is false
    EXPECT_EQ(bot->tileIndex, 0);
    // Lets the move finish, to show that the landing neither raises the index again nor adds the
    // false tile to the memory.
    StepSeconds(1.55);
    EXPECT_EQ(bot->tileIndex, 0);
    EXPECT_EQ(bot->rightTiles.size(), 1u);
    EXPECT_EQ(Turn(), TeamColor::Azul);
}

// A remembered tile that is not offered now (the other foot holds it) is not stepped on.
TEST_F(FakeFloorTest, TheBotPicksAtRandomWhenItsRememberedTileIsHeld) {
    Start({{2, 0}, {1, 0}, {3, 0}}, true);
    auto* bot = m->Bot.Get();
    bot->rightTiles = {engine::Ref<Tile>(At(2, 0))};
    Tap(At(2, 0));
    StepSeconds(1.55);
    ASSERT_EQ(Turn(), TeamColor::Amarelo);
    // The short pause lasts at most 1 s, so the pick has been made by now; the emptied offer list
    // confirms it.
    StepSeconds(1.1);  // past the short pause
    EXPECT_EQ(m->CurrentTile(TeamColor::Azul), At(2, 0));
    EXPECT_TRUE(m->GetSelectableTiles().empty());
    // Covers the 1.5 s from the pick to the change of turn. Yellow may stand on any tile but the
    // one blue holds.
    StepSeconds(1.6);
    EXPECT_NE(m->CurrentTile(TeamColor::Amarelo), At(2, 0));
    EXPECT_EQ(Turn(), TeamColor::Azul);
}

TEST_F(FakeFloorTest, ARandomPickFromNoOfferedTileDoesNothing) {
    Start({}, true);
    auto* bot = m->Bot.Get();
    // With nothing on offer there is no element to choose, so SelectTile must leave the index and
    // the turn as they are.
    m->currentSelectableTiles.clear();
    bot->tileIndex = 2;
    bot->SelectTile();
    EXPECT_EQ(bot->tileIndex, 2);
    EXPECT_EQ(Turn(), TeamColor::Azul);
}

// Pictures at the phone's size: blue's first turn (the first row offered and highlighted), then
// the blue winner panel over the board.
TEST_F(FakeFloorTest, ScreenshotsOfATurnAndOfTheVictoryPanel) {
    Start({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    renderer = std::make_unique<engine::Renderer>(engine::RendererOptions{true, 1080, 1920});
    testsupport::Picture turn = Shot(testsupport::OutputPath("fakefloor_turn.png"));
    ASSERT_TRUE(turn);
    ASSERT_EQ(turn.Width(), 1080);
    // The first row (depth 0) near the bottom, the finish below the header.
    EXPECT_GT(turn.Share({0, 1510, 1080, 140}, testsupport::Rgb(0x2DB84C)), 0.3);
    EXPECT_GT(turn.Share({0, 1100, 1080, 100}, testsupport::Rgb(0x3A4A5E)), 0.3);
    // The same strip holds almost none of the highlight colour, so the first row is lit because it
    // is on offer and not because all tiles look that way.
    EXPECT_LT(turn.Share({0, 1100, 1080, 100}, testsupport::Rgb(0x2DB84C)), 0.01);
    EXPECT_GT(turn.Share({440, 420, 200, 100}, testsupport::Rgb(0xFFC81E)), 0.5);
    for (int y = 0; y <= FakeFloorLayout::DEPTH; ++y) {
        Tap(y < FakeFloorLayout::DEPTH ? At(2, y) : Finish());
        StepSeconds(1.55);
        if (y < FakeFloorLayout::DEPTH) StepSeconds(12.05);
    }
    ASSERT_TRUE(m->Ended());
    // Lets the panel finish its fade. Only about 0.65 s have passed since the round ended, so the
    // hand-over at 3 s has not yet replaced the scene.
    StepSeconds(0.6);
    testsupport::Picture won = Shot(testsupport::OutputPath("fakefloor_victory.png"));
    ASSERT_TRUE(won);
    EXPECT_GT(won.Share({140, 830, 800, 260}, testsupport::Rgb(0x2F7BE0), 10), 0.5);
    // The same area in the first picture has hardly any of this blue, so the colour found above
    // comes from the panel and not from the board.
    EXPECT_LT(turn.Share({140, 830, 800, 260}, testsupport::Rgb(0x2F7BE0), 10), 0.05);
}

}  // namespace

/*
 * Tests the roulette that picks a penalty game: the shuffle, the spin with its timing, the choice
 * among available games, and the list read from JSON. SpinOver loads the roulette on top of a
 * stand-by quiz scene, and seeded random sources make each spin repeatable. A spin shuffles the
 * list, stops after five seconds on the third row and loads that row's game one second later. The
 * fixture also logs the name of each loaded scene, so a test can tell that something was never
 * loaded, not merely that it is absent now.
 */
#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

#include "minigames/penalty/RouletteController.h"
#include "minigames/penalty/RouletteScene.h"
#include "minigames/penalty/Shuffle.h"
#include "tests/penalty/PenaltyFixture.h"
#include "tests/support/Picture.h"

using penaltytest::PenaltyTest;
using Keldrun::SceneName;

namespace {

// Records every draw and answers with the top of its range.
class RecordingRandom : public engine::IRandom {
public:
    std::vector<std::pair<int, int>> draws;
    // The upper bound is exclusive, so the top of the range is hi - 1. A call with (0, 5) answers
    // 4.
    int Range(int lo, int hi) override {
        draws.emplace_back(lo, hi);
        return hi - 1;
    }
    float Range(float lo, float) override { return lo; }
};

std::vector<MinigameSceneStruct> FiveGames() {
    return {{"Fio do choque", SceneName::Minigame_Choque, true},
            {"Maçã", SceneName::Minigame_Maca, true},
            {"Mesa furada", SceneName::Minigame_Mesa, true},
            {"Peteca", SceneName::Minigame_Peteca, true},
            {"Raquete", SceneName::Minigame_Raquete, true}};
}

class RouletteTest : public PenaltyTest {
protected:
    void SetUp() override {
        PenaltyTest::SetUp();
        loaded.clear();
        // Empty scenes under the games' load names, so the pick can really be loaded and seen
        // without running any game.
        for (const char* n : {"Minigame_Choque", "Minigame_Maca", "Mesa", "Minigame_Peteca", "Minigame_Raquete"})
            Register(n, [](engine::Scene&) {});
        engine::SceneManager::SceneLoaded().Add([this](engine::Scene* s, engine::LoadSceneMode) { loaded.push_back(s->Name()); });
    }
    // The roulette over the quiz, as the pay step loads it.
    void SpinOver(std::vector<MinigameSceneStruct> games) {
        // The list is captured by value because the builder runs later, when the scene loads.
        Register("Roleta", [games](engine::Scene&) { BuildRouletteScene(games); });
        Register("Quiz", [](engine::Scene&) {});
        LoadNow("Quiz");
        // Additive, so the quiz stays loaded beneath and can be checked after the roulette has
        // gone.
        LoadNow("Roleta", engine::LoadSceneMode::Additive);
        // Held as a Ref because the roulette's scene is unloaded during some tests. A raw pointer
        // would dangle, while the Ref can be tested first.
        roulette = engine::Ref<RouletteController>(engine::FindObjectOfType<RouletteController>());
    }
    // Searches the load history and not the present scenes, so a scene that was loaded and removed
    // again still counts.
    bool LoadedAny(const std::vector<std::string>& names) const {
        for (auto& l : loaded)
            if (std::find(names.begin(), names.end(), l) != names.end()) return true;
        return false;
    }
    engine::Ref<RouletteController> roulette;
    std::vector<std::string> loaded;
};

TEST_F(RouletteTest, ShuffleIsForwardFisherYatesOverTheWholeList) {
    auto recording = std::make_shared<RecordingRandom>();
    engine::Random::Set(recording);
    std::vector<int> list{0, 1, 2, 3, 4};
    Shuffle(list);
    // One draw for each position but the last, each from that position up to the end. With the top
    // always drawn, 0 1 2 3 4 becomes 4 1 2 3 0, then 4 0 2 3 1, then 4 0 1 3 2 and finally 4 0 1
    // 2 3.
    EXPECT_EQ(recording->draws, (std::vector<std::pair<int, int>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}}));
    EXPECT_EQ(list, (std::vector<int>{4, 0, 1, 2, 3}));  // each position swapped with the last
    // Lists of one and none have nothing to swap, and Shuffle must return from both without
    // touching an element.
    std::vector<int> one{7}, none;
    Shuffle(one);
    Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{7});

    // Seeded: the same seed gives the same order, and every order keeps every entry.
    auto order = [](uint32_t seed) {
        // A new source is installed on each call, so two calls with one seed start from the same
        // state.
        engine::Random::Set(std::make_shared<engine::SeededRandom>(seed));
        std::vector<int> v(8);
        std::iota(v.begin(), v.end(), 0);
        return Shuffle(v);
    };
    EXPECT_EQ(order(42), order(42));
    EXPECT_NE(order(42), order(43));
    // Sorting undoes the order, so equality with 0 to 7 proves that no entry was lost or doubled.
    auto sorted = order(42);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(RouletteTest, SpinStopsOnTheThirdRowAndLoadsItAfterFivePlusOneSeconds) {
    // Set before the roulette loads, because its shuffle takes its numbers from this source.
    engine::Random::Set(std::make_shared<engine::SeededRandom>(11));
    auto games = FiveGames();
    SpinOver(games);
    ASSERT_TRUE(roulette);
    Step();  // the frame's wait; then the shuffle and the spin start
    auto shuffled = roulette->minigameScenes;
    ASSERT_EQ(shuffled.size(), 5u);
    // Seeding again with 11 replays the same draws on a copy of the list. This works only while
    // the shuffle is the first thing to draw after seeding; another draw before it would make the
    // two orders differ.
    engine::Random::Set(std::make_shared<engine::SeededRandom>(11));
    auto expected = games;
    Shuffle(expected);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(shuffled[i].minigameScene, expected[i].minigameScene);
    EXPECT_TRUE(roulette->IsSpinning());
    EXPECT_FLOAT_EQ(roulette->roulette->localScale.x, 0);
    StepSeconds(1.3);  // the curtain has closed over the spinning rows, the panel grew in
    EXPECT_NEAR(roulette->roulette->localScale.x, 1, 1e-3);

    // Brings the spin to 5.05 s, just past its end at five seconds.
    StepSeconds(5.0 - 1.3 + 0.05);
    EXPECT_FALSE(roulette->IsSpinning());
    auto rows = roulette->RowsInOrder();
    ASSERT_EQ(rows.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        // The stopped rows show the shuffled list backwards: row 0 holds entry 4 and row 4 holds
        // entry 0.
        EXPECT_EQ(rows[k]->minigameScene, shuffled[4 - k].minigameScene) << k;  // reversed
        EXPECT_EQ(rows[k]->minigameText->GetText(), shuffled[4 - k].minigameName);
    }
    // The third row is index 2, and reversed that is entry 5 - 3 = 2 of the shuffled list. With
    // five games this is the middle either way.
    const SceneName pick = shuffled[5 - 3].minigameScene;
    EXPECT_EQ(roulette->ChosenScene(), pick);
    const std::string pickName = Keldrun::FadeManager::GetSceneNameByEnum(pick);
    StepSeconds(0.85);  // 5.9 s into the spin
    EXPECT_FALSE(Has(pickName));
    // Now about 6.1 s into the spin, past the five seconds of spinning and the one second of
    // pause. The game is loaded while the roulette is still there.
    StepSeconds(0.2);
    EXPECT_TRUE(Has(pickName));
    EXPECT_TRUE(Has("Roleta"));
    StepSeconds(0.3 + 1.1);  // panel out, curtain open: the roulette leaves
    EXPECT_FALSE(Has("Roleta"));
    EXPECT_TRUE(Has("Quiz"));
    // The pick must be loaded exactly once, which the history shows and a check of the present
    // scenes could not.
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), pickName), 1);
}

TEST_F(RouletteTest, AGameNotYetAvailableIsNeverThePick) {
    for (uint32_t seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        TearDown();
        SetUp();
        engine::Random::Set(std::make_shared<engine::SeededRandom>(seed));
        auto games = FiveGames();
        // Leaves one game available, so a spin that ignored the flag would land elsewhere for some
        // of the twelve seeds.
        for (auto& g : games) g.available = g.minigameScene == SceneName::Minigame_Choque;
        SpinOver(games);
        StepSeconds(6.2);
        EXPECT_EQ(roulette->ChosenScene(), SceneName::Minigame_Choque);
        EXPECT_TRUE(Has("Minigame_Choque"));
    }
}

TEST_F(RouletteTest, AListWhosePickCannotBePlayedNeitherSpinsNorLoads) {
    struct Case {
        const char* name;
        std::vector<MinigameSceneStruct> games;
    };
    // In this list and the next all five entries are made unplayable, so the case holds whichever
    // one the shuffle puts on the third row.
    auto unknownPick = FiveGames();
    for (auto& g : unknownPick) g.minigameScene = SceneName(99);
    auto unregistered = FiveGames();
    for (auto& g : unregistered) g.minigameScene = SceneName::SinglePlayer;  // in the table, never registered
    const Case cases[] = {
        {"a scene value outside the table", unknownPick},
        {"a scene that was never built", unregistered},
        {"fewer than three games", {FiveGames()[0], FiveGames()[1]}},
        {"no game available", [] {
             auto g = FiveGames();
             for (auto& e : g) e.available = false;
             return g;
         }()},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SpinOver(c.games);
        Step(3);
        // The roulette may already be gone after these steps, so the Ref is tested before it is
        // used.
        EXPECT_FALSE(roulette && roulette->IsSpinning());
        EXPECT_FALSE(Has("Roleta"));
        EXPECT_TRUE(Has("Quiz"));
        EXPECT_TRUE(log.Contains("[Roleta]"));
        // Well beyond the six seconds a normal spin takes to load its game, so a late load would
        // show up in the history.
        StepSeconds(8);
        EXPECT_FALSE(LoadedAny({"Minigame_Choque", "Minigame_Maca", "Mesa", "Minigame_Peteca", "Minigame_Raquete"}));
    }
}

TEST_F(RouletteTest, ShippedListOffersTheGamesThatAreIn) {
    const Keldrun::SceneTable table = {{SceneName::Minigame_Choque, "Minigame_Choque"},
                                       {SceneName::Minigame_Maca, "Minigame_Maca"},
                                       {SceneName::Minigame_Mesa, "Mesa"},
                                       {SceneName::Minigame_Peteca, "Minigame_Peteca"},
                                       {SceneName::Minigame_Raquete, "Minigame_Raquete"}};
    auto games = LoadRouletteEntries("minigames/roulette.json", table);
    ASSERT_EQ(games.size(), 5u);
    std::vector<SceneName> available;
    for (auto& g : games)
        if (g.available) available.push_back(g.minigameScene);
    EXPECT_EQ(available, (std::vector<SceneName>{SceneName::Minigame_Choque, SceneName::Minigame_Maca, SceneName::Minigame_Mesa,
                                                 SceneName::Minigame_Peteca, SceneName::Minigame_Raquete}));
    // A scene name the table does not know is left out.
    auto partial = LoadRouletteEntries("minigames/roulette.json", {{SceneName::Minigame_Choque, "Minigame_Choque"}});
    EXPECT_EQ(partial.size(), 1u);
    EXPECT_TRUE(LoadRouletteEntries("minigames/missing.json", table).empty());
}

// Spins with seeds from 0 upwards until five different games have come up, and gives up after
// twenty seeds. Each spin also checks that the chosen game's scene was loaded under its table
// name, which for Minigame_Mesa is "Mesa".
TEST_F(RouletteTest, OverSeedsTheShippedListLandsOnEachOfTheFive) {
    const Keldrun::SceneTable table = {{SceneName::Minigame_Choque, "Minigame_Choque"},
                                       {SceneName::Minigame_Maca, "Minigame_Maca"},
                                       {SceneName::Minigame_Mesa, "Mesa"},
                                       {SceneName::Minigame_Peteca, "Minigame_Peteca"},
                                       {SceneName::Minigame_Raquete, "Minigame_Raquete"}};
    std::set<SceneName> picked;
    for (uint32_t seed = 0; seed < 20 && picked.size() < 5; ++seed) {
        SCOPED_TRACE(seed);
        TearDown();
        SetUp();
        engine::Random::Set(std::make_shared<engine::SeededRandom>(seed));
        SpinOver(LoadRouletteEntries("minigames/roulette.json", table));
        StepSeconds(6.2);
        ASSERT_TRUE(roulette);
        picked.insert(roulette->ChosenScene());
        for (auto& [value, name] : table)
            if (value == roulette->ChosenScene()) EXPECT_TRUE(Has(name));
    }
    EXPECT_EQ(picked.size(), 5u);
}

TEST_F(RouletteTest, ScreenshotOfTheSpin) {
    engine::Random::Set(std::make_shared<engine::SeededRandom>(3));
    SpinOver(FiveGames());
    // Mid-spin: the panel has finished growing in and the rows are still moving.
    StepSeconds(2.5);
    testsupport::Picture shot = Shot(testsupport::OutputPath("penalty_roulette.png"));
    ASSERT_TRUE(shot);
    // The panel over the dark blue screen, five names on it, one of them lit in blue.
    EXPECT_GT(shot.Share({0, 0, 540, 170}, testsupport::Rgb(0x0F3F8C)), 0.95);
    EXPECT_GT(shot.Share({45, 280, 450, 40}, testsupport::Rgb(0x2C3E55)), 0.95);
    int lit = 0, names = 0;
    // The five rows have their centres at 360, 435, 510, 585 and 660. For each one a wide band
    // shows whether it is lit, and a narrower box in the middle looks for white lettering.
    for (int y = 360; y <= 660; y += 75) {
        if (shot.Share({70, y - 20, 400, 40}, testsupport::Rgb(0x1E6FE8)) > 0.5) ++lit;
        if (shot.Share({200, y - 15, 140, 30}, testsupport::Rgb(0xFFFFFF), 24) > 0.05) ++names;
    }
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(names, 5);
}

}  // namespace

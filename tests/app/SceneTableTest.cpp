/*
 * Checks the table that ties SceneName values to scene names: no gaps or duplicates, the exact
 * names the match relies on, and a registered scene behind each table entry and each scene known
 * by name alone.
 */
#include <map>
#include <set>

#include "app/GameScenes.h"
#include "tests/support/EngineFixture.h"

using Keldrun::SceneName;

// Every value the game loads, unloads or converts must have exactly one entry.
TEST(SceneTableTest, EveryValueHasExactlyOneEntryAndNamesAreUnique) {
    std::map<SceneName, int> perValue;
    std::set<std::string> names;
    for (auto& [value, name] : GameSceneTable()) {
        ++perValue[value];
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_FALSE(name.empty());
    }
    for (int v = 0; v <= 47; ++v) {
        // The index operator on the map creates a zero entry for a missing value. That makes a gap
        // fail as 0 and a duplicate as 2, but it would also create None and spoil the count check
        // after the loop.
        if (v == int(SceneName::None)) continue;
        EXPECT_EQ(perValue[SceneName(v)], 1) << "value " << v;
    }
    EXPECT_EQ(perValue.count(SceneName::None), 0u);
}

TEST(SceneTableTest, TheMatchScenesCarryTheirNames) {
    std::map<SceneName, std::string> t(GameSceneTable().begin(), GameSceneTable().end());
    EXPECT_EQ(t[SceneName::SinglePlayer], "S_Gameplay - Vorna ou Quelta");
    EXPECT_EQ(t[SceneName::SingleTorta], "S_Gameplay - Torta na Cara");
    EXPECT_EQ(t[SceneName::SinglePisos], "S_Minigame_PisoFalso");
    EXPECT_EQ(t[SceneName::SingleBolhas], "S_Minigame - Bolhas");
    EXPECT_EQ(t[SceneName::EndGame], "End Game");
    EXPECT_EQ(int(SceneName::EndGameRageQuit), 44);
}

class SceneRegistrationTest : public testsupport::EngineTest {};

TEST_F(SceneRegistrationTest, EveryTableSceneAndNamedSceneIsRegistered) {
    RegisterGameScenes();
    for (auto& [value, name] : GameSceneTable()) EXPECT_TRUE(engine::SceneManager::IsRegistered(name)) << name;
    for (auto& name : NamedOnlyScenes()) EXPECT_TRUE(engine::SceneManager::IsRegistered(name)) << name;
}

#include <algorithm>
#include <vector>

#include "foundation/scenes/FadeManager.h"
#include "foundation/scenes/RaycastCanvasManager.h"
#include "tests/support/EngineFixture.h"

using namespace Keldrun;
using engine::LoadSceneMode;

class FadeManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Register("RaycastCanvas", [](engine::Scene&) { RaycastCanvasManager::BuildScene(); });
        Register("Main Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
        Register("Lobby", [](engine::Scene&) { engine::GameObject::Create("LobbyRoot"); });
        RaycastCanvasManager::Create();
        // Lobby and Splash both map to "Lobby", which makes the lookup from name back to enum
        // ambiguous on purpose. Store is left out so that a missing key can be tested.
        fm = FadeManager::Create({{SceneName::MainMenu, "Main Menu"}, {SceneName::Lobby, "Lobby"}, {SceneName::Splash, "Lobby"}});
        StepSeconds(0.6);  // the start fade-in
    }
    FadeManager* fm = nullptr;
};

TEST_F(FadeManagerTest, LoadTimelineCoversHoldsTheBarAndFadesIn) {
    bool completed = false;
    // Starts as true, so the check below passes only if the callback ran and found the scene not
    // yet loaded.
    bool loadedAtComplete = true;
    ASSERT_TRUE(FadeManager::LoadScene(SceneName::MainMenu, LoadSceneMode::Single, [&] {
        completed = true;
        loadedAtComplete = engine::SceneManager::IsLoaded("Main Menu");
    }));
    int maxPercentBeforeDone = 0;
    double coveredAt = -1, loadedAt = -1;
    bool blockedDuringFades = true;
    std::string barAtLoad;
    double t0 = engine::Time::UnscaledTime();
    // Samples the state after each step, because the order of events matters here: the screen is
    // covered, the scene arrives, the fade clears. The -1 marks keep the first time of each event
    // and ignore later steps.
    for (int i = 0; i < 200; ++i) {
        Step();
        double t = engine::Time::UnscaledTime() - t0;
        bool loaded = engine::SceneManager::IsLoaded("Main Menu");
        if (coveredAt < 0 && fm->fadeBackground->alpha >= 1) coveredAt = t;
        if (!loaded) {
            // stoi reads the leading digits and stops at the percent sign, so "89%" gives 89.
            std::string p = fm->loadingPercentage->GetText();
            maxPercentBeforeDone = std::max(maxPercentBeforeDone, std::stoi(p));
        } else if (loadedAt < 0) {
            loadedAt = t;
            // Read in the first step that sees the scene loaded, so the bar must already be full
            // by then, although it stayed at 89 or less in the steps before.
            barAtLoad = fm->loadingPercentage->GetText();
        }
        if (fm->IsFading() && !RaycastCanvasManager::Instance()->isSceneOpen) blockedDuringFades = false;
    }
    EXPECT_TRUE(completed);
    EXPECT_FALSE(loadedAtComplete);  // runs at activation, before the scene is in
    // The small tolerance absorbs rounding from adding up step times.
    EXPECT_GE(coveredAt, 0.5 - 1e-6);
    EXPECT_GE(loadedAt, coveredAt);
    EXPECT_LE(maxPercentBeforeDone, 89);
    EXPECT_EQ(barAtLoad, "100%");
    EXPECT_TRUE(blockedDuringFades);
    EXPECT_FLOAT_EQ(fm->fadeBackground->alpha, 0);
    EXPECT_FALSE(fm->fadeBackground->blocksRaycasts);
    EXPECT_FALSE(engine::SceneManager::IsLoaded("RaycastCanvas"));
}

TEST_F(FadeManagerTest, FadeEndsWhileTimeScaleIsZero) {
    // With scaled time stopped, the load and both fades can finish only if they run on unscaled
    // time.
    engine::Time::SetTimeScale(0);
    FadeManager::LoadScene(SceneName::Lobby, LoadSceneMode::Additive);
    StepSeconds(2);
    EXPECT_TRUE(engine::SceneManager::IsLoaded("Lobby"));
    EXPECT_FLOAT_EQ(fm->fadeBackground->alpha, 0);
}

TEST_F(FadeManagerTest, SingleLoadRestoresTimeScale) {
    // The load is Single by default here, and it sets the time scale back to 1, so a pause does
    // not carry over into the new scene.
    engine::Time::SetTimeScale(0);
    FadeManager::LoadScene(SceneName::Lobby);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(FadeManagerTest, NameConversionAndMissingEntries) {
    EXPECT_EQ(FadeManager::GetSceneNameByEnum(SceneName::Lobby), "Lobby");
    EXPECT_EQ(FadeManager::GetEnumBySceneName("Lobby"), SceneName::Lobby);  // first in table order
    // An unknown name falls back to Splash and logs an error, so a caller can't tell that result
    // from a real Splash by the value alone.
    EXPECT_EQ(FadeManager::GetEnumBySceneName("Nope"), SceneName::Splash);
    EXPECT_TRUE(log.Contains("ERROR FadeManager/GetKeyFromValue"));
    // A key without a table entry is refused before a fade starts, so the screen is still clear a
    // second later.
    EXPECT_FALSE(FadeManager::LoadScene(SceneName::Store));
    EXPECT_TRUE(log.Contains("ERROR FadeManager/GetValueFromKey"));
    StepSeconds(1);
    EXPECT_FALSE(fm->IsFading());
    EXPECT_FLOAT_EQ(fm->fadeBackground->alpha, 0);
}

TEST_F(FadeManagerTest, UnloadWithoutFadeNeverCompletesWithFadeDoes) {
    LoadNow("Lobby", LoadSceneMode::Additive);
    int done = 0;
    // Without a fade the scene is unloaded but the completion handler is dropped. Code that must
    // run after an unload has to ask for the fade, as the second half shows.
    FadeManager::UnloadScene(SceneName::Lobby, false, [&] { ++done; });
    StepSeconds(2);
    EXPECT_FALSE(engine::SceneManager::IsLoaded("Lobby"));
    EXPECT_EQ(done, 0);
    LoadNow("Lobby", LoadSceneMode::Additive);
    FadeManager::UnloadScene(SceneName::Lobby, true, [&] { ++done; });
    StepSeconds(2);
    EXPECT_FALSE(engine::SceneManager::IsLoaded("Lobby"));
    EXPECT_EQ(done, 1);
}

class RaycastCanvasTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Register("RaycastCanvas", [](engine::Scene&) { RaycastCanvasManager::BuildScene(); });
        RaycastCanvasManager::Create();
    }
    int Copies() {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise, so a layer loaded twice would give 2.
        for (auto* s : engine::SceneManager::GetLoadedScenes()) n += s->Name() == "RaycastCanvas";
        return n;
    }
};

TEST_F(RaycastCanvasTest, OpenTwiceLoadsOnceAndBothCompletionsRun) {
    int done = 0;
    RaycastCanvasManager::OpenRaycastCanvas([&] { ++done; });
    // This second request comes while the first load is pending. It must not start another load,
    // yet its handler still has to run.
    RaycastCanvasManager::OpenRaycastCanvas([&] { ++done; });
    Step(5);
    EXPECT_EQ(Copies(), 1);
    EXPECT_EQ(done, 2);
    // With the layer already in, the handler runs inside the call; there is no step before the
    // check.
    RaycastCanvasManager::OpenRaycastCanvas([&] { ++done; });
    EXPECT_EQ(done, 3);
}

TEST_F(RaycastCanvasTest, CloseAlwaysCompletesAndACloseDuringTheLoadTakesTheLayerDown) {
    int closed = 0;
    // Nothing is open yet, so there is nothing to wait for and the handler runs at once.
    RaycastCanvasManager::CloseRaycastCanvas([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    RaycastCanvasManager::OpenRaycastCanvas();
    // One step leaves the open request in progress, so the close has to take effect on a layer
    // that is still loading.
    Step();
    RaycastCanvasManager::CloseRaycastCanvas();
    Step(6);
    EXPECT_EQ(Copies(), 0);
    EXPECT_FALSE(RaycastCanvasManager::IsBlocking());
}

TEST_F(RaycastCanvasTest, SingleLoadClearsTheFlag) {
    Register("Other", [](engine::Scene&) {});
    RaycastCanvasManager::OpenRaycastCanvas();
    Step(5);
    // A Single load removes the layer without going through CloseRaycastCanvas, so the flag must
    // be cleared another way. The second open then has to load a fresh copy.
    LoadNow("Other");
    EXPECT_FALSE(RaycastCanvasManager::Instance()->isSceneOpen);
    RaycastCanvasManager::OpenRaycastCanvas();
    Step(5);
    EXPECT_EQ(Copies(), 1);
}

/*
 * Checks how scenes load, activate and unload, and which objects and events go with them. The
 * fixture registers scenes A, B and C, each building one object named after it that carries a
 * destruction counter. Tests then load them at once with LoadNow or hold the asynchronous
 * operation and step frames until it is done. A single load replaces what is there, an additive
 * one leaves the active scene alone, and an unload needs a step to finish.
 */
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
class Marker : public Component {
public:
    void OnDestroy() override { ++destroyed; }
    // Shared by all instances and kept between tests in one process, so SetUp has to put it back
    // to zero.
    static inline int destroyed = 0;
};
}  // namespace

class SceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Marker::destroyed = 0;
        // The builder runs later than this loop, so it copies the pointer n; the names are string
        // literals and outlive it.
        for (const char* n : {"A", "B", "C"})
            Register(n, [n](Scene&) { GameObject::Create(std::string("obj") + n)->AddComponent<Marker>(); });
    }
};

TEST_F(SceneTest, LoadTimelineHoldsAtNinetyPercentUntilActivationAllowed) {
    auto op = SceneManager::LoadSceneAsync("A");
    op->SetAllowSceneActivation(false);
    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    EXPECT_FALSE(op->IsDone());  // a load takes at least one frame
    Step(10);
    // With activation withheld the load stays at 0.9 however many frames pass, and the scene does
    // not count as loaded. One step after permission is given finishes it and calls the completion
    // handler.
    EXPECT_NEAR(op->Progress(), 0.9f, 1e-6);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(SceneManager::IsLoaded("A"));
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->Progress(), 1.f);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "A");
}

TEST_F(SceneTest, SingleLoadDestroysAllButPersistentObjects) {
    LoadNow("A");
    auto* keep = GameObject::Create("Keep");
    DontDestroyOnLoad(keep);
    LoadNow("B", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "A");  // additive does not take over
    LoadNow("C");
    // Two are the objects of A and B. Keep carries no counter, so its survival is checked by
    // finding the very same pointer.
    EXPECT_EQ(Marker::destroyed, 2);
    EXPECT_FALSE(SceneManager::IsLoaded("A"));
    EXPECT_FALSE(SceneManager::IsLoaded("B"));
    EXPECT_EQ(GameObject::Find("Keep"), keep);
    EXPECT_EQ(GameObject::Find("objA"), nullptr);
    EXPECT_NE(GameObject::Find("objC"), nullptr);
}

TEST_F(SceneTest, UnloadRulesAndActiveSceneAfterUnload) {
    LoadNow("A");
    LoadNow("B", LoadSceneMode::Additive);
    LoadNow("C", LoadSceneMode::Additive);
    std::vector<std::string> changes;
    // Added after the three loads, so the list holds just the changes made below. A null next
    // scene would be recorded as a dash.
    SceneManager::ActiveSceneChanged().Add([&](Scene*, Scene* next) { changes.push_back(next ? next->Name() : "-"); });
    SceneManager::SetActiveScene(SceneManager::GetSceneByName("C"));
    SceneManager::SetActiveScene(SceneManager::GetSceneByName("C"));  // no real change, no event
    auto op = SceneManager::UnloadSceneAsync("C");
    ASSERT_NE(op, nullptr);
    // A null result means that no unload was started, so a caller has to check it before using the
    // operation.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("C"), nullptr);  // already unloading
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Nope"), nullptr);
    Step();
    EXPECT_TRUE(op->IsDone());
    // The first loaded scene that remains becomes active.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "A");
    EXPECT_EQ(changes, (std::vector<std::string>{"C", "A"}));
}

TEST_F(SceneTest, SeveralCopiesOfOneSceneUnloadOneAtATime) {
    LoadNow("A");
    LoadNow("B", LoadSceneMode::Additive);
    LoadNow("B", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::GetLoadedScenes().size(), 3u);
    SceneManager::UnloadSceneAsync("B");
    // Unloading by name takes one copy: A, B, B becomes A, B, and the name still counts as loaded.
    Step();
    EXPECT_TRUE(SceneManager::IsLoaded("B"));
    EXPECT_EQ(SceneManager::GetLoadedScenes().size(), 2u);
}

TEST_F(SceneTest, UnknownSceneFailsAtOnceWithLog) {
    auto op = SceneManager::LoadSceneAsync("Nope");
    // A failed load still returns an operation, already done without a step, so IsDone alone does
    // not mean success.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_TRUE(log.Contains("Nope"));
}

TEST_F(SceneTest, LoadedAndUnloadedEventsAndNewObjectsGoToActiveScene) {
    std::vector<std::string> loaded, unloaded;
    SceneManager::SceneLoaded().Add([&](Scene* s, LoadSceneMode) { loaded.push_back(s->Name()); });
    SceneManager::SceneUnloaded().Add([&](const std::string& n) { unloaded.push_back(n); });
    LoadNow("A");
    LoadNow("B", LoadSceneMode::Additive);
    auto* go = GameObject::Create("Loose");
    // B was loaded last but additively, so A is still the active scene and receives the new
    // object.
    EXPECT_EQ(go->GetScene()->Name(), "A");
    SceneManager::UnloadSceneAsync("B");
    Step();
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(unloaded, (std::vector<std::string>{"B"}));
}

/*
 * Checks what showing a dialog by scene name does when the scene is absent, already loaded or
 * still on its way. A test starts with the single scene "Base", calls Show and steps the engine so
 * that the load can finish. The dialog scenes create a controller that logs the records given to
 * it, so that log tells what was delivered and in which order, and the number of controllers tells
 * how many copies of a scene exist.
 */
#include <string>
#include <vector>

#include "foundation/framework/BaseController.h"
#include "tests/support/EngineFixture.h"

using namespace Keldrun;
using engine::LoadSceneMode;

namespace {
struct DialogStruct {
    std::string text;
};
class DialogController : public BaseDataController<DialogStruct> {
public:
    void Initialize(DialogStruct data) override { received.push_back(data.text); }
    std::vector<std::string> received;
};
}  // namespace

class BaseControllerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* n : {"DialogA", "DialogB"})
            Register(n, [](engine::Scene&) { engine::GameObject::Create("Ctl")->AddComponent<DialogController>(); });
        Register("Base", [](engine::Scene&) {});
        LoadNow("Base");
    }
    DialogController* In(const std::string& scene) {
        return engine::FindObjectOfType<DialogController>(false, engine::SceneManager::GetSceneByName(scene));
    }
};

TEST_F(BaseControllerTest, EmptyNameLoadsNothing) {
    EXPECT_FALSE(BaseController::Show(""));
    BaseController::Hide("");
    Step(3);
    // The one remaining scene is "Base" from SetUp.
    EXPECT_EQ(engine::SceneManager::GetLoadedScenes().size(), 1u);
}

TEST_F(BaseControllerTest, ShowOfLoadedAdditiveSceneReinitialisesIt) {
    BaseDataController<DialogStruct>::Show({"one"}, "DialogA", LoadSceneMode::Additive);
    Step(5);
    ASSERT_NE(In("DialogA"), nullptr);
    EXPECT_EQ(In("DialogA")->received, (std::vector<std::string>{"one"}));
    BaseDataController<DialogStruct>::Show({"two"}, "DialogA", LoadSceneMode::Additive);
    // No Step comes before this check: a loaded scene must get its new record inside Show itself,
    // not a frame later.
    EXPECT_EQ(In("DialogA")->received, (std::vector<std::string>{"one", "two"}));
    Step(5);
    EXPECT_EQ(engine::FindObjectsOfType<DialogController>().size(), 1u);
}

TEST_F(BaseControllerTest, IgnoringDuplicatesLoadsASecondCopy) {
    BaseController::Show("DialogA", LoadSceneMode::Additive);
    Step(5);
    BaseController::Show("DialogA", LoadSceneMode::Additive, true);
    Step(5);
    EXPECT_EQ(engine::FindObjectsOfType<DialogController>().size(), 2u);
}

TEST_F(BaseControllerTest, TwoShowsBeforeTheSceneStartsLoadOneCopyWithTheLatestRecord) {
    BaseDataController<DialogStruct>::Show({"first"}, "DialogA", LoadSceneMode::Additive);
    // Without a Step in between, the scene has not started yet. This record replaces the waiting
    // one, so "first" is never delivered.
    BaseDataController<DialogStruct>::Show({"second"}, "DialogA", LoadSceneMode::Additive);
    Step(5);
    auto all = engine::FindObjectsOfType<DialogController>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->received, (std::vector<std::string>{"second"}));
}

TEST_F(BaseControllerTest, ReshowReachesOnlyTheNamedScene) {
    BaseDataController<DialogStruct>::Show({"b"}, "DialogB", LoadSceneMode::Additive);
    Step(5);
    BaseDataController<DialogStruct>::Show({"a"}, "DialogA", LoadSceneMode::Additive);
    Step(5);
    BaseDataController<DialogStruct>::Show({"a2"}, "DialogA", LoadSceneMode::Additive);
    // DialogB is loaded too and its controller has the same type, so a search by type alone could
    // hand it "a2".
    EXPECT_EQ(In("DialogB")->received, (std::vector<std::string>{"b"}));
    EXPECT_EQ(In("DialogA")->received, (std::vector<std::string>{"a", "a2"}));
}

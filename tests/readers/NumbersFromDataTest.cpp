// Positions, sizes and points that come from data reach physics and sums checked.
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Resources.h"
#include "engine/video/VideoPlayer.h"
#include "tests/bubbles/BubbleFixture.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vec2;

class ImplausiblePlacesTest : public testsupport::PhysicsTest {};

TEST_F(ImplausiblePlacesTest, BodiesAndCollidersOutOfRangeStayOutOfTheWorldWithOneLogLine) {
    const float inf = std::numeric_limits<float>::infinity();
    const float huge = std::numeric_limits<float>::max();  // 1e39 read as a float is inf; this is the largest finite
    const struct {
        const char* what;
        Vec2 at;
        Vec2 size;
        // True puts a kinematic Rigidbody2D on the box. A bad position is then reported as the
        // body's position or velocity, and without a body as the collider's position.
        bool body;
        const char* logged;
    } cases[] = {
        {"trigger area at float max", {huge, 0}, {1, 1}, false, "The collider's position of Odd is out of range"},
        {"trigger area at -inf", {0, -inf}, {1, 1}, false, "The collider's position of Odd"},
        {"trigger area of size 1e38", {0, 0}, {1e38f, 1}, false, "The collider's size of Odd"},
        {"body at float max", {huge, 0}, {1, 1}, true, "The position or velocity of Odd"},
        {"body at NaN", {std::nanf(""), 0}, {1, 1}, true, "The position or velocity of Odd"},
        {"body of size inf", {0, 0}, {inf, 1}, true, "The collider's size of Odd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows share both the log and the name Odd, and some expect the same text, so lines left
        // from an earlier row would push the count past 1.
        log.Clear();
        auto* box = Box("Odd", c.at, c.size, true);
        if (c.body) box->gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // Sits at the origin so that the OverlapPoint below has a healthy body to find even while
        // the box is refused.
        auto* sane = Ball("Sane", {0, 0}, 0.5f, engine::RigidbodyType2D::Kinematic);
        // Runs for a stretch of time, so a complaint repeated on every step would show up as a
        // count above 1.
        StepSeconds(0.2);
        EXPECT_EQ(log.Count(c.logged), 1);
        // The world still runs for everything else, and a move back into range is accepted.
        EXPECT_TRUE(engine::Physics2D::OverlapPoint({0, 0}));
        // Some rows spoil the position and others the size, so both are put right. The count must
        // then still be 1, since neither the repair nor the steps after it may add another
        // complaint.
        box->gameObject()->SetPosition({0, 0, 0});
        box->size = {1, 1};
        StepSeconds(0.1);
        EXPECT_EQ(log.Count(c.logged), 1);
        engine::Destroy(box->gameObject());
        engine::Destroy(sane);
        Step();
    }
}

// Gives each test an asset root that holds nothing but an empty video folder, so the sidecar
// written by the test is the only one that can be found.
class VideoSidecarTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must be read before SetRoot replaces it. The root outlives the test object, so later
        // tests would inherit the temporary folder if it were not put back.
        saved = engine::Resources::Root();
        dir = testsupport::TempFolderFor("video_sidecar_assets");
        // Removes what an interrupted run may have left behind, as TearDown would not have run
        // then.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "video");
        engine::Resources::SetRoot(dir);
    }
    void TearDown() override {
        // The root goes back first, so it does not name a folder that is already deleted.
        engine::Resources::SetRoot(saved);
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    std::filesystem::path saved, dir;
};

TEST_F(VideoSidecarTest, AClipLengthThatWouldNeverEndTakesTheDefault) {
    // The last row damages two members at once: the null length gives the default, while the line
    // looked for is the one about the title.
    const struct {
        const char* sidecar;
        double length;
        const char* logged;  // nullptr: none
    } cases[] = {
        {R"({"length": 5})", 5, nullptr},
        {R"({"length": 1e300})", engine::VideoPlayer::DEFAULT_LENGTH, "video/Odd.json: member 'length' is outside"},
        {R"({"length": 0})", engine::VideoPlayer::DEFAULT_LENGTH, "member 'length' is outside"},
        {R"({"length": "5"})", engine::VideoPlayer::DEFAULT_LENGTH, "member 'length' is a text"},
        {R"({"length": null, "title": 3})", engine::VideoPlayer::DEFAULT_LENGTH, "member 'title' is a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sidecar);
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Prepare runs. Opening it again in the next row truncates the old text.
        std::ofstream(dir / "video/Odd.json") << c.sidecar;
        log.Clear();
        auto* v = engine::GameObject::Create("Video")->AddComponent<engine::VideoPlayer>();
        // No such clip is written; only the JSON file of the same base name exists, and the length
        // under test comes from there.
        v->clipPath = "video/Odd.mp4";
        v->Prepare();
        EXPECT_DOUBLE_EQ(v->ClipLength(), c.length);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        engine::Destroy(v->gameObject());
        Step();
    }
}

class BubblePointsTest : public bubbletest::BubbleTest {};

TEST_F(BubblePointsTest, HugeChangesHoldAtTheRoundLimitsInsteadOfWrapping) {
    LoadField();
    auto* m = Manager();
    ASSERT_TRUE(m);
    // The rows build on each other, as one manager keeps its totals throughout. The second row
    // adds the int maximum to a blue total already at POINTS_MAX, where a plain sum would
    // overflow, and the last one takes blue from the top to BLUE_MIN in one change while yellow
    // keeps its value.
    const struct {
        TeamColor color;
        int change;
        int blue, yellow;
    } steps[] = {
        {TeamColor::Azul, std::numeric_limits<int>::max(), BubbleManagerBase::POINTS_MAX, 0},
        {TeamColor::Azul, std::numeric_limits<int>::max(), BubbleManagerBase::POINTS_MAX, 0},
        {TeamColor::Amarelo, std::numeric_limits<int>::min(), BubbleManagerBase::POINTS_MAX, BubbleManagerBase::YELLOW_MIN},
        {TeamColor::Amarelo, std::numeric_limits<int>::min(), BubbleManagerBase::POINTS_MAX, BubbleManagerBase::YELLOW_MIN},
        {TeamColor::Azul, std::numeric_limits<int>::min(), BubbleManagerBase::BLUE_MIN, BubbleManagerBase::YELLOW_MIN},
    };
    for (const auto& s : steps) {
        m->AddPoints(s.color, s.change);
        EXPECT_EQ(m->PointsBlue(), s.blue);
        EXPECT_EQ(m->PointsYellow(), s.yellow);
    }
}

// The real round over a copy of the assets whose round file is damaged.
class DamagedRoundTest : public bubbletest::BubbleTest {
protected:
    void SetUp() override {
        saved = engine::Resources::Root();
        dir = testsupport::TempFolderFor("damaged_round");
        std::filesystem::remove_all(dir);
        // Copies the whole tree, so that only the file the test overwrites differs from the real
        // assets.
        std::filesystem::copy(saved, dir, std::filesystem::copy_options::recursive);
        // Comes before BubbleTest::SetUp and RegisterRound, so that anything they load is taken
        // from the copy.
        engine::Resources::SetRoot(dir);
        BubbleTest::SetUp();
        RegisterRound();
    }
    void TearDown() override {
        BubbleTest::TearDown();
        // Keeps bubble kinds loaded from the copy from reaching a later test.
        BubbleLibrary::Clear();
        engine::Resources::SetRoot(saved);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path saved, dir;
};

TEST_F(DamagedRoundTest, ABotThatIsNoObjectAndSpawnersOutOfRangeStillMakeAWholeRound) {
    // Has to be written before the scene loads. Only spawner entries 0 and 3 are usable: 1 and 2
    // hold 1e39 or -1e39, finite as doubles but past the float range, and 4 has a text for a
    // coordinate.
    std::ofstream(dir / BubblesScenes::ROUND_ASSET) << R"({
        "kinds": ["Blue", "Yellow", 7],
        "bot": 5,
        "spawnBox": [0.6, 1e39],
        "spawners": [[0, 0], [1e39, 0], [0, -1e39], [1.75, 2.4], ["x", 1]]})";
    LoadNow(BubblesScenes::SINGLE_PLAYER_SCENE);
    // The wait is bounded, so a round that does not start fails here instead of hanging, and the
    // Manager() calls below have something to work on.
    ASSERT_TRUE(StepUntil([] { return Manager() && Manager()->Started(); }, 60 * 12));
    EXPECT_TRUE(log.Contains("minigames/bubbles_round.json: member 'bot' is a number, not an object"));
    EXPECT_TRUE(log.Contains("'spawners' entry 1"));
    EXPECT_TRUE(log.Contains("'spawners' entry 2"));
    EXPECT_TRUE(log.Contains("'spawners' entry 4"));
    EXPECT_EQ(Manager()->Bubbles.size(), 2u);
    // The bot must exist although its entry is the number 5, so a wrong entry costs its settings
    // and not the bot.
    ASSERT_TRUE(Bot());
    EXPECT_TRUE(Manager()->headerGameplay.Get());
    StepSeconds(1.05);
    auto spawners = Spawners();
    // Entries 0 and 3 of the file are the two left, and each must also have spawned, not merely
    // exist.
    ASSERT_EQ(spawners.size(), 2u);
    for (auto* sp : spawners) EXPECT_EQ(sp->Spawned(), 1) << sp->gameObject()->Name();
}

}  // namespace

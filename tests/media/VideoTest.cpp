/*
 * Drives a video player frame by frame against the fixture's simulated clock and checks when it
 * becomes prepared, what its card shows and when it reaches its end. Make builds a player and
 * hooks its end event, which appends the current time to a list shared with the test body. The
 * tests then step time to just before and just after an expected end and look at that list.
 */
#include "engine/core/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/EngineFixture.h"

namespace {
using engine::VideoPlayer;

class VideoTest : public testsupport::EngineTest {
protected:
    VideoPlayer* Make(std::string clip) {
        auto* v = engine::GameObject::Create("Video")->AddComponent<VideoPlayer>();
        v->clipPath = std::move(clip);
        v->loopPointReached.Add([this](VideoPlayer*) { ends.push_back(clock->Now()); });
        return v;
    }
    std::vector<double> ends;
};

TEST_F(VideoTest, PreparedClipShowsItsCardForItsLengthThenReachesItsEnd) {
    auto* v = Make("video/Logo.mp4");
    v->Prepare();
    EXPECT_FALSE(v->IsPrepared());
    Step();
    EXPECT_TRUE(v->IsPrepared());
    EXPECT_TRUE(v->HasClip());
    EXPECT_DOUBLE_EQ(v->ClipLength(), 3.0);
    EXPECT_EQ(v->CardText(), "Vorna ou Quelta");
    EXPECT_EQ(v->CardColor(), engine::Color::FromRgb(0x1B2A6B));
    EXPECT_TRUE(v->ShowsCard());  // plays by itself once prepared
    // 2.9 s and then 0.2 s more fall on either side of the 3.0 s length, so an early end and a
    // missing one both fail.
    StepSeconds(2.9);
    EXPECT_TRUE(ends.empty());
    StepSeconds(0.2);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0], 3.0 + 1.0 / 60, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(v->IsPlaying());
    StepSeconds(5);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(VideoTest, NoClipPreparesButNeverPlays) {
    auto* v = Make("");
    v->Prepare();
    Step();
    EXPECT_TRUE(v->IsPrepared());
    EXPECT_FALSE(v->HasClip());
    EXPECT_DOUBLE_EQ(v->ClipLength(), 0);
    StepSeconds(5);
    EXPECT_FALSE(v->IsPlaying());
    EXPECT_TRUE(ends.empty());
}

TEST_F(VideoTest, ClipWithoutSidecarUsesTheDefaultsAndLoopsWhenAsked) {
    auto* v = Make("video/Intro.mp4");
    v->playOnAwake = false;
    v->isLooping = true;
    v->Play();
    Step(2);
    EXPECT_DOUBLE_EQ(v->ClipLength(), VideoPlayer::DEFAULT_LENGTH);
    EXPECT_EQ(v->CardText(), "Intro");
    // Twice the length plus 0.1 s passes two loop points and stops short of a third.
    StepSeconds(VideoPlayer::DEFAULT_LENGTH * 2 + 0.1);
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_TRUE(v->IsPlaying());
}

}  // namespace

/*
 * Plays a round banner and a result card through TransitionManager, saves a picture of each and
 * measures how much of chosen rectangles has the expected colour. The fixture registers the scenes
 * by name with their builders, so that the transitions can load them, and opens a plain Quiz scene
 * as the one being left. Each test step moves the clock to a chosen moment of the animation before
 * taking its shot, so the probes depend on the transition timings as well as on the layout.
 */
#include <filesystem>

#include "backend/avatar/AvatarManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "foundation/ui/Palette.h"
#include "match/transitions/ResultManager.h"
#include "match/transitions/RoundManager.h"
#include "match/transitions/TransitionManager.h"
#include "tests/support/UiFixture.h"
#include "tests/support/Picture.h"

// Pictures of a round banner and a result card, probed where their parts are drawn.
class TransitionScreenshotTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Register("Round", [](engine::Scene&) { BuildRoundScene(); });
        Register("Result", [](engine::Scene&) { BuildResultScene(); });
        Register("Quiz", [](engine::Scene&) {
            auto* c = engine::CreateCanvas("Quiz", 0);
            auto* bg = engine::CreateImage(c->gameObject(), "Bg", Keldrun::Palette::BACKGROUND);
            engine::RectTransform::Of(bg->gameObject())->Stretch();
            engine::CreateText(c->gameObject(), "T", "Quiz", 60);
        });
        // Empty because the banner only needs a scene of this name to load; no probe looks at it.
        Register("Next", [](engine::Scene&) {});
        TransitionManager::Create();
        LoadNow("Quiz");
    }
};

TEST_F(TransitionScreenshotTest, RoundBannerAndResultCard) {
    TransitionManager::RoundTransition("Rodada 3/4", "Jogo do caminho!", "Next", true);
    StepSeconds(2.05);  // curtain closed, texts in place
    {
        testsupport::Picture shot = Shot(testsupport::OutputPath("round_banner.png"));
        ASSERT_TRUE(shot);
        // Blue half over yellow half, each with its line of text.
        EXPECT_GT(shot.Share({0, 0, 540, 300}, testsupport::Rgb(0x1E6FE8)), 0.95);
        EXPECT_GT(shot.Share({0, 720, 540, 240}, testsupport::Rgb(0xFFC81E)), 0.95);
        // Letters cover just a part of their box, so text is asked for a much smaller share than
        // the 0.95 of a flat area.
        EXPECT_GT(shot.Share({80, 355, 380, 60}, testsupport::Rgb(0xFFFFFF)), 0.15);
        EXPECT_GT(shot.Share({60, 625, 420, 50}, testsupport::Rgb(0x1A1A1A), 24), 0.1);
    }
    // Gives the banner time to finish, since a request made while a transition is showing is
    // dropped.
    StepSeconds(3);
    LoadNow("Quiz");
    AvatarManager::BluePlayer().nickname = "Você";
    TransitionManager::ResultTransition("Venceu", "+200pts", "", TeamColor::Azul);
    StepSeconds(1.5);
    testsupport::Picture shot = Shot(testsupport::OutputPath("result_card.png"));
    ASSERT_TRUE(shot);
    // The winner's dark blue card, its title in white and the avatar's round frame.
    EXPECT_GT(shot.Share({0, 0, 540, 140}, testsupport::Rgb(0x0F3F8C)), 0.95);
    EXPECT_GT(shot.Share({165, 175, 210, 50}, testsupport::Rgb(0xFFFFFF)), 0.15);
    EXPECT_GT(shot.Share({200, 470, 140, 140}, testsupport::Rgb(0xBFD6FF)), 0.95);
    EXPECT_GT(shot.Share({138, 530, 14, 20}, testsupport::Rgb(0x1E6FE8)), 0.5);
}

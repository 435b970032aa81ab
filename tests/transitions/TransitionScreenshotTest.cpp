#include <filesystem>

#include "backend/avatar/AvatarManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "match/transitions/ResultManager.h"
#include "match/transitions/RoundManager.h"
#include "match/transitions/TransitionManager.h"
#include "tests/support/UiFixture.h"
#include "tests/support/Picture.h"

// Writes PNGs of a round banner and a result card for a reviewer to look at.
class TransitionScreenshotTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Register("Round", [](engine::Scene&) { BuildRoundScene(); });
        Register("Result", [](engine::Scene&) { BuildResultScene(); });
        Register("Quiz", [](engine::Scene&) {
            auto* c = engine::CreateCanvas("Quiz", 0);
            auto* bg = engine::CreateImage(c->gameObject(), "Bg", engine::Palette::BACKGROUND);
            engine::RectTransform::Of(bg->gameObject())->Stretch();
            engine::CreateText(c->gameObject(), "T", "Quiz", 60);
        });
        Register("Next", [](engine::Scene&) {});
        TransitionManager::Create();
        LoadNow("Quiz");
    }
};

TEST_F(TransitionScreenshotTest, RoundBannerAndResultCard) {
    TransitionManager::RoundTransition("Rodada 3/4", "Jogo do caminho!", "Next", true);
    StepSeconds(2.05);  // curtain closed, texts in place
    EXPECT_TRUE(Screenshot(testsupport::OutputPath("round_banner.png")));
    StepSeconds(3);
    LoadNow("Quiz");
    AvatarManager::BluePlayer().nickname = "Você";
    TransitionManager::ResultTransition("Venceu", "+200pts", "", TeamColor::Azul);
    StepSeconds(1.5);
    EXPECT_TRUE(Screenshot(testsupport::OutputPath("result_card.png")));
    EXPECT_TRUE(std::filesystem::exists("result_card.png"));
}

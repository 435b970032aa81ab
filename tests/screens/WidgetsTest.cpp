/*
 * Tests the gameplay header, the player labels and the character animations on objects put
 * together by hand, with no game scene loaded. The widget tests create bare texts and images,
 * assign them to the component's fields and call its update methods directly. The animation tests
 * go through Make, which builds the rig and fills anim and state, so it has to run before Current
 * or Duration.
 */
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "foundation/ui/Palette.h"
#include "backend/avatar/TemplatesEquip.h"
#include "match/avatars/CharacterAnimation.h"
#include "match/avatars/FillCharacterAnimation.h"
#include "match/screens/HeaderGameplayUI.h"
#include "match/screens/PlayerUIController.h"
#include "tests/support/EngineFixture.h"

class WidgetsTest : public testsupport::EngineTest {};

TEST_F(WidgetsTest, HeaderTimerFormatAndBar) {
    struct Case {
        float timer, max;
        const char* text;
        float fill;
    };
    auto* canvas = engine::CreateCanvas("C");
    auto* header = canvas->gameObject()->AddComponent<HeaderGameplayUI>();
    auto* label = engine::CreateText(canvas->gameObject(), "T", "");
    auto* bar = engine::CreateImage(canvas->gameObject(), "F", Keldrun::Palette::RIGHT);
    header->timerTMP = label;
    header->timerFill = bar;
    // The text is a whole number padded to two digits, and the bar is timer divided by max. 7.6 of
    // 10 shows "08" with a fill of 0.76, so the seconds are not simply cut off.
    for (const Case& c : {Case{0, 30, "00", 0}, Case{30, 30, "30", 1}, Case{7.6f, 10, "08", 0.76f}, Case{5, 30, "05", 5.f / 30}}) {
        header->UpdateTimer(c.timer, c.max);
        EXPECT_EQ(label->GetText(), c.text);
        EXPECT_NEAR(bar->fillAmount, c.fill, 1e-5);
    }
    // The timer's label now serves as the blue score. No label is set for the other side, so
    // UpdateScore has to cope with a missing one.
    header->blueScore = label;
    header->UpdateScore(250, 0);
    EXPECT_EQ(label->GetText(), "250");
}

TEST_F(WidgetsTest, PlayerLabelsTakeNamesAsTypedAndNoneMeansYellow) {
    auto* canvas = engine::CreateCanvas("C");
    auto* ui = canvas->gameObject()->AddComponent<PlayerUIController>();
    engine::Text* t[4];
    // The loop variable is a reference to the pointer, so the new texts are stored in the array
    // itself.
    for (auto*& x : t) x = engine::CreateText(canvas->gameObject(), "L", "");
    ui->bluePlayer = {t[0], t[1]};
    ui->yellowPlayer = {t[2], t[3]};
    // None is no player's colour, yet it must land in the yellow pair, t[2] and t[3]. The tags in
    // the name have to come out as typed.
    ui->UpdatePlayerUI(TeamColor::None, "<b>Bot</b>", 40);
    EXPECT_EQ(t[2]->ParsedText(), "<b>Bot</b>");
    EXPECT_EQ(t[3]->ParsedText(), "40pts.");
    ui->UpdateScore(TeamColor::Azul, 0);
    EXPECT_EQ(t[1]->ParsedText(), "0pts.");
}

class CharacterAnimationTest : public testsupport::EngineTest {
protected:
    // The name table goes on the object before CharacterAnimation, and the Step lets the
    // components start before a test plays anything. Without the table, anim has no names to look
    // ids up in.
    CharacterAnimation* Make(bool withTable) {
        auto* go = engine::GameObject::Create("Avatar");
        auto* sa = go->AddComponent<engine::SkeletonAnimation>();
        sa->skeletonDataAsset = TemplatesEquip::RIG;
        sa->animationName = "Idle";
        sa->Initialize();
        if (withTable) go->AddComponent<FillCharacterAnimation>()->SetAvatarRigNames();
        anim = go->AddComponent<CharacterAnimation>();
        state = sa->GetAnimationState();
        Step();
        return anim;
    }
    // Reads track 0 without a null check, so something must be playing there; Make starts "Idle".
    std::string Current() { return state->GetCurrent(0)->GetAnimation()->name; }
    float Duration() { return state->GetCurrent(0)->Duration(); }
    CharacterAnimation* anim = nullptr;
    engine::AnimationState* state = nullptr;
};

TEST_F(CharacterAnimationTest, TableHasTheRigNamesAndTheFixedScenes) {
    Make(true);
    EXPECT_EQ(anim->Animations().at(2), "Right");
    EXPECT_EQ(anim->Animations().at(6), "Cena_Torta_PERDE");
    EXPECT_EQ(anim->Animations().at(7), "Cena_Torta_VENCE");
    EXPECT_EQ(anim->Animations().at(10), "Pisos_errou");
}

// The one-shot runs for 2.5 times its length and must still report once. The loop gets three
// lengths plus 0.05 seconds, enough to pass the third end but not to reach a fourth.
TEST_F(CharacterAnimationTest, CompletionRunsOnceForAOneShotAndEveryCycleForALoop) {
    Make(true);
    int once = 0;
    anim->PlayAnimation(2, false, [&] { ++once; });
    const float d = Duration();
    StepSeconds(d * 2.5);
    EXPECT_EQ(once, 1);
    int cycles = 0;
    anim->PlayAnimation(2, true, [&] { ++cycles; });
    StepSeconds(d * 3 + 0.05);
    EXPECT_EQ(cycles, 3);
}

TEST_F(CharacterAnimationTest, ChainPlaysEachOnceAndLoopsTheLast) {
    Make(true);
    anim->PlayAnimation(std::vector<int>{9, 0});
    EXPECT_EQ(Current(), "Pisos_Acertou");
    EXPECT_FALSE(state->GetCurrent(0)->Loop());
    // Duration is that of the animation playing now, so this steps just past the end of the first
    // one and into the second.
    StepSeconds(Duration() + 0.05);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_TRUE(state->GetCurrent(0)->Loop());
}

// Nothing can be played without the table, but the callback of the chain must still run, or a
// caller waiting for it would hang. "Idle" goes on undisturbed.
TEST_F(CharacterAnimationTest, MissingIdOrMissingTableWarnsAndPlaysNothing) {
    Make(false);
    EXPECT_TRUE(log.Contains("Need at least on IFillSkeletonAnimation on this Avatar"));
    bool done = false;
    anim->PlayAnimation(std::vector<int>{2, 0}, [&] { done = true; });
    EXPECT_EQ(Current(), "Idle");
    EXPECT_TRUE(done);
    anim->PlayAnimation(4, false);
    EXPECT_TRUE(log.Contains("There is no 4 on {}"));
    EXPECT_EQ(Current(), "Idle");
}


/*
 * Plays whole questions on the match screen by tapping real buttons, and checks what the player
 * sees next to the match state behind it. The pass round hands the turn between blue (Azul) and
 * yellow (Amarelo) until a side answers, pays or runs out of time; the pie round starts with a
 * buzzer and ends with a pie panel. The fixture's source supplies the questions, and its recorder,
 * feedback and services keep what the screen reported. Waits are simulated seconds placed just
 * after a timer or animation ends, so a changed duration in the screen code can break checks here.
 */
#include <filesystem>

#include "engine/ui/Animator.h"
#include "match/avatars/MatchSides.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/Picture.h"

using namespace screentest;

namespace {
// Gives an empty name when the side has no skeleton or no skin set, so a comparison fails with a
// readable message instead of reading through a null pointer.
std::string SkinOf(TeamColor c) {
    auto* sa = MatchSides::Skeleton(c);
    return sa && sa->GetSkeleton()->GetSkin() ? sa->GetSkeleton()->GetSkin()->Name() : "";
}
}  // namespace

// --- the pass round ---------------------------------------------------------------------

TEST_F(QuizScreenTest, QuestionIsShownAsTypedWithItsOptionsAndThePassButton) {
    // The tags must appear as plain characters: question text comes from data and is not to be
    // treated as markup. The last value is the number of the right option.
    source->next = {"<b>Quanto</b> é 1 + 1?", "<i>1</i>", "2", "3", 2};
    Start(GameMode::VornaOuQuelta);
    EXPECT_EQ(Shown(ui->txtTitle.Get()), "<b>Quanto</b> é 1 + 1?");
    EXPECT_EQ(Shown(Option(0)->txtAnswer.Get()), "<i>1</i>");
    // Option() counts from 0 while answer IDs count from 1, so Option(1) carries ID 2.
    EXPECT_EQ(Option(1)->AnswerID(), 2);
    EXPECT_EQ(PassLabel(), "Vorna");
    EXPECT_TRUE(Active(ui->skipQuestion->gameObject()));
    EXPECT_FALSE(Active(ui->warning.Get()));
    EXPECT_TRUE(Option(0)->btnQuestion->IsInteractable());
    EXPECT_EQ(ScoreLabel(TeamColor::Azul), "200pts.");
    EXPECT_EQ(ScoreLabel(TeamColor::Amarelo), "200pts.");
    EXPECT_NE(std::find(feedback->sounds.begin(), feedback->sounds.end(), "Bruvo_Perguntas"), feedback->sounds.end());
}

TEST_F(QuizScreenTest, PassButtonChainHandsOnAndBackThenPays) {
    Start(GameMode::VornaOuQuelta);
    auto* pass = ui->skipQuestion->gameObject();
    // Taken while the button is still visible, because the later tap needs the place and not the
    // object.
    const engine::Vec2 passAt = CentreOf(pass);
    Tap(pass);  // Vorna: the question goes to yellow
    EXPECT_EQ(recorder->log.back(), "Result Vorna");
    EXPECT_EQ(SinglePlayerManager::GetCurrentTeam(), TeamColor::Amarelo);
    EXPECT_FALSE(Active(pass));
    EXPECT_TRUE(Active(ui->warning.Get()));
    EXPECT_FLOAT_EQ(Option(0)->buttonCanvasGroup->alpha, 0.5f);
    EXPECT_FALSE(Option(0)->btnQuestion->IsInteractable());
    EXPECT_TRUE(Active(ui->_characterAvatarInGames[0].fade->gameObject()));
    EXPECT_FALSE(Active(ui->_characterAvatarInGames[1].fade->gameObject()));

    // A tap where the hidden button was publishes nothing.
    const int skips = SkipsPublished();
    TapAt(passAt);
    EXPECT_EQ(SkipsPublished(), skips);

    // Yellow's move is published on the bus, since the local pass button is hidden during the
    // other side's turn. It is the second pass, so blue's button now reads "Paga" and the question
    // can't be handed on again.
    PublishBus(QuestionEvents::SkipQuestionClicked{});  // yellow hands it back
    EXPECT_EQ(SinglePlayerManager::GetState(), GameState::Paga);
    EXPECT_TRUE(Active(pass));
    EXPECT_EQ(PassLabel(), "Paga");
    Tap(pass);  // blue pays
    EXPECT_EQ(recorder->log.back(), "Pay");
    ASSERT_FALSE(services->loadedScenes.empty());
    EXPECT_EQ(services->loadedScenes.back(), "Roleta");
    EXPECT_FALSE(Active(ui->questionsPanel.Get()));
    // A paying side can no longer answer, even through the options' buttons.
    EXPECT_EQ(Option(0)->btnQuestion->onClick.ListenerCount(), 0u);
}

TEST_F(QuizScreenTest, TheBotHandingOnStartsTheLocalTurnInQuelta) {
    // Yellow opens the round, so the first pass belongs to the bot and blue enters the chain one
    // step later: its button says "Quelta", and handing back leaves yellow in the Paga state.
    Start(GameMode::VornaOuQuelta, TeamColor::Amarelo);
    EXPECT_FALSE(Active(ui->skipQuestion->gameObject()));
    PublishBus(QuestionEvents::SkipQuestionClicked{});  // the bot hands on
    EXPECT_EQ(PassLabel(), "Quelta");
    Tap(ui->skipQuestion->gameObject());  // hands back
    EXPECT_EQ(recorder->log.back(), "Result Quelta");
    EXPECT_EQ(SinglePlayerManager::GetCurrentTeam(), TeamColor::Amarelo);
    EXPECT_EQ(SinglePlayerManager::GetState(), GameState::Paga);
}

struct OutcomeCase {
    const char* name;
    int tap;                // option tapped (1-3), 0 = let the time run out
    int correctId;          // the question's right option
    const char* title;
    const char* score;
    const char* blueLabel;  // after the outcome
    TeamColor next;         // side of the next question
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class PassOutcomeTest : public QuizScreenTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Each case starts from 200 points: a right answer adds 50 and keeps the turn with blue, while a
// wrong one or a time-out empties blue's score and gives yellow the next question.
TEST_P(PassOutcomeTest, BannerTextsOptionColoursLabelsAndNextSide) {
    const OutcomeCase c = GetParam();
    source->next = {"Pergunta", "A", "B", "C", c.correctId};
    Start(GameMode::VornaOuQuelta);
    // tap counts from 1, hence the minus one; 0 takes the other branch and lets the question time
    // run out.
    if (c.tap) Tap(Option(c.tap - 1)->gameObject());
    else StepSeconds(32.05);
    auto* banner = Banner();
    EXPECT_TRUE(Active(banner->bg->gameObject()));
    EXPECT_EQ(Shown(banner->titleTMP.Get()), c.title);
    EXPECT_EQ(Shown(banner->scoreTMP.Get()), c.score);
    EXPECT_EQ(ScoreLabel(TeamColor::Azul), c.blueLabel);
    EXPECT_FALSE(Option(0)->btnQuestion->IsInteractable());
    // Works out the expected colour per option. For "wrong" (tap 1, right 3), option 1 gets
    // wrongColor, option 3 correctColor and option 2 stays white. For "right" (tap 2, right 2)
    // just option 2 is coloured. After a time-out all three stay white, so the right answer is not
    // given away.
    for (int i = 1; i <= 3; ++i) {
        engine::Color expected = engine::Color::White();
        if (c.tap && i == c.tap) expected = c.tap == c.correctId ? banner->correctColor : banner->wrongColor;
        else if (c.tap && i == c.correctId) expected = banner->correctColor;
        EXPECT_EQ(Option(i - 1)->image->color, expected) << c.name << " option " << i;
    }
    StepSeconds(1.3);  // the time-out banner closes itself
    EXPECT_EQ(feedback->Finished(), 1);
    // The next question reuses the same option buttons, so the colours of the last outcome must be
    // reset and the banner hidden.
    NextQuestion();
    EXPECT_EQ(SinglePlayerManager::GetCurrentTeam(), c.next);
    EXPECT_FALSE(Active(banner->bg->gameObject()));
    EXPECT_EQ(Option(0)->image->color, engine::Color::White());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, PassOutcomeTest,
    ::testing::Values(OutcomeCase{"right", 2, 2, "Certa resposta!", "+50pts.", "250pts.", TeamColor::Azul},
                      OutcomeCase{"wrong", 1, 3, "Resposta errada!", "Perde tudo!", "0pts.", TeamColor::Amarelo},
                      OutcomeCase{"timeUp", 0, 1, "Tempo esgotado", "Perde tudo!", "0pts.", TeamColor::Amarelo},
                      // A right option outside 1-3 from the service: nothing painted green.
                      OutcomeCase{"badRightId", 1, 7, "Resposta errada!", "Perde tudo!", "0pts.", TeamColor::Amarelo}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizScreenTest, AnswerPlaysTheAvatarsRightThenIdle) {
    Start(GameMode::VornaOuQuelta);
    Tap(Option(1)->gameObject());
    auto* state = MatchSides::Skeleton(TeamColor::Azul)->GetAnimationState();
    EXPECT_EQ(state->GetCurrent(0)->GetAnimation()->name, "Right");
    // The wait comes from the running animation's own length, so it holds if that clip is
    // re-timed. The extra 0.1 lets the looping idle take over.
    StepSeconds(state->GetCurrent(0)->Duration() + 0.1);
    EXPECT_EQ(state->GetCurrent(0)->GetAnimation()->name, "Idle");
    EXPECT_TRUE(state->GetCurrent(0)->Loop());
}

// --- the pie round ----------------------------------------------------------------------

TEST_F(QuizScreenTest, BuzzerStopsTheTypingAndBringsTheOptionsHalfASecondLater) {
    source->next = {"Qual é o maior felino das Américas?", "Puma", "Onça-pintada", "Jaguatirica", 2};
    Start(GameMode::TortaNaCara);
    auto* title = ui->txtTitle.Get();
    auto* buzzer = ui->btnResponder->gameObject();
    EXPECT_TRUE(Active(buzzer));
    EXPECT_EQ(title->maxVisibleCharacters, 0);
    StepSeconds(2);
    Tap(buzzer);
    // Remembers how far the typing got. The two checks after it make sure it stopped part way;
    // with a finished title, the later equality would prove nothing.
    const int typed = title->maxVisibleCharacters;
    EXPECT_GT(typed, 5);
    EXPECT_LT(typed, title->CharacterCount());
    EXPECT_FALSE(ui->btnResponder->interactable);
    EXPECT_FALSE(Option(0)->btnQuestion->IsInteractable());
    // The bot's press a moment after ours is ignored.
    ui->OnAnswerClicked(TeamColor::Amarelo);
    StepSeconds(0.55);
    EXPECT_EQ(title->maxVisibleCharacters, typed);
    EXPECT_FALSE(Active(buzzer));
    // A single recorded turn shows that the second press neither took the turn from blue nor
    // started another one.
    EXPECT_EQ(recorder->turns.size(), 1u);
    EXPECT_EQ(SinglePlayerManager::GetCurrentTeam(), TeamColor::Azul);
    EXPECT_TRUE(Option(1)->btnQuestion->IsInteractable());
    EXPECT_FLOAT_EQ(Option(1)->buttonCanvasGroup->alpha, 1);
    auto* anim = ui->questionsPanel->GetComponent<engine::Animator>();
    // Both states are accepted because the show animation may or may not have ended by now.
    EXPECT_TRUE(anim->IsInState("Show") || anim->IsInState("Shown"));
}

TEST_F(QuizScreenTest, RightAnswerThrowsThePieAndThePanelMovesTheRoundOn) {
    Start(GameMode::TortaNaCara);
    Tap(ui->btnResponder->gameObject());
    StepSeconds(0.6);
    Tap(Option(1)->gameObject());  // right
    auto* panel = PiePanel();
    // The panel and the point appear in the same tap, with no step between; the waits below cover
    // the animations alone. They add up: the throw is checked at 1.05 seconds after the tap, the
    // splash at 3.05 and the end at 4.05.
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_EQ(Shown(Banner()->scoreTMP.Get()), "+1pts.");
    EXPECT_EQ(ScoreLabel(TeamColor::Azul), "1pts.");
    EXPECT_TRUE(Active(panel->correct.Get()));
    // Blue throws (upper half, pie in hand), yellow is hit (lower half, cream on the face).
    EXPECT_EQ(SkinOf(TeamColor::Azul), "final");
    EXPECT_NE(MatchSides::Skeleton(TeamColor::Azul)->GetSkeleton()->GetSkin()->GetAttachment(
                  MatchSides::Skeleton(TeamColor::Azul)->GetSkeleton()->Data().FindSlot("Torta"), "torta"),
              nullptr);
    StepSeconds(1.05);
    EXPECT_EQ(MatchSides::Skeleton(TeamColor::Azul)->GetAnimationState()->GetCurrent(0)->GetAnimation()->name, "Cena_Torta_VENCE");
    EXPECT_EQ(MatchSides::Skeleton(TeamColor::Amarelo)->GetAnimationState()->GetCurrent(0)->GetAnimation()->name,
              "Cena_Torta_PERDE");
    // Each half of the panel has a holder for both sides, and just the one in that half's role may
    // show. Blue threw, so the upper half shows blue and hides yellow.
    EXPECT_TRUE(Active(panel->upHolder.GetHolder(TeamColor::Azul)->avatar->gameObject()));
    EXPECT_FALSE(Active(panel->upHolder.GetHolder(TeamColor::Amarelo)->avatar->gameObject()));
    EXPECT_EQ(feedback->Finished(), 0);  // the banner does not end a pie question
    StepSeconds(2.0);                   // splash: the question panel goes
    EXPECT_FALSE(Active(ui->questionsPanel.Get()));
    EXPECT_NE(std::find(feedback->sounds.begin(), feedback->sounds.end(), "Torta_Splash"), feedback->sounds.end());
    StepSeconds(1.0);  // the hide animation ends: skins back (the dressed bodies), next question asked for
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_EQ(SkinOf(TeamColor::Azul), "Avatar_Masculino");
    EXPECT_EQ(SkinOf(TeamColor::Amarelo), "Avatar_Masculino");
    EXPECT_EQ(feedback->Finished(), 1);
    EXPECT_EQ(feedback->feedbacks.back(), std::make_pair(false, false));
    // Taken before asking, so the check measures the one request made by NextQuestion, whatever
    // the count was.
    const int requests = source->requests;
    NextQuestion();
    EXPECT_EQ(source->requests, requests + 1);
    EXPECT_TRUE(Active(ui->btnResponder->gameObject()));
    // Still 1: starting the next question must not report the old one as finished a second time.
    EXPECT_EQ(feedback->Finished(), 1);
}

TEST_F(QuizScreenTest, PieTimeUpWithoutAPressEndsTheQuestionWithoutPanelOrPoints) {
    Start(GameMode::TortaNaCara);
    // Nobody pressed, so no side owns the question. It ends at once with the "Errada" sound, and
    // the second value of the feedback pair is true here, where the played-out pie question above
    // reports false.
    StepSeconds(32.05);
    EXPECT_FALSE(PiePanel()->IsShowing());
    EXPECT_EQ(feedback->Finished(), 1);
    EXPECT_EQ(feedback->feedbacks.back(), std::make_pair(false, true));
    EXPECT_EQ(feedback->sounds.back(), "Errada");
    EXPECT_FALSE(ui->btnResponder->interactable);
    EXPECT_EQ(Points(TeamColor::Azul, GameMode::TortaNaCara) + Points(TeamColor::Amarelo, GameMode::TortaNaCara), 0);
}

TEST_F(QuizScreenTest, PieTimeUpAfterAPressGivesTheOtherSideThePointAndThePie) {
    Start(GameMode::TortaNaCara);
    Tap(ui->btnResponder->gameObject());
    // Blue took the turn with the buzzer but chose no option, which counts as a loss: yellow gets
    // the point and throws the pie.
    StepSeconds(32.1);
    EXPECT_TRUE(PiePanel()->IsShowing());
    EXPECT_EQ(Points(TeamColor::Amarelo, GameMode::TortaNaCara), 1);
    EXPECT_EQ(ScoreLabel(TeamColor::Amarelo), "1pts.");
    EXPECT_EQ(ScoreLabel(TeamColor::Azul), "0pts.");
    EXPECT_EQ(Shown(PiePanel()->wrong->GetComponentInChildren<engine::Text>()), "Tempo Esgotado!");
    EXPECT_EQ(SkinOf(TeamColor::Amarelo), "final");  // yellow throws
}

TEST_F(QuizScreenTest, TheBotPressesTheBuzzerForYellow) {
    // Fixes the random delay at 3.5 seconds. The 4.2 seconds below cover that, the half second
    // before the options arrive and a small margin.
    random->floats = {3.5f};  // the bot's buzzer delay
    Start(GameMode::TortaNaCara, TeamColor::Azul, true);
    StepSeconds(4.2);
    EXPECT_FALSE(Active(ui->btnResponder->gameObject()));
    EXPECT_EQ(SinglePlayerManager::GetCurrentTeam(), TeamColor::Amarelo);
    // The options are on screen but locked, because the turn is yellow's and the local player may
    // only watch.
    EXPECT_FALSE(Option(0)->btnQuestion->IsInteractable());
    EXPECT_TRUE(Active(ui->warning.Get()));
}

// --- pictures ---------------------------------------------------------------------------

namespace {
// Both sides' tiles show a drawn avatar (its shirt), not only the tile colour.
void ExpectAvatarTiles(const testsupport::Picture& shot) {
    // Coordinates are pixels of the 540 by 960 screenshot. The first area is bare blue tile and
    // the second lies on the shirt.
    EXPECT_GT(shot.Share({60, 185, 20, 20}, testsupport::Rgb(0x1E6FE8)), 0.9);
    EXPECT_GT(shot.Share({100, 280, 60, 50}, testsupport::Rgb(0x2E86DE)), 0.5);
    // Takes one pixel near the tile's corner as the background colour. If less than 80% of the
    // tile matches it, something is drawn there; an empty tile would match almost completely.
    EXPECT_LT(shot.Share({330, 180, 160, 160}, shot.At(340, 190)), 0.8);
}
}  // namespace

TEST_F(QuizScreenTest, ScreenshotsOfTheQuestionScreenAndThePiePanel) {
    source->next = {"Qual país europeu tem o formato de uma bota no mapa?", "Itália", "Espanha", "Grécia", 1};
    Start(GameMode::VornaOuQuelta);
    // Option 2 is tapped while 1 is right, to bring up the red banner. It covers the options and
    // leaves the avatar tiles above it free for the second check.
    Tap(Option(1)->gameObject());
    StepSeconds(0.15);
    testsupport::Picture shot = Shot(testsupport::OutputPath("question_screen.png"));
    ASSERT_TRUE(shot);
    // The red wrong-answer banner over the options, and each side's avatar in its tile.
    EXPECT_GT(shot.Share({40, 395, 460, 130}, testsupport::Rgb(0xE0413A)), 0.6);
    ExpectAvatarTiles(shot);
}

TEST_F(QuizScreenTest, ScreenshotOfThePiePanel) {
    Start(GameMode::TortaNaCara);
    Tap(ui->btnResponder->gameObject());
    StepSeconds(0.6);
    {
        // The inner block frees this picture before the second one is taken.
        testsupport::Picture shot = Shot(testsupport::OutputPath("pie_buzzer.png"));
        ASSERT_TRUE(shot);
        // Three grey options waiting, avatars in their tiles.
        for (int y : {550, 630, 710}) EXPECT_GT(shot.Share({60, y - 25, 150, 20}, testsupport::Rgb(0x767E87)), 0.9) << y;
        ExpectAvatarTiles(shot);
    }
    Tap(Option(1)->gameObject());
    // Falls after the panel has opened and before the splash and hide steps, so both frames and
    // the verdict are in view.
    StepSeconds(1.6);
    testsupport::Picture shot = Shot(testsupport::OutputPath("pie_panel.png"));
    ASSERT_TRUE(shot);
    // Blue over yellow, a round frame each with an avatar in it, the green verdict between.
    EXPECT_GT(shot.Share({0, 0, 540, 40}, testsupport::Rgb(0x1E6FE8)), 0.95);
    EXPECT_GT(shot.Share({0, 920, 540, 40}, testsupport::Rgb(0xFFC81E)), 0.95);
    // A spot inside the round frame but beside the avatar, so it shows the frame's own colour.
    EXPECT_GT(shot.Share({85, 230, 40, 30}, testsupport::Rgb(0x8FB8FF)), 0.95);
    EXPECT_GT(shot.Share({200, 280, 140, 100}, testsupport::Rgb(0x2E86DE)), 0.5);
    EXPECT_GT(shot.Share({200, 760, 140, 100}, testsupport::Rgb(0x2E86DE)), 0.5);
    EXPECT_GT(shot.Share({80, 455, 380, 50}, testsupport::Rgb(0x2DB84C), 12), 0.1);
}

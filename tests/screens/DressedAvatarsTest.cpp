// Both sides dressed from the embedded backend's catalog pictures on the match screens.
#include "backend/PlayerBehaviour.h"
#include "backend/PlayerStruct.h"
#include "foundation/framework/DataController.h"
#include "match/avatars/MatchSides.h"
#include "match/bots/BotControllerBase.h"
#include "tests/avatar/EmbeddedAvatarBackend.h"
#include "tests/screens/ScreenFixture.h"
#include "engine/ui/Screen.h"
#include "match/transitions/ResultManager.h"
#include "match/transitions/TransitionManager.h"
#include "tests/support/Picture.h"

using namespace screentest;

namespace {

class DressedAvatarsTest : public QuizScreenTest {
protected:
    void SetUp() override {
        QuizScreenTest::SetUp();
        std::string why;
        ASSERT_TRUE(backend.Start(::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                  [&](const std::function<bool()>& done) { return StepUntil(done, 600); }, &why))
            << why;
        // The player's stored record, and the bot's look.
        PlayerStruct record;
        record.PlayerAvatar = avatartest::StoredFemale();
        Keldrun::DataController::Add(record);
        BotControllerBase::SetAvatarEquips(avatartest::DrawnMale());
    }
    // Every asked picture arrived for both sides.
    bool Dressed() {
        auto* m = AvatarManager::Instance();
        if (!m) return false;
        for (auto* e : {m->PrimaryAvatar(), m->SecondaryAvatar()})
            if (!e || e->PendingPictures() > 0 || e->AppliedPictures() < 9) return false;
        return true;
    }
    avatartest::EmbeddedAvatarBackend backend;
};

// Pixels of the two avatar tiles (blue left, yellow right) of a half-size screenshot.
const SDL_Rect BLUE_TILE{45, 175, 170, 170};
const SDL_Rect YELLOW_TILE{325, 175, 170, 170};

TEST_F(DressedAvatarsTest, EachSideWearsItsOwnItemsOnTheQuestionScreenAndThePiePanel) {
    source->next = {"Qual país europeu tem o formato de uma bota no mapa?", "Itália", "Espanha", "Grécia", 1};
    Start(GameMode::TortaNaCara);
    ASSERT_TRUE(StepUntil([&] { return Dressed(); }, 600));
    auto* m = AvatarManager::Instance();
    EXPECT_EQ(m->PrimaryAvatar()->Genre(), GenreTypes::Avatar_Feminino);
    EXPECT_EQ(m->SecondaryAvatar()->Genre(), GenreTypes::Avatar_Masculino);
    EXPECT_EQ(m->PrimaryAvatar()->GetEquips(), avatartest::StoredFemale());
    EXPECT_EQ(m->SecondaryAvatar()->GetEquips(), avatartest::DrawnMale());
    EXPECT_EQ(m->PrimaryAvatar()->LastAsked().at(StoreTypes::ShirtsL).tag, "ItemDefaultLeft");
    // The blue side is the player, the yellow one the bot; each render is its rig's.
    EXPECT_EQ(AvatarManager::BluePlayer().render, m->GetPrimaryAvatar());
    EXPECT_EQ(AvatarManager::YellowPlayer().render, m->GetSecondaryAvatar());
    StepSeconds(0.2);
    {
        testsupport::Picture shot = Shot(testsupport::OutputPath("dressed_question_screen.png"));
        ASSERT_TRUE(shot);
        // Her yellow shirt and straw hat on the blue tile; his striped shirt and red cap on the yellow one.
        EXPECT_GT(shot.Share(BLUE_TILE, testsupport::Rgb(0xF6C915), 4, 2), 0.05);
        EXPECT_GT(shot.Share(BLUE_TILE, testsupport::Rgb(0xE3C27A), 10, 2), 0.01);
        EXPECT_LT(shot.Share(BLUE_TILE, testsupport::Rgb(0x2C3E50), 10, 2), 0.005);
        EXPECT_GT(shot.Share(YELLOW_TILE, testsupport::Rgb(0x2C3E50), 10, 2), 0.02);
        EXPECT_GT(shot.Share(YELLOW_TILE, testsupport::Rgb(0xC0392B), 10, 2), 0.01);
        EXPECT_LT(shot.Share(YELLOW_TILE, testsupport::Rgb(0xF6C915), 4, 2), 0.005);
    }
    Tap(ui->btnResponder->gameObject());
    StepSeconds(0.6);
    Tap(Option(0)->gameObject());  // right: she throws, he takes the pie
    StepSeconds(1.6);
    testsupport::Picture shot = Shot(testsupport::OutputPath("dressed_pie_panel.png"));
    ASSERT_TRUE(shot);
    EXPECT_GT(shot.Share({150, 220, 240, 260}, testsupport::Rgb(0xF6C915), 4, 2), 0.03);
    EXPECT_GT(shot.Share({150, 700, 240, 260}, testsupport::Rgb(0x2C3E50), 10, 2), 0.01);
}

TEST_F(DressedAvatarsTest, SwitchingHerGenderRedrawsHerItemsOnTheOtherBody) {
    // The default hair has a picture per body: long for her, short for him.
    PlayerStruct record;
    record.PlayerAvatar = avatartest::StoredFemale();
    record.PlayerAvatar->hair = PlayerAvatar::DEFAULT_HAIR;
    record.PlayerAvatar->hat = PlayerAvatar::DEFAULT_HAT;
    Keldrun::DataController::Add(record);
    Start(GameMode::VornaOuQuelta);
    ASSERT_TRUE(StepUntil([&] { return Dressed(); }, 600));
    auto* her = AvatarManager::Instance()->PrimaryAvatar();
    testsupport::Picture female = Shot(testsupport::OutputPath("dressed_gender_1.png"));
    const int applied = her->AppliedPictures();
    her->Equip(StoreTypes::Genre, std::nullopt, "0");
    ASSERT_TRUE(StepUntil([&] { return her->PendingPictures() == 0 && her->AppliedPictures() > applied; }, 600));
    EXPECT_EQ(her->LastAsked().at(StoreTypes::Hairs).tag, "ItemMale");
    EXPECT_EQ(her->LastAsked().at(StoreTypes::HairsBack).tag, "ItemMaleBack");
    StepSeconds(0.1);
    testsupport::Picture male = Shot(testsupport::OutputPath("dressed_gender_0.png"));
    ASSERT_TRUE(female && male);
    // The same yellow shirt on both bodies; her long black hair becomes his short brown one.
    for (auto* shot : {&female, &male}) EXPECT_GT(shot->Share(BLUE_TILE, testsupport::Rgb(0xF6C915), 4, 2), 0.05);
    EXPECT_GT(female.Share(BLUE_TILE, testsupport::Rgb(0x1E1A1A), 8, 2), 0.03);
    EXPECT_LT(male.Share(BLUE_TILE, testsupport::Rgb(0x1E1A1A), 8, 2), 0.005);
    EXPECT_GT(male.Share(BLUE_TILE, testsupport::Rgb(0x5A3A1E), 8, 2), 0.01);
}

TEST_F(DressedAvatarsTest, TheResultCardShowsTheSameTwo) {
    Register("Result", [](engine::Scene&) { BuildResultScene(); });
    TransitionManager::Create();
    Start(GameMode::VornaOuQuelta);
    ASSERT_TRUE(StepUntil([&] { return Dressed(); }, 600));
    struct Case {
        TeamColor side;
        unsigned shirt, other;
        const char* file;
    } cases[] = {{TeamColor::Amarelo, 0x2C3E50, 0xF6C915, "dressed_result_bot.png"},
                 {TeamColor::Azul, 0xF6C915, 0x2C3E50, "dressed_result_player.png"}};
    for (const auto& c : cases) {
        TransitionManager::ResultTransition("Venceu", "+200pts", "", c.side);
        StepSeconds(1.5);
        testsupport::Picture shot = Shot(testsupport::OutputPath(c.file));
        ASSERT_TRUE(shot) << c.file;
        // The winner's own avatar in the card's round frame.
        const SDL_Rect frame{170, 400, 200, 260};
        EXPECT_GT(shot.Share(frame, testsupport::Rgb(c.shirt), 4, 2), 0.01) << c.file;
        EXPECT_LT(shot.Share(frame, testsupport::Rgb(c.other), 4, 2), 0.002) << c.file;
        StepSeconds(4);
    }
}

TEST_F(DressedAvatarsTest, TheQuestionScreenOnATallPhoneAndATablet) {
    struct Case {
        int w, h;
        const char* file;
    } cases[] = {{1080, 2400, "dressed_question_1080x2400.png"}, {1536, 2048, "dressed_question_1536x2048.png"}};
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        if (!ui) {
            Start(GameMode::VornaOuQuelta);
            ASSERT_TRUE(StepUntil([&] { return Dressed(); }, 600));
        }
        StepSeconds(0.1);
        testsupport::Picture shot = Shot(testsupport::OutputPath(c.file));
        ASSERT_TRUE(shot) << c.file;
        // The whole shot is the screen (no letterbox bars): the background reaches every corner.
        EXPECT_EQ(shot.Width(), c.w / 2) << c.file;
        EXPECT_EQ(shot.Height(), c.h / 2) << c.file;
        const SDL_Color corner = shot.At(2, shot.Height() - 3);
        EXPECT_FALSE(corner.r == 0 && corner.g == 0 && corner.b == 0) << c.file;
        ResetRenderer();
    }
}

}  // namespace

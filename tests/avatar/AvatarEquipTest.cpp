/*
 * Tests how an avatar is dressed: which picture an item gives for a slot and a body, how Equip
 * turns one item into several requests, and what happens to answers that come late, fail or find
 * the avatar gone. Requests go to HeldImages, which keeps them in order of asking until the test
 * answers them, so the order of arrival is in the test's hands. Rig bundles the avatar's object,
 * its AvatarEquip and its skeleton, and reads back the picture in a given skin, slot and
 * attachment. The last test covers ManualEquipTest, which puts on pictures given directly.
 */
#include <gtest/gtest.h>

#include "tests/avatar/AvatarTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace avatartest;

namespace {

// These are skin names in the rig. Each body has its own skin, so the same slot can hold different
// pictures for male and female.
const char* M = "Avatar_Masculino";
const char* F = "Avatar_Feminino";

TEST(AvatarPicturesTest, EachKeyTakesItsTagThenTheGenderFallback) {
    Item shirt = MakeItem("shirt", {{"ItemDefault", "front"}, {"ItemDefaultLeft", "left"}, {"ItemDefaultRight", "right"}}, "Shirts");
    // Has a default picture for the back but none for the front. The back key therefore takes
    // ItemDefaultBack even for a female body that has its own back picture, while the front key
    // has to fall back to ItemMale or ItemFemale.
    Item hair = MakeItem("hair", {{"ItemFemaleBack", "female-back"}, {"ItemDefaultBack", "default-back"}, {"ItemMale", "male"},
                                  {"ItemFemale", "female"}});
    Item nullDefault = MakeItem("n", {{"ItemDefault", ""}, {"ItemMale", "male"}});
    // An absent address and an empty one are different things: without an address the search goes
    // on to ItemMale, while an empty but present address is taken as the answer, with tag
    // ItemDefault and url "".
    nullDefault.Images[0].HasUrl = false;
    Item emptyDefault = MakeItem("e", {{"ItemDefault", ""}, {"ItemMale", "male"}});
    Item noPictures = MakeItem("none", {{"ThumbnailDefault", "thumb"}});
    struct Case {
        const char* what;
        // Held by reference, so the items above must live as long as the table.
        const Item& item;
        StoreTypes key;
        GenreTypes genre;
        std::string tag, url;
    } cases[] = {
        {"shirt front", shirt, StoreTypes::Shirts, GenreTypes::Avatar_Masculino, "ItemDefault", "front"},
        {"left sleeve", shirt, StoreTypes::ShirtsL, GenreTypes::Avatar_Feminino, "ItemDefaultLeft", "left"},
        {"right sleeve", shirt, StoreTypes::ShirtsR, GenreTypes::Avatar_Masculino, "ItemDefaultRight", "right"},
        {"female back hair prefers the default back", hair, StoreTypes::HairsBack, GenreTypes::Avatar_Feminino, "ItemDefaultBack",
         "default-back"},
        {"male front hair falls back to male", hair, StoreTypes::Hairs, GenreTypes::Avatar_Masculino, "ItemMale", "male"},
        {"female front hair falls back to female", hair, StoreTypes::Hairs, GenreTypes::Avatar_Feminino, "ItemFemale", "female"},
        {"no gender counts as female", hair, StoreTypes::Hairs, GenreTypes::none, "ItemFemale", "female"},
        {"an absent address falls back", nullDefault, StoreTypes::Hats, GenreTypes::Avatar_Masculino, "ItemMale", "male"},
        {"a present empty address is taken", emptyDefault, StoreTypes::Hats, GenreTypes::Avatar_Masculino, "ItemDefault", ""},
        {"thumbnails never dress", noPictures, StoreTypes::Hats, GenreTypes::Avatar_Masculino, "", ""},
        {"the gender key has no pictures", shirt, StoreTypes::Genre, GenreTypes::Avatar_Masculino, "", ""},
    };
    for (const auto& c : cases) {
        auto got = AvatarPictures::Pick(c.item, c.key, c.genre);
        EXPECT_EQ(got.tag, c.tag) << c.what;
        EXPECT_EQ(got.url, c.url) << c.what;
    }
}

// The last character alone decides: "10" ends in 0 and is male, "default_silhouette_1" ends in 1
// and is female. "1 " ends in a space and so names no body, like the empty text.
TEST(GenreTypesTest, OnlyALastZeroOrOneNamesABody) {
    struct Case {
        std::string text;
        std::optional<GenreTypes> genre;
    } cases[] = {{"0", GenreTypes::Avatar_Masculino}, {"1", GenreTypes::Avatar_Feminino}, {"10", GenreTypes::Avatar_Masculino},
                 {"default_silhouette_1", GenreTypes::Avatar_Feminino}, {"2", std::nullopt}, {"x", std::nullopt},
                 {"", std::nullopt}, {"1 ", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(GenreFromSilhouette(c.text), c.genre) << "'" << c.text << "'";
}

class AvatarEquipTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The test and the rig share this one image source, so requests made by the rig can be
        // answered from the test.
        images = std::make_shared<HeldImages>();
        rig = Rig::Make(images);
    }
    std::shared_ptr<HeldImages> images;
    Rig rig;
};

TEST_F(AvatarEquipTest, AShirtFillsThreeKeysEachWithItsOwnPicture) {
    Item shirt = MakeItem("shirt", {{"ItemDefault", "front"}, {"ItemDefaultLeft", "left"}, {"ItemDefaultRight", "right"}}, "Shirts");
    // One call with the Shirts key also fills both sleeve keys with the same item, and each key
    // asks for its own picture, which makes three requests.
    rig.equip->Equip(StoreTypes::Shirts, shirt);
    for (auto key : {StoreTypes::Shirts, StoreTypes::ShirtsL, StoreTypes::ShirtsR}) {
        ASSERT_TRUE(rig.equip->Equippables().count(key)) << int(key);
        EXPECT_EQ(rig.equip->Equippables().at(key)->Id, "shirt");
    }
    ASSERT_EQ(images->asked.size(), 3u);
    EXPECT_EQ(rig.equip->PendingPictures(), 3);
    images->AnswerAll();
    EXPECT_EQ(rig.equip->AppliedPictures(), 3);
    EXPECT_EQ(rig.PictureName(M, "Camisa", "camisa"), "front");
    // Both sleeves use the attachment name "manga", so the slot is what tells left from right.
    EXPECT_EQ(rig.PictureName(M, "CamisaE", "manga"), "left");
    EXPECT_EQ(rig.PictureName(M, "CamisaD", "manga"), "right");
    // The picture sits over the template frame, and the worn skin shows it.
    const auto* a = rig.Sk().GetAttachment(rig.Sk().Data().FindSlot("Camisa"), "camisa");
    ASSERT_TRUE(a);
    // A single shape means that the picture was not piled on top of others.
    ASSERT_EQ(a->shapes.size(), 1u);
    EXPECT_EQ(a->shapes[0].kind, engine::ShapeKind::Image);
    EXPECT_FLOAT_EQ(a->shapes[0].width, 172);
}

TEST_F(AvatarEquipTest, GetEquipsGivesTheDefaultsBesideWhatWasDressed) {
    // The last argument makes the call silent: the choice is recorded, but no picture is asked
    // for.
    rig.equip->Equip(StoreTypes::Hairs, MakeItem("hair-x", {{"ItemDefault", "h"}}, "Hairs"), {}, true);
    rig.equip->Equip(StoreTypes::Genre, std::nullopt, "1", true);
    // Starts from the default avatar and changes two fields, so the comparison also proves that
    // everything not dressed is reported with its default.
    PlayerAvatar want;
    want.hair = "hair-x";
    want.silhouette = "1";
    EXPECT_EQ(rig.equip->GetEquips(), want);
    EXPECT_TRUE(images->asked.empty());  // silent: nothing redrawn
}

TEST_F(AvatarEquipTest, TheGenderComesFromTheLastCharacterAndAnythingElseChangesNothing) {
    struct Case {
        std::string aux;
        GenreTypes genre;
        const char* skin;
        // Null means that the line about a missing gender must not appear.
        const char* log;
    } cases[] = {
        {"1", GenreTypes::Avatar_Feminino, F, nullptr},
        {"10", GenreTypes::Avatar_Masculino, M, nullptr},
        {"default_silhouette_1", GenreTypes::Avatar_Feminino, F, nullptr},
        {"2", GenreTypes::Avatar_Feminino, F, "[Avatar] silhouette '2' names no gender; the avatar keeps its body"},
        {"x", GenreTypes::Avatar_Feminino, F, "[Avatar] silhouette 'x' names no gender"},
        {"", GenreTypes::Avatar_Feminino, F, nullptr},  // empty: nothing to read, nothing said
    };
    for (const auto& c : cases) {
        // Starting from the female body makes a silhouette that names no gender visible as "still
        // female" instead of a fall back to male. The log is cleared afterwards, so that it covers
        // just the call under test.
        rig.equip->Equip(StoreTypes::Genre, std::nullopt, "1");  // start from the female body
        log.Clear();
        rig.equip->Equip(StoreTypes::Genre, std::nullopt, c.aux);
        EXPECT_EQ(rig.equip->Genre(), c.genre) << c.aux;
        ASSERT_TRUE(rig.Sk().GetSkin()) << c.aux;
        EXPECT_EQ(rig.Sk().GetSkin()->Name(), c.skin) << c.aux;
        if (c.log) EXPECT_TRUE(log.Contains(c.log)) << c.aux;
        else EXPECT_FALSE(log.Contains("names no gender")) << c.aux;
    }
}

TEST_F(AvatarEquipTest, SwitchingTheGenderRedrawsEveryItemWithTheOtherBodysPictures) {
    Item hair = MakeItem("hair", {{"ItemMale", "hair-m"}, {"ItemFemale", "hair-f"}, {"ItemMaleBack", "back-m"}, {"ItemFemaleBack", "back-f"}},
                         "Hairs");
    // Silent, so the requests that follow come from the change of gender and not from putting on
    // the hair.
    rig.equip->Equip(StoreTypes::Hairs, hair, {}, true);
    rig.equip->Equip(StoreTypes::Genre, std::nullopt, "1");
    images->AnswerAll();
    EXPECT_EQ(rig.Sk().GetSkin()->Name(), F);
    EXPECT_EQ(rig.PictureName(F, "CabeloFrente", "cabelo_frente"), "hair-f");
    EXPECT_EQ(rig.PictureName(F, "CabeloTras", "cabelo_tras"), "back-f");
    // The item has no default picture, so the tag follows the body: ItemFemaleBack now, and
    // ItemMale for the front after the switch back.
    EXPECT_EQ(rig.equip->LastAsked().at(StoreTypes::HairsBack).tag, "ItemFemaleBack");
    // Forgets the female round, so the next AnswerAll deals with the male pictures.
    images->asked.clear();
    rig.equip->Equip(StoreTypes::Genre, std::nullopt, "0");
    images->AnswerAll();
    EXPECT_EQ(rig.Sk().GetSkin()->Name(), M);
    EXPECT_EQ(rig.PictureName(M, "CabeloFrente", "cabelo_frente"), "hair-m");
    EXPECT_EQ(rig.PictureName(M, "CabeloTras", "cabelo_tras"), "back-m");
    EXPECT_EQ(rig.equip->LastAsked().at(StoreTypes::Hairs).tag, "ItemMale");
}

TEST_F(AvatarEquipTest, ALatePictureNeverCoversANewerOneAndAFailureLeavesTheSlot) {
    Item older = MakeItem("bone", {{"ItemDefault", "bone"}});
    Item newer = MakeItem("cartola", {{"ItemDefault", "cartola"}});
    rig.equip->Equip(StoreTypes::Hats, older);
    rig.equip->Equip(StoreTypes::Hats, newer);
    // Asks: bone front, bone back skipped (no back picture), cartola front.
    ASSERT_EQ(images->Urls(), (std::vector<std::string>{"bone", "cartola"}));
    // The argument is the position in the order of asking. Cartola arrives first and is shown;
    // bone then arrives for a slot that has moved on and is dropped.
    images->Answer(1);  // the newer first
    images->Answer(0);  // then the older, late
    EXPECT_EQ(rig.PictureName(M, "ChapeuFrente", "chapeu_frente"), "cartola");
    // A dropped answer still counts as finished; if it did not, the avatar would seem to be
    // loading for ever.
    EXPECT_EQ(rig.equip->PendingPictures(), 0);

    // A picture of the right item but the wrong body is dropped too.
    rig.equip->UpdateEquip();
    // UpdateEquip has just asked for cartola again as request 2, for the male body. The silent
    // switch to female makes no request of its own, so answer 2 arrives for a body no longer worn
    // and must not reach the female skin.
    rig.equip->Equip(StoreTypes::Genre, std::nullopt, "1", true);
    images->Answer(2);
    EXPECT_EQ(rig.PictureName(M, "ChapeuFrente", "chapeu_frente"), "cartola");
    EXPECT_EQ(rig.PictureName(F, "ChapeuFrente", "chapeu_frente"), "");

    rig.equip->Equip(StoreTypes::Genre, std::nullopt, "0", true);
    rig.equip->UpdateEquip();
    log.Clear();
    // The newest request is the one from the UpdateEquip just made; false answers it as a failure.
    // The slot must keep the cartola it had and not go blank.
    images->Answer(images->asked.size() - 1, false);
    EXPECT_EQ(rig.PictureName(M, "ChapeuFrente", "chapeu_frente"), "cartola");
    EXPECT_TRUE(log.Contains("failed: HTTP 500; the slot keeps its look"));
}

TEST_F(AvatarEquipTest, AReplacedPictureIsFreed) {
    rig.equip->Equip(StoreTypes::Glasses, MakeItem("a", {{"ItemDefault", "a"}}));
    images->Answer(0);
    // A weak pointer watches the picture without keeping it alive. While the slot shows it, the
    // slot is an owner; after the replacement no other owner may be left, or pictures would pile
    // up with each change of clothes.
    std::weak_ptr<const engine::RuntimeImage> first = rig.PictureAt(M, "Oculos", "oculos");
    ASSERT_FALSE(first.expired());
    rig.equip->Equip(StoreTypes::Glasses, MakeItem("b", {{"ItemDefault", "b"}}));
    images->Answer(1);
    EXPECT_EQ(rig.PictureName(M, "Oculos", "oculos"), "b");
    EXPECT_TRUE(first.expired());
}

TEST_F(AvatarEquipTest, DressingOneAvatarNeverDressesAnotherOfTheSameRig) {
    // Both avatars use the same rig data and the same image source, so a picture written into
    // shared data would turn up on the other one.
    Rig other = Rig::Make(images, "Other");
    rig.equip->Equip(StoreTypes::Necklaces, MakeItem("n", {{"ItemDefault", "n"}}));
    images->AnswerAll();
    EXPECT_EQ(rig.PictureName(M, "Colar", "colar"), "n");
    EXPECT_EQ(other.PictureAt(M, "Colar", "colar"), nullptr);
    // Nor the rig's shared data.
    const engine::Skin* shared = rig.Sk().Data().FindSkin(M);
    const auto* a = shared->GetAttachment(rig.Sk().Data().FindSlot("Colar"), "colar");
    // The template must exist for the next check to mean anything: its empty shape list then shows
    // that it was left undressed, not that the slot was missing.
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->shapes.empty());
}

TEST_F(AvatarEquipTest, NothingReachesADestroyedAvatar) {
    rig.equip->Equip(StoreTypes::Glasses, MakeItem("a", {{"ItemDefault", "a"}}));
    engine::Destroy(rig.go);
    // Lets the destruction take effect, so the answer really arrives after the avatar has gone,
    // while its request is still open.
    Step();
    images->Answer(0);  // no crash, nothing applied
    SUCCEED();
}

// Three ways to end without a request: the addon has a picture but no place on the rig, the hat's
// address is present but empty, and the glasses have a thumbnail, which is never worn.
TEST_F(AvatarEquipTest, KeysWithoutAPictureOrTemplateAreSkipped) {
    rig.equip->Equip(StoreTypes::Addons, MakeItem("addon", {{"ItemDefault", "x"}}));
    rig.equip->Equip(StoreTypes::Hats, MakeItem("empty", {{"ItemDefault", ""}}));
    rig.equip->Equip(StoreTypes::Glasses, MakeItem("thumb", {{"ThumbnailDefault", "t"}}));
    EXPECT_TRUE(images->asked.empty());
}

}  // namespace

#include "backend/avatar/ManualEquipTest.h"

namespace {

TEST_F(AvatarEquipTest, TheManualTestPutsEachHooksPictureWhenCreatedAndPlaysThePieScene) {
    auto* go = engine::GameObject::Create("Manual");
    // The object stays inactive while its components are filled in, so that they start with the
    // rig and the hooks already set. Activating it is what puts the pictures on.
    go->SetActive(false);
    auto* sa = go->AddComponent<engine::SkeletonAnimation>();
    sa->skeletonDataAsset = TemplatesEquip::RIG;
    auto* manual = go->AddComponent<ManualEquipTest>();
    manual->skeletonGraphic = engine::Ref<engine::SkeletonAnimation>(sa);
    manual->equippables = {{"Camisa", "Avatar_Masculino", "camisa", Picture("shirt")},
                           {"Capa", "Avatar_Masculino", "capa", Picture("cape")}};
    go->SetActive(true);
    // Of the two hooks the shirt is applied; the cape is skipped with a log line and does not stop
    // the other.
    EXPECT_EQ(manual->Applied(), 1);
    EXPECT_TRUE(log.Contains("[Avatar] test hook Capa/Avatar_Masculino/capa has no template or picture"));
    const auto* a = sa->GetSkeleton()->GetAttachment(sa->GetSkeleton()->Data().FindSlot("Camisa"), "camisa");
    ASSERT_TRUE(a && a->shapes.size() == 1 && a->shapes[0].image);
    EXPECT_EQ(a->shapes[0].image->name, "shirt");
    manual->PlayAnimation();
    auto* state = sa->GetAnimationState();
    EXPECT_EQ(state->GetCurrent(0)->GetAnimation()->name, "Cena_Torta_VENCE");
    // Steps just past the end of the pie scene, which plays once and hands over to the looping
    // idle.
    StepSeconds(state->GetCurrent(0)->Duration() + 0.1);
    EXPECT_EQ(state->GetCurrent(0)->GetAnimation()->name, "Torta_Idle");
    EXPECT_TRUE(state->GetCurrent(0)->Loop());
}

}  // namespace

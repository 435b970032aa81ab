// The small widget avatars' older dressing: body by gender, hooks per type, names.
#include <gtest/gtest.h>

#include "backend/Controller.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "match/avatars/AvatarInitialize.h"
#include "match/bots/BotControllerBase.h"
#include "tests/support/Picture.h"
#include "tests/support/UiFixture.h"

namespace {

// Gives a test one widget avatar on an otherwise plain canvas, with direct access to its equip
// system, whose hooks hold the attachment names the tests compare.
class WidgetAvatarTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = engine::CreateCanvas("Widgets", 0);
        auto* bg = engine::CreateImage(canvas->gameObject(), "Background", engine::Color::FromRgb(0x1F2A3A));
        engine::RectTransform::Of(bg->gameObject())->Stretch();
        widget = AvatarInitialize::CreateWidget(canvas->gameObject(), "Avatar", {400, 400});
        // Sits left of the centre, which leaves the mirrored place at +250 free for the second
        // widget of the screenshot test.
        engine::RectTransform::Of(widget->gameObject())->SetAnchoredPosition({-250, 300});
        system = widget->equipSystem.Get();
    }
    // Name of the skin the skeleton wears now, or an empty string while it has none.
    std::string Body() {
        auto* sa = system->skeletonGraphic.Get();
        return sa->GetSkeleton()->GetSkin() ? sa->GetSkeleton()->GetSkin()->Name() : "";
    }
    engine::Canvas* canvas = nullptr;
    AvatarInitialize* widget = nullptr;
    Avatar_EquipSystem* system = nullptr;
};

// Both the bare digit and the long form ending in it are accepted. The row "10" gives the male
// body, so a leading 1 is not enough to make the avatar female. The last three rows name no gender
// and must leave the widget as it was.
TEST_F(WidgetAvatarTest, TheSilhouetteSwitchesTheBodyAndABadOneLeavesTheWidget) {
    struct Case {
        std::string silhouette;
        const char* body;
        bool error;
    } cases[] = {
        {"1", "Avatar_Feminino", false},
        {"0", "Avatar_Masculino", false},
        {"default_silhouette_1", "Avatar_Feminino", false},
        {"10", "Avatar_Masculino", false},
        {"2", "Avatar_Masculino", true},
        {"x", "Avatar_Masculino", true},
        {"", "Avatar_Masculino", true},
    };
    for (const auto& c : cases) {
        // Dressing the default avatar first gives the same known state before each row, whatever
        // the row before it did. The log is cleared only afterwards, so the error check sees just
        // the messages of the second dressing.
        PlayerAvatar start;
        widget->DeserializeAvatar(start);  // male, default items
        const auto hooks = system->Hooks().size();
        log.Clear();
        PlayerAvatar a;
        a.silhouette = c.silhouette;
        a.shirt = "camiseta_nova";
        widget->DeserializeAvatar(a);
        EXPECT_EQ(Body(), c.body) << c.silhouette;
        EXPECT_EQ(log.Contains("Erro ao carregar o avatar"), c.error) << c.silhouette;
        EXPECT_EQ(system->Hooks().size(), hooks) << c.silhouette;
        if (c.error) {
            EXPECT_TRUE(log.Contains("silhouette '" + c.silhouette + "' names no gender")) << c.silhouette;
            // The new shirt was part of the refused avatar. Hook 1 still naming the default shirt
            // shows that nothing was applied halfway, so the silhouette must be checked before any
            // hook is changed.
            EXPECT_EQ(system->Hooks()[1].newAttachmentMale, std::string("0_") + PlayerAvatar::DEFAULT_SHIRT) << "unchanged";
        }
    }
}

// The hooks are a fixed set, one per type, and dressing again rewrites the names in them.
// Appending instead would make the count grow past 10 and leave old names in front of the new
// ones.
TEST_F(WidgetAvatarTest, DressingTwiceReplacesTheHooksNames) {
    PlayerAvatar a;
    a.skinColor = "default_skin_clara";
    a.shirt = "azul";
    a.hair = "curto";
    a.glasses = "sol";
    a.hat = "bone";
    widget->DeserializeAvatar(a);
    ASSERT_EQ(system->Hooks().size(), 10u);  // one per type with a template; the gender has none
    // Returns a copy of the first hook of the type, so it has to be called again after each
    // dressing. An unknown type gives an empty hook, whose name then fails the comparison.
    auto hook = [&](EquipTypes t) {
        for (auto& h : system->Hooks())
            if (h.type == t) return h;
        return EquipHook{};
    };
    // Body parts carry the gender in front, 0_ for male and 1_ for female, while glasses and hats
    // have one name for both. Suffixes tell the pieces of one item apart: the shirt "azul" fills
    // "0_azul", "0_azul_D" and "0_azul_E", and the hair "curto" gives "0_curto_T" at the back. For
    // the skin, "default_skin_clara" becomes "pele_clara" before the prefix is added.
    struct Case {
        EquipTypes type;
        std::string male, female;
    } first[] = {{EquipTypes::ColorSkin, "0_pele_clara", "1_pele_clara"}, {EquipTypes::TShirt, "0_azul", "1_azul"},
                 {EquipTypes::TShirtD, "0_azul_D", "1_azul_D"},           {EquipTypes::TShirtE, "0_azul_E", "1_azul_E"},
                 {EquipTypes::BackHair, "0_curto_T", "1_curto_T"},        {EquipTypes::Glasses, "sol", "sol"},
                 {EquipTypes::Hat, "bone", "bone"},                       {EquipTypes::BackHat, "bone_T", "bone_T"}};
    for (const auto& c : first) {
        EXPECT_EQ(hook(c.type).newAttachmentMale, c.male) << int(c.type);
        EXPECT_EQ(hook(c.type).newAttachmentFemale, c.female) << int(c.type);
        EXPECT_EQ(hook(c.type).templateSkinFemale, "Avatar_Feminino");
    }
    // Only the shirt changes, and its side pieces have to follow it, for both genders.
    a.shirt = "verde";
    widget->DeserializeAvatar(a);
    EXPECT_EQ(system->Hooks().size(), 10u);
    EXPECT_EQ(hook(EquipTypes::TShirt).newAttachmentMale, "0_verde");
    EXPECT_EQ(hook(EquipTypes::TShirtE).newAttachmentFemale, "1_verde_E");
    // The short form: hair, skin colour, silhouette, shirt.
    widget->DeserializeAvatar(std::vector<std::string>{"longo", "pele_x", "1", "rosa"});
    EXPECT_EQ(Body(), "Avatar_Feminino");
    EXPECT_EQ(hook(EquipTypes::Hair).newAttachmentFemale, "1_longo");
    // The skin name gets its "pele_" even when it already starts with it, so "pele_x" ends up as
    // "0_pele_pele_x".
    EXPECT_EQ(hook(EquipTypes::ColorSkin).newAttachmentMale, "0_pele_pele_x");
}

// A lookup finds the position of the name, adds the direction and wraps the sum into the list.
// With three hats, "b" and -4 give 1 - 4 = -3, which wraps to 0, "a". An unknown name has the
// index 3, one past the end, so a direction of 0 lands on "a" and 1 on "b".
TEST(EquipTemplatesCollectionTest, UsedEquipLookupsWrapAround) {
    EquipTemplatesCollection c = EquipTemplatesCollection::Shipped();
    for (auto& t : c.equips)
        if (t.equipType == EquipTypes::Hat) t.usedEquips = {"a", "b", "c"};
    struct Case {
        std::string name;
        int direction;
        int index;
        std::string got;
    } cases[] = {{"a", 1, 0, "b"}, {"c", 1, 2, "a"}, {"a", -1, 0, "c"}, {"b", -4, 1, "a"}, {"zz", 0, 3, "a"}, {"zz", 1, 3, "b"}};
    for (const auto& k : cases) {
        EXPECT_EQ(c.GetHatIndex(k.name), k.index) << k.name;
        EXPECT_EQ(c.GetHat(k.name, k.direction), k.got) << k.name << " " << k.direction;
    }
    EXPECT_EQ(c.GetEquip("b", EquipTypes::Hat), "b");
    // No used items: index 0, and nothing to pick instead of reading past the list.
    EXPECT_EQ(c.GetTShirtIndex("x"), 0);
    EXPECT_EQ(c.GetTShirt("x", 1), "");
    // The C++ remainder of -1 and 3 is -1, which is no valid index, so Mod has to move it up to 2.
    // With a size of 0 it returns the value unchanged, since dividing by zero is undefined.
    EXPECT_EQ(EquipTemplatesCollection::Mod(-1, 3), 2);
    EXPECT_EQ(EquipTemplatesCollection::Mod(7, 0), 7);
    // The gender has no template, so there is no hook to build for it.
    EXPECT_FALSE(c.GetEquipHook(EquipTypes::Genre, "1"));
}

TEST_F(WidgetAvatarTest, TheLabelNamesTheBotOrTheCurrentPlayer) {
    auto* go = engine::GameObject::Create("Controller");
    go->AddComponent<Norv::Game::VornaOuQuelta::Controllers::Controller>()->currentPlayer->SetName("Maria");
    // The name contains a tag, and the label has to show those characters as they are instead of
    // turning the text bold.
    BotControllerBase::SetBotName("Robô <b>");
    for (bool isBot : {false, true}) {
        auto* w = AvatarInitialize::CreateWidget(canvas->gameObject(), isBot ? "Bot" : "Player", {200, 200}, isBot);
        auto* label = engine::CreateText(w->gameObject(), "Nome", "", 40);
        // The label is attached while the widget is inactive, so txtName is already set when the
        // widget becomes active again. The label starts empty, which means the name checked below
        // was written after that.
        w->gameObject()->SetActive(false);
        w->equipSystem->txtName = engine::Ref<engine::Text>(label);
        w->gameObject()->SetActive(true);
        EXPECT_EQ(label->ParsedText(), isBot ? "Robô <b>" : "Maria");
    }
}

TEST_F(WidgetAvatarTest, ScreenshotOfTheWidgetSwitchingItsBody) {
    auto* other = AvatarInitialize::CreateWidget(canvas->gameObject(), "Avatar 2", {400, 400});
    engine::RectTransform::Of(other->gameObject())->SetAnchoredPosition({250, 300});
    PlayerAvatar female;
    female.silhouette = "1";
    other->DeserializeAvatar(female);
    widget->DeserializeAvatar(PlayerAvatar{});
    // The frames run after both widgets are dressed, so the picture shows the new bodies.
    Step(2);
    testsupport::Picture shot = Shot(testsupport::OutputPath("widget_avatars.png"));
    // Without a picture the colour shares below would say nothing, so the test stops here.
    ASSERT_TRUE(shot);
    // Drawn inside the canvas: each widget shows its body (his blue shirt, her pink one).
    EXPECT_GT(shot.Share({90, 345, 110, 70}, testsupport::Rgb(0x2E86DE), 8, 2), 0.5);
    EXPECT_GT(shot.Share({340, 345, 110, 70}, testsupport::Rgb(0xE84393), 8, 2), 0.5);
    // The right-hand area must also be nearly free of the male shirt's blue. This catches a female
    // widget that is drawn over a body that should have been replaced.
    EXPECT_LT(shot.Share({340, 345, 110, 70}, testsupport::Rgb(0x2E86DE), 8, 2), 0.05);
}

}  // namespace

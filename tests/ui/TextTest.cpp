// Label markup: the supported subset, outside text shown as typed, reveal count and links.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/UiFixture.h"

using namespace engine;

namespace {

// Feeds markup to one label and compares what it reports back: the text without tags, the
// character count, the laid-out pieces and the links. The fixture gives each test an empty label
// of size 40 in a 900 by 400 rect. A test sets the fields it needs, then the text, then reads the
// results. Pieces are placed in label units, while link lookup takes canvas points.
class TextTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = CreateCanvas("Canvas");
        label = CreateText(canvas->gameObject(), "Label", "", 40, Color::White(), {900, 400});
    }
    Canvas* canvas = nullptr;
    Text* label = nullptr;
};

TEST_F(TextTest, MarkupIsParsedAndUnknownTagsShowAsTyped) {
    // The count is of characters, not bytes, and leaves out line breaks. A refused opening tag
    // stays in the text while its closing tag still vanishes, so the azulado row counts 15 + 1 =
    // 16.
    struct Case {
        const char* input;
        const char* shown;
        int characters;
    } cases[] = {
        {"<b>Olá</b> mundo", "Olá mundo", 9},
        {"<color=#FF0000>Vermelho</color>", "Vermelho", 8},
        {"<size=60>Grande</size>", "Grande", 6},
        {"<sprite=9> Triste", " Triste", 8},  // the sprite counts as one character
        {"a<br>b\nc", "a\nb\nc", 3},
        {"<link=\"termos\">Termos</link>", "Termos", 6},
        {"x < y e <desconhecida>", "x < y e <desconhecida>", 22},
        {"<color=azulado>t</color>", "<color=azulado>t", 16},  // a bad value is not a tag
        {"Ação é coração", "Ação é coração", 14},
        {"<size=1e39>x</size>", "<size=1e39>x", 12},         // an endless size is not a tag
        {"<sprite=99999999999>s", "<sprite=99999999999>s", 21},  // nor a sprite past any index
    };
    for (auto& c : cases) {
        label->SetText(c.input);
        EXPECT_EQ(label->ParsedText(), c.shown) << c.input;
        EXPECT_EQ(label->CharacterCount(), c.characters) << c.input;
    }
}

TEST_F(TextTest, OutsideTextWithMarkupShowsAsTyped) {
    // If escaping did no more than wrap the text in a noparse block, the closing noparse tag in
    // here would end that block early.
    const std::string nasty = "<b>Zé</b> <color=#FF0000>x</color> </noparse><sprite=1>";
    label->SetPlainText(nasty);
    EXPECT_EQ(label->ParsedText(), nasty);
    EXPECT_EQ(label->LinkCount(), 0);

    // Escaped inside markup: the name shows as typed, the markup around it still works.
    label->SetText("<b>Jogador:</b> " + Text::EscapeMarkup(nasty));
    EXPECT_EQ(label->ParsedText(), "Jogador: " + nasty);
    // Both start false, so a name missing from the pieces fails the test just as a wrong weight
    // does.
    bool boldSeen = false, plainNameSeen = false;
    for (auto& p : label->Layout()) {
        if (p.text.find("Jogador") != std::string::npos) boldSeen = p.bold;
        if (p.text.find("Zé") != std::string::npos) plainNameSeen = !p.bold;
    }
    EXPECT_TRUE(boldSeen);
    EXPECT_TRUE(plainNameSeen);
}

TEST_F(TextTest, StylesReachTheLaidOutPieces) {
    label->color = Color::FromRgb(0x112233);
    label->SetText("<b>a</b><color=#FF0000>b</color><size=80>c</size>d");
    const auto& ps = label->Layout();
    // ASSERT stops the test on another count, before ps[3] could read past the end.
    ASSERT_EQ(ps.size(), 4u);
    EXPECT_TRUE(ps[0].bold);
    EXPECT_TRUE(ps[1].customColor);
    EXPECT_EQ(ps[1].color, Color::FromRgb(0xFF0000));
    EXPECT_FLOAT_EQ(ps[2].size, 80);
    EXPECT_FALSE(ps[3].bold);
    EXPECT_FALSE(ps[3].customColor);
    EXPECT_FLOAT_EQ(ps[3].size, 40);
}

TEST_F(TextTest, WrapsWordsInsideTheRectAndAligns) {
    RectTransform::Of(label->gameObject())->sizeDelta = {300, 400};
    label->alignment = TextAlignment::TopLeft;
    label->SetText("uma pergunta bem comprida para caber");
    float top = -1e9f, left = 1e9f;
    int lines = 0;
    float lastTop = 1e9f;
    for (auto& p : label->Layout()) {
        EXPECT_LE(p.x + p.width, 150 + 1) << p.text;  // inside the rect (local x from -150 to 150)
        left = std::min(left, p.x);
        top = std::max(top, p.top);
        // y grows upwards, so a lower line has a smaller top. lastTop starts huge, which makes the
        // first piece count as line one.
        if (p.top < lastTop - 0.1f) {
            ++lines;
            lastTop = p.top;
        }
    }
    EXPECT_GE(lines, 3);
    EXPECT_FLOAT_EQ(left, -150);
    EXPECT_FLOAT_EQ(top, 200);
}

TEST_F(TextTest, AutoSizeShrinksToFit) {
    RectTransform::Of(label->gameObject())->sizeDelta = {300, 60};
    label->autoSize = true;
    label->fontSizeMin = 10;
    label->SetText("um texto longo demais para esta caixa");
    EXPECT_LT(label->EffectiveFontSize(), 40);
    // The half unit above the box height of 60 is slack for rounding.
    EXPECT_LE(label->PreferredSize().y, 60.5f);
}

TEST_F(TextTest, LinkUnderAPoint) {
    label->alignment = TextAlignment::TopLeft;
    label->SetText("Leia os <link=\"termos\">termos</link> e a <link=\"privacidade\">política</link>");
    ASSERT_EQ(label->LinkCount(), 2);
    EXPECT_EQ(label->LinkId(1), "privacidade");
    EXPECT_EQ(label->LinkId(5), "");
    auto* rt = RectTransform::Of(label->gameObject());
    Affine2 m = rt->LocalToCanvas();
    for (auto& p : label->Layout()) {
        // The piece's centre, half a height below its top, turned from label to canvas units.
        Vec2 mid = m.Apply({p.x + p.width / 2, p.top - p.height / 2});
        EXPECT_EQ(label->FindLinkAt(mid), p.linkIndex) << p.text;
    }
    EXPECT_EQ(label->FindLinkAt({5, 5}), -1);
}

TEST_F(TextTest, Utf8Helpers) {
    EXPECT_EQ(Utf8Length("ação"), 4);
    // ç takes two bytes, so this prefix is 3 bytes long; a cut counted in bytes would split the
    // letter.
    EXPECT_EQ(Utf8Prefix("ação", 2), "aç");
    EXPECT_EQ(Utf8Prefix("ação", 10), "ação");
    EXPECT_EQ(Utf8Prefix("ação", 0), "");
}

}  // namespace

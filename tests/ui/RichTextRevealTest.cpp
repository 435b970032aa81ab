// The typing reveal against the label that shows it: every cut of a text reads, in the label,
// as the same first characters of the whole text with the same styles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/tween/RichTextReveal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/UiFixture.h"

using namespace engine;

namespace {

// What the label shows: each shown byte with the style it is drawn in, the text without
// markup, and the count of characters (line breaks included, as the reveal counts them).
struct Reading {
    std::vector<std::string> styledBytes;
    std::string shown;
    size_t characters = 0;
    std::vector<std::string> links;
};

class RichTextRevealTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = CreateCanvas("Canvas");
        label = CreateText(canvas->gameObject(), "Label", "", 40, Color::White(), {900, 400});
        label->wordWrap = false;  // a wrap would drop the space at a break, differently for a part
    }

    Reading Read(const std::string& markup) {
        label->SetText(markup);
        Reading r;
        for (auto& p : label->Layout()) {
            std::string style = std::to_string(p.size) + (p.bold ? "b" : "") + (p.customColor ? "c" : "") +
                                std::to_string(p.color.r) + std::to_string(p.color.g) + std::to_string(p.color.b) + "l" +
                                std::to_string(p.linkIndex);
            if (p.spriteIndex >= 0) r.styledBytes.push_back(style + "#" + std::to_string(p.spriteIndex));
            for (char c : p.text) r.styledBytes.push_back(style + ":" + c);
        }
        r.shown = label->ParsedText();
        r.characters = size_t(label->CharacterCount()) + size_t(std::count(r.shown.begin(), r.shown.end(), '\n'));
        for (int i = 0; i < label->LinkCount(); ++i) r.links.push_back(label->LinkId(i));
        return r;
    }

    template <class T>
    static bool IsPrefix(const T& part, const T& whole) {
        return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
    }

    Canvas* canvas = nullptr;
    Text* label = nullptr;
};

TEST_F(RichTextRevealTest, EveryCutReadsAsThePartOfTheWhole) {
    const std::string markups[] = {
        "<b>Qual é</b> a cor?",
        "<color=#FF0000>red <size=50>big</size></color>!",
        "<link=\"amigos\">link</link> x <link=b>y</link>",
        "Olá <sprite=3> mundo",
        "linha 1\nlinha 2<br>3",
        "a < b <i>c</i> <u>d</u>",
        "<unknown>x",
        "<B>ab</B>",
        "<b><color=red>ab</b>c</color>d",
        "\xC3<b>x</b>y",
        "ok\xF0<size=60>z</size>",
        "<s</size>ize=60>grande",
        "<b><s</b>ize=60>x</b>",
        "<color=red>a<size=5",
        "<b>a<link=x",
        "<noparse><b>x</b></noparse>y",
        Text::EscapeMarkup("</noparse><b>") + "<b>z</b>",
        "a\r\x80<b>b</b>",
        "<size=150%>m</size>n",
        "<link=a<b>x</link>",
        "<b><b><b>deep</b>",
        "<sprite=99999999999>s",
    };
    for (const std::string& markup : markups) {
        const Reading whole = Read(markup);
        const size_t total = RichTextReveal::VisibleLength(markup);
        EXPECT_EQ(total, whole.characters) << markup;
        for (size_t n = 0; n <= total + 1; ++n) {
            SCOPED_TRACE(markup + " @" + std::to_string(n));
            const std::string part = RichTextReveal::Reveal(markup, n);
            const Reading cut = Read(part);
            EXPECT_EQ(cut.characters, std::min(n, total)) << part;
            EXPECT_TRUE(IsPrefix(cut.shown, whole.shown)) << part << " shows " << cut.shown;
            EXPECT_TRUE(IsPrefix(cut.styledBytes, whole.styledBytes)) << part;
            EXPECT_TRUE(IsPrefix(cut.links, whole.links)) << part;
            if (n >= total) {
                EXPECT_EQ(cut.shown, whole.shown) << part;
                EXPECT_EQ(cut.styledBytes, whole.styledBytes) << part;
            }
        }
    }
}

}  // namespace

/*
 * Checks text that appears bit by bit: RichTextReveal cuts marked-up text after a number of
 * visible characters, and the Typing and Number tweens drive it or a count over time. The reveal
 * tests are plain calls without an engine, where every result must stay balanced markup. The tween
 * tests use a setter that stores the text and counts the writes. Scrambled output depends on
 * random numbers, so a scripted generator supplies them, and the order and number of draws become
 * part of what is checked.
 */
#include <deque>
#include <string>

#include "engine/core/Random.h"
#include "tests/tween/TweenFixture.h"

using namespace engine;

namespace {
// Hands out the given integers in turn, then zeros.
class ScriptedRandom : public IRandom {
public:
    explicit ScriptedRandom(std::deque<int> v) : values(std::move(v)) {}
    int Range(int lo, int hi) override {
        if (values.empty()) return lo;
        int v = values.front();
        values.pop_front();
        // The upper bound is exclusive, so a scripted value that is too large becomes hi - 1: 12
        // asked for in 0 to 10 gives 9.
        return std::clamp(v, lo, hi - 1);
    }
    float Range(float lo, float) override { return lo; }
    std::deque<int> values;
};
}  // namespace

TEST(RichTextRevealTest, KeepsTagsBalancedAtEveryCut) {
    struct Case {
        const char* markup;
        size_t visible;
        const char* expected;
    };
    // The count is in visible characters: a letter with an accent, a sprite, a line break or a
    // literal '<' is one each, and style tags are none. A count past the end gives the whole text.
    const Case cases[] = {
        {"abc", 0, ""},
        {"abc", 2, "ab"},
        {"abc", 9, "abc"},
        {"a<b>bc</b>d", 2, "a<b>b</b>"},
        {"a<b>bc</b>d", 3, "a<b>bc</b>"},
        {"a<b>bc</b>d", 1, "a"},  // no empty tag opened at the cut
        {"<color=#FF0000>red <size=50>big</size></color>!", 6, "<color=#FF0000>red <size=50>bi</size></color>"},
        {"<link=\"amigos\">link</link> x", 4, "<link=\"amigos\">link</link>"},
        {"Olá <sprite=3> mundo", 4, "Olá "},
        {"Olá <sprite=3> mundo", 5, "Olá <sprite=3>"},
        {"Olá <sprite=3> mundo", 6, "Olá <sprite=3> "},
        {"linha 1\nlinha 2", 9, "linha 1\nl"},
        {"ção", 2, "çã"},
        {"a < b <i>c", 5, "a <noparse><</noparse> b"},  // a lone '<' is text, kept from joining a tag
        {"<unknown>x", 3, "<noparse><</noparse>un"},      // so is an unknown tag
        {"a</b>b", 2, "ab"},                               // a closing tag that closes nothing is dropped
        {"<b><color=red>ab</b>c", 3, "<b><color=red>ab</b>c</b>"},  // a close ends the innermost style
        {"<B>ab</B>", 1, "<noparse><</noparse>"},          // tags are lower case
        {"\xC3<b>x</b>y", 2, "\xC3<b>x</b>"},             // a cut-off UTF-8 sequence keeps the '<' after it
        {"\xF0<b>x", 1, "\xF0"},
        {"<s</size>ize=60>ab", 99, "<noparse><</noparse>size=60>ab"},  // the dropped close joins nothing
        {"<color=red>a<size=5", 9, "<color=red>a<noparse><</noparse>size=5</color>"},
        {"<noparse><b>x</b></noparse>y", 2, "<noparse><</noparse>b"},
        {"<noparse><b>x</b></noparse>y", 9, "<noparse><</noparse>b>x<noparse><</noparse>/b>y"},
        {"a<br>b", 2, "a<br>"},
        {"a\r\x80" "b", 3, "a<noparse>\x80</noparse>b"},  // the stray byte stays its own character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.markup) + " @" + std::to_string(c.visible));
        EXPECT_EQ(RichTextReveal::Reveal(c.markup, c.visible), c.expected);
    }
    // Three letters, a space, the sprite and the newline make 6.
    EXPECT_EQ(RichTextReveal::VisibleLength("<b>Olá</b> <sprite=1>\n"), 6u);
    EXPECT_EQ(RichTextReveal::VisibleLength("<color=red></color>"), 0u);
    // Inside noparse the tag counts as its three characters; with the a and the line break that
    // makes 5.
    EXPECT_EQ(RichTextReveal::VisibleLength("<noparse><b></noparse>a<br>"), 5u);
}

TEST(RichTextRevealTest, ScrambleFillsHiddenCharactersAndKeepsTags) {
    // One number is drawn for each hidden letter: b, c and d become 0, 1 and 2. The space and the
    // tags stay and draw nothing, so the 3 is left over.
    ScriptedRandom rng({0, 1, 2, 3});
    std::string out = RichTextReveal::Reveal("ab <b>cd</b>", 1, ScrambleMode::Numerals, {}, rng);
    EXPECT_EQ(out, "a0 <b>12</b>");
    // Index 1 must pick a whole character of the custom set, not its second byte.
    ScriptedRandom custom({1});
    EXPECT_EQ(RichTextReveal::Reveal("xy", 1, ScrambleMode::Custom, "áé", custom), "xé");
    // A drawn '<' is wrapped like a literal one, or it could open a tag in the output.
    ScriptedRandom angle({0});
    EXPECT_EQ(RichTextReveal::Reveal("xy", 1, ScrambleMode::Custom, "<", angle), "x<noparse><</noparse>");
}

class TextTweenTest : public tweentest::TweenTest {
protected:
    std::string text;
    TextSetter write = [this](const std::string& s) {
        text = s;
        ++writes;
    };
    int writes = 0;
};

TEST_F(TextTweenTest, TypingRevealsOverTimeAndStopsWhereKilled) {
    const std::string question = "<b>Qual é</b> a cor?";  // 13 visible characters, 0.1 s each
    Tween t = Tweens::Typing(write, question, 1.3f);
    // 0.25 s at 0.1 s each gives 2 whole characters, and 0.5 s gives 5, the last being the space.
    Quarters(1);
    EXPECT_EQ(text, "<b>Qu</b>");
    Quarters(1);
    EXPECT_EQ(text, "<b>Qual </b>");
    t.Kill();  // the buzzer: the rest is never typed
    Quarters(8);
    EXPECT_EQ(text, "<b>Qual </b>");

    writes = 0;
    Tweens::Typing(write, question, 1.3f);
    // These 80 frames cover one second, so writing every frame would go far beyond the 13 writes
    // counted below.
    Step(80, EIGHTH / 10);  // one write per new character, not per frame
    Quarters(4);
    EXPECT_EQ(text, question);
    EXPECT_EQ(writes, 13);
}

TEST_F(TextTweenTest, ScrambledTextShowsRandomCharactersUntilTheEnd) {
    // Each write draws one number per hidden character: three at the first quarter and two at the
    // second, which uses up the five.
    Random::Set(std::make_shared<ScriptedRandom>(std::deque<int>{0, 0, 0, 1, 1}));
    Tweens::Typing(write, "0250", 1, ScrambleMode::Uppercase);
    Quarters(1);
    EXPECT_EQ(text, "0AAA");
    Quarters(1);
    EXPECT_EQ(text, "02BB");
    Quarters(2);
    EXPECT_EQ(text, "0250");
}

TEST_F(TextTweenTest, NumberCountsAndScrambles) {
    Tweens::Number(write, 0, 100, 1).SetEase(Ease::Linear);
    Quarters(1);
    EXPECT_EQ(text, "25");
    Quarters(3);
    EXPECT_EQ(text, "100");

    Random::Set(std::make_shared<ScriptedRandom>(std::deque<int>{1, 2, 3, 4}));
    auto pad = [](int v) {
        std::string s = std::to_string(v);
        // The length check also keeps 4 - size from wrapping around, as it is unsigned. 250
        // becomes "0250", while 12345 stays as it is.
        return s.size() <= 3 ? std::string(4 - s.size(), '0') + s : s;
    };
    Tweens::Number(write, 7, 250, 0.5f, ScrambleMode::Numerals, pad);
    Quarters(1);
    // Halfway through, all four places are still random: unlike typing, a scrambled number shows
    // none of its digits before the end.
    EXPECT_EQ(text, "1234");
    Quarters(1);
    EXPECT_EQ(text, "0250");
}

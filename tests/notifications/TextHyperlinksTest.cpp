// Links in labels: colours under the finger, press and release, the URL opener.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/links/TextHyperlinks.h"
#include "foundation/links/UrlOpener.h"
#include "foundation/ui/Palette.h"
#include "tests/support/UiFixture.h"

using namespace engine;

namespace {

// The accepted rows show that the scheme matches in either case and that a path is optional. The
// refused ones cover a missing or different scheme, an empty host, a space or line break inside
// the address, and a character before the scheme.
TEST(UrlOpenerTest, OnlyAbsoluteWebAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://exemplo.com.br/termos", true},
        {"http://exemplo.com.br", true},
        {"HTTPS://EXEMPLO.COM.BR/x?y=1#z", true},
        {"https://exemplo.com.br/?q=$(id);rm", true},  // passed as one argument, never to a shell
        {"termos", false},
        {"", false},
        {"https://", false},
        {"https:///caminho", false},
        {"ftp://exemplo.com.br", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://exemplo.com.br", false},
        {"https://exemplo.com.br/a b", false},
        {"https://exemplo.com.br/\nx", false},
        {"//exemplo.com.br", false},
    };
    // The address is streamed into the message so that a failing row can be told from the others.
    for (const auto& c : cases) EXPECT_EQ(UrlOpener::IsWebUrl(c.url), c.openable) << c.url;
}

// Points the desktop opener at a stand-in xdg-open that writes down its arguments.
class DesktopOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test processes running at the same time from sharing a folder
        // and reading each other's output.
        dir = std::filesystem::temp_directory_path() / ("fake_xdg_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        out = dir / "args.txt";
        // The script writes the argument count and the first argument to a .tmp file and then
        // renames it. WaitForArgs polls for the final name, so it can't read a half-written file.
        std::ofstream(dir / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << ".tmp\"\nmv \""
                                        << out.string() << ".tmp\" \"" << out.string() << "\"\n";
        std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
        // The folder goes in front of the old PATH, so this xdg-open is found first while the
        // script can still find mv in the system folders.
        Keep("PATH", (dir.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "")).c_str());
        Keep("DISPLAY", ":99");
        // With the Wayland variable gone, DISPLAY alone decides whether a display seems present,
        // whatever desktop the tests run on.
        Keep("WAYLAND_DISPLAY", nullptr);
    }
    void TearDown() override {
        for (auto& [name, value] : saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        std::filesystem::remove_all(dir);
    }
    // Sets a variable, or unsets it when value is null, after noting what it held. The old text is
    // copied before setenv, which may invalidate the pointer from getenv, and nullopt tells an
    // unset variable from an empty one.
    void Keep(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }
    // The opener starts another process, so its output arrives later. This waits at most 500 x 10
    // ms, about 5 s, and returns an empty string if the file doesn't appear.
    std::string WaitForArgs() {
        for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir, out;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(DesktopOpenerTest, TheAddressIsOneArgumentAndNoShellReadsIt) {
    // Each piece is something a shell would act on: a command substitution that creates the file
    // pwned, a separator, quotes, a pipe and backquotes.
    const std::string url = "https://exemplo.com.br/?q=$(touch${IFS}pwned);echo'x'|cat&y=`id`";
    ASSERT_TRUE(UrlOpener::IsWebUrl(url));
    EXPECT_TRUE(UrlOpener::DesktopOpen(url));
    // The script prints the argument count first, so "1" proves the address wasn't split, and the
    // second line proves it arrived unchanged.
    EXPECT_EQ(WaitForArgs(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST_F(DesktopOpenerTest, NoDisplayMeansNothingStarts) {
    Keep("DISPLAY", nullptr);
    EXPECT_FALSE(UrlOpener::DesktopOpen("https://exemplo.com.br"));
    // A process started by mistake would need a moment to write its file, so checking at once
    // could pass for the wrong reason.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(out));
}

constexpr const char* TERMS = "https://exemplo.com.br/termos";
constexpr const char* PRIVACY = "https://exemplo.com.br/privacidade";

class LinksTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The lambda holds this fixture, so TearDown has to reset the opener before the fixture is
        // gone.
        UrlOpener::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Canvas* canvas = CreateCanvas("Settings");
        label = CreateText(canvas->gameObject(), "Legal", "", 48, Keldrun::Palette::TEXT, {1000, 300});
        // Links are numbered in text order: 0 is the terms, 1 is the privacy policy and 2 is the
        // plain word "ajuda". The tests use these indexes.
        label->SetText(std::string("Leia os <link=\"") + TERMS + "\">termos de uso</link> e a <link=\"" + PRIVACY +
                       "\">política</link> ou <link=\"ajuda\">ajuda</link>.");
        links = label->gameObject()->AddComponent<TextHyperlinks>();
        links->OnClickedID = [this](const std::string& id) { pressedIds.push_back(id); };
        Step();
    }
    void TearDown() override {
        UrlOpener::ResetOpener();
        UiTest::TearDown();
    }
    // A screen point on link `index`, found by hit-testing the label's rect.
    Vec2 PointOn(int index) {
        Rect r = RectTransform::Of(label->gameObject())->WorldRect();
        // Walks a grid of 4 units and accepts x only if x + 6 is on the same link, then returns x
        // + 3. The point thus has link on both sides and doesn't sit on a glyph's very edge.
        for (float y = r.y; y <= r.y + r.h; y += 4)
            for (float x = r.x; x <= r.x + r.w; x += 4)
                if (label->FindLinkAt({x, y}) == index && label->FindLinkAt({x + 6, y}) == index) return {x + 3, y};
        ADD_FAILURE() << "no point on link " << index;
        return {};
    }
    // Looks along the middle row for a spot where FindLinkAt gives a negative index, and falls
    // back to a point just inside the rect's corner.
    Vec2 PlainPoint() {
        Rect r = RectTransform::Of(label->gameObject())->WorldRect();
        for (float x = r.x + 2; x <= r.x + r.w; x += 4)
            if (label->FindLinkAt({x, r.y + r.h / 2}) < 0) return {x, r.y + r.h / 2};
        return {r.x + 1, r.y + 1};
    }
    // The move is only queued; the Step is what lets the label's links react to it.
    void MoveTo(Vec2 p) {
        Input::QueuePointerMove(p);
        Step();
    }
    Text* label = nullptr;
    TextHyperlinks* links = nullptr;
    std::vector<std::string> opened, pressedIds;
};

TEST_F(LinksTest, PressAndLiftOnALinkOpensItAndMarksItUsed) {
    Vec2 on = PointOn(0);
    PressAt(on);
    EXPECT_EQ(pressedIds, std::vector<std::string>{TERMS});
    EXPECT_EQ(links->ShownColor(0), links->pressedColor);
    EXPECT_TRUE(opened.empty());  // opens on release
    ReleaseAt(on);
    EXPECT_EQ(opened, std::vector<std::string>{TERMS});
    EXPECT_TRUE(links->IsUsed(0));
    // The pointer still rests on the link after the release, so the used and hovered colour shows
    // until it moves away.
    EXPECT_EQ(links->ShownColor(0), links->usedHoveredColor);
    MoveTo(PlainPoint());
    EXPECT_EQ(links->ShownColor(0), links->usedColor);
    MoveTo(on);
    EXPECT_EQ(links->ShownColor(0), links->usedHoveredColor);
    PressAt(on);
    EXPECT_EQ(links->ShownColor(0), links->usedPressedColor);
    ReleaseAt(on);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_FALSE(links->IsUsed(1));
}

// The id is reported on press, but opening and marking as used need the release to land on the
// pressed link. Here the press is on link 1 and the release on link 0, so neither counts.
TEST_F(LinksTest, LiftingElsewhereOpensNothing) {
    PressAt(PointOn(1));
    EXPECT_EQ(pressedIds, std::vector<std::string>{PRIVACY});
    Input::QueuePointerMove(PointOn(0));
    Step();
    ReleaseAt(PointOn(0));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(links->IsUsed(0));
    EXPECT_FALSE(links->IsUsed(1));
    EXPECT_EQ(links->pressedLinkIndex, -1);
    MoveTo(PlainPoint());
    EXPECT_FALSE(links->ShownColor(0));
    EXPECT_FALSE(links->ShownColor(1));  // back to the label's own colours
}

TEST_F(LinksTest, HoverColoursTheLinkUnderThePointerOnly) {
    MoveTo(PointOn(1));
    EXPECT_EQ(links->hoveredLinkIndex, 1);
    EXPECT_EQ(links->ShownColor(1), links->hoveredColor);
    MoveTo(PointOn(0));
    EXPECT_EQ(links->ShownColor(0), links->hoveredColor);
    EXPECT_FALSE(links->ShownColor(1));
    MoveTo(PlainPoint());
    EXPECT_EQ(links->hoveredLinkIndex, -1);
    EXPECT_FALSE(links->ShownColor(0));
}

// The switch affects the opener alone: the id is still reported and the link still becomes used.
TEST_F(LinksTest, TheOwnerCanTurnTheAutomaticOpenOff) {
    links->openUrlOnRelease = false;
    TapAt(PointOn(0));
    EXPECT_EQ(pressedIds, std::vector<std::string>{TERMS});
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(links->IsUsed(0));
}

// OnClickedID receives any id, so an owner can act on words such as "ajuda"; the web address check
// stands only before the opener.
TEST_F(LinksTest, PlainWordIdsAreReportedButNeverOpened) {
    TapAt(PointOn(2));
    EXPECT_EQ(pressedIds, std::vector<std::string>{"ajuda"});
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Contains("Not a web address, not opened: ajuda"));
}

TEST_F(LinksTest, AnOverlayLabelNeedsNoCamera) {
    EXPECT_FALSE(links->mainCamera);
    EXPECT_EQ(links->textLabel.Get(), label);
    EXPECT_TRUE(label->raycastTarget);
}

}  // namespace

// The headless renderer: a screenshot of a built screen, with text, shapes and an image.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/Picture.h"
#include "tests/support/PixelAt.h"
#include "tests/support/UiFixture.h"

using namespace engine;

namespace {

class RenderTest : public testsupport::UiTest {};

using testsupport::PixelAt;

TEST_F(RenderTest, ScreenshotShowsCanvasAndWorld) {
    GameObject* camGo = GameObject::Create("Main Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::FromRgb(0x000080);
    GameObject* ball = GameObject::Create("Ball");
    // Two units above the middle of the view, in a part of the screen that no canvas image covers.
    ball->localPosition = {0, 2, 0};
    auto* sr = ball->AddComponent<SpriteRenderer>();
    sr->shape = SpriteRenderer::Shape::Circle;
    sr->color = Color::FromRgb(0x00FF00);

    Canvas* canvas = CreateCanvas("Canvas");
    Image* red = CreateImage(canvas->gameObject(), "Red", Color::FromRgb(0xFF0000), {540, 480});
    RectTransform::Of(red->gameObject())->Place({0, 1}, {0, 0}, {540, 480});  // top-left quarter
    Image* faded = CreateImage(canvas->gameObject(), "Faded", Color::White(), {540, 480});
    RectTransform::Of(faded->gameObject())->Place({1, 1}, {0, 0}, {540, 480});
    // Group alpha 0 must hide the white image completely; the probe on the right then finds the
    // camera's background.
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    // Sends accented letters, bold tags and a long dash through text drawing. No pixel of it is
    // probed.
    CreateText(canvas->gameObject(), "Text", "Ação <b>Atenção</b> — ç ã é", 60);
    Image* pic = CreateImage(canvas->gameObject(), "Badge", Color::White(), {300, 300});
    pic->sprite = "ui/badge.png";
    RectTransform::Of(pic->gameObject())->Place({0.5f, 0}, {0, 100}, {300, 300});
    Step();

    std::string path = std::string(UI_TEST_OUTPUT_DIR) + "/render_test.png";
    // A picture left by an earlier run could otherwise be loaded and checked in place of the new
    // one.
    std::filesystem::remove(path);
    ASSERT_TRUE(Screenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    // The shot is half the 1080 x 1920 reference size, so canvas lengths are halved in the probes
    // below.
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    SDL_Color tl = PixelAt(s, 50, 50);
    EXPECT_EQ(tl.r, 255);
    EXPECT_EQ(tl.g, 0);
    SDL_Color tr = PixelAt(s, 500, 50);  // fully faded: background shows
    // 128 is the 0x80 of the camera's background colour.
    EXPECT_EQ(tr.b, 128);
    EXPECT_EQ(tr.r, 0);
    // At 960 px for 10 units a unit is 96 px, so the ball's centre is 192 px above the middle, at
    // y = 288 counted from the top.
    SDL_Color ballPx = PixelAt(s, 270, 480 - 2 * 96);
    EXPECT_EQ(ballPx.g, 255);
    // In the shot the badge is 150 px square and starts 50 px above the bottom edge. The probe at
    // (220, 835) is at half its height, 50 px left of its centre.
    SDL_Color badge = PixelAt(s, 270 - 50, 960 - 50 - 75);  // the blue half of the picture
    EXPECT_GT(badge.b, 200);
    SDL_FreeSurface(s);
}

// A camera draws two coloured blocks into a reference-size target; a RawImage shows the
// target over the whole canvas, turned and scaled per case. Probes are in target pixels.
constexpr int TARGET_W = 1080, TARGET_H = 1920, VIEW_LAYER = 3;
constexpr unsigned VIEW_BG = 0x16202C, GREEN = 0x00C000, RED = 0xE00000;
// Centre and half extents make the distance to an edge easy to compute. The first block has its
// centre at (271.2, 1440) and spans x 79.2 to 463.2 and y 1056 to 1824.
struct Block {
    float cx, cy, halfW, halfH;  // target pixels, y down
    unsigned rgb;
};
// World (camera size 5: 192 px a unit) (-1.4, -2.5) and (1.4, 2.5), 2 x 4 units.
constexpr Block BLOCKS[] = {{540 - 1.4f * 192, 960 + 2.5f * 192, 192, 384, GREEN}, {540 + 1.4f * 192, 960 - 2.5f * 192, 192, 384, RED}};

// Builds the scene in whatever scene is current and returns the picture object, whose transform
// the caller needs to map target points to the screen. The blocks are placed in world units, so a
// target of another size but the same proportions shows the same layout.
GameObject* BuildTargetView(float rotation, float scale, int targetW = TARGET_W, int targetH = TARGET_H) {
    GameObject* mainGo = GameObject::Create("Main Camera");
    mainGo->SetTag("MainCamera");
    // The main camera draws no layer, so the blocks can reach the screen only by way of the target
    // texture.
    mainGo->AddComponent<Camera>()->cullingMask = 0;
    auto* view = GameObject::Create("ViewCamera")->AddComponent<Camera>();
    // Bit 3 of the mask matches the layer set on each block below. If the two differ, the view
    // shows only its background.
    view->cullingMask = 1u << VIEW_LAYER;
    view->backgroundColor = Color::FromRgb(VIEW_BG);
    view->targetTexture = RenderTexture::Create(targetW, targetH);
    for (const Block& b : BLOCKS) {
        GameObject* go = GameObject::Create("Block");
        // Turns target pixels back into world units and flips y: (271.2 - 540) / 192 = -1.4 and
        // (960 - 1440) / 192 = -2.5.
        go->localPosition = {(b.cx - 540) / 192, (960 - b.cy) / 192, 0};
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->size = {b.halfW * 2 / 192, b.halfH * 2 / 192};
        sr->color = Color::FromRgb(b.rgb);
        sr->layer = VIEW_LAYER;
    }
    Canvas* canvas = CreateCanvas("Canvas");
    GameObject* picture = CreateUiObject("Picture", canvas->gameObject());
    RectTransform::Of(picture)->Stretch();
    // The camera draws into the same texture that the picture shows.
    picture->AddComponent<RawImage>()->texture = view->targetTexture;
    picture->localRotation = rotation;
    picture->localScale = {scale, scale, 1};
    return picture;
}

struct FullScreenCase {
    // Also used in the test's name and in the file name of its picture, so it must be unique and
    // hold only characters that GoogleTest allows in names.
    const char* name;
    int screenW, screenH;
    float rotation, scale;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Failures then show the case's name and not its raw bytes.
void PrintTo(const FullScreenCase& c, std::ostream* os) { *os << c.name; }

class FullScreenTargetTest : public testsupport::UiTest, public ::testing::WithParamInterface<FullScreenCase> {};

// The software rasteriser once overflowed on big textured triangles and sampled outside the
// texture: every probe away from the block edges must show the block or the background.
TEST_P(FullScreenTargetTest, ShowsTheTargetIntact) {
    const FullScreenCase& c = GetParam();
    // Replaces the fixture's renderer with one of the case's size; the width check below confirms
    // that the shot came from it.
    renderer = std::make_unique<Renderer>(RendererOptions{true, c.screenW, c.screenH});
    ASSERT_TRUE(renderer->Ok());
    GameObject* picture = BuildTargetView(c.rotation, c.scale);
    Step();
    testsupport::Picture shot = Shot(testsupport::OutputPath(std::string("full_screen_target_") + c.name + ".png"));
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot.Width(), c.screenW);
    // Upright (turned by half turns) it is one blit; turned otherwise it goes in tiles.
    EXPECT_EQ(renderer->LastFrameStats().trianglesSplit > 0, std::fmod(c.rotation, 180.f) != 0) << c.name;

    auto* rt = RectTransform::Of(picture);
    Rect local = rt->GetRect();
    // Includes the picture's rotation and scale, so the probes follow it wherever the case puts
    // it.
    Affine2 toCanvas = rt->LocalToCanvas();
    // Shot pixels per canvas unit: 1 for a width of 1080 and 0.5 for 540.
    float px = float(c.screenW) / REFERENCE_WIDTH;
    int checked = 0, wrong = 0;
    std::string firstWrong;
    // Probes a grid of 22 x 40 points, 880 in all before any are skipped, and compares each with
    // the colour worked out from BLOCKS.
    for (int ty = 24; ty < TARGET_H; ty += 48)
        for (int tx = 24; tx < TARGET_W; tx += 48) {
            unsigned expected = VIEW_BG;
            bool nearEdge = false;
            for (const Block& b : BLOCKS) {
                // Signed distances to the block's edges, negative inside. For (264, 1464) and the
                // first block they are -184.8 and -360, so green is expected.
                float dx = std::fabs(float(tx) - b.cx) - b.halfW, dy = std::fabs(float(ty) - b.cy) - b.halfH;
                if (dx < 0 && dy < 0) expected = b.rgb;
                // Leaves out points within 12 target pixels of an edge, where scaling and rounding
                // may mix colours. Testing the other axis against 12 as well includes the corners
                // but not the endless line along the edge.
                if (std::fabs(dx) < 12 && dy < 12) nearEdge = true;
                if (std::fabs(dy) < 12 && dx < 12) nearEdge = true;
            }
            if (nearEdge) continue;
            // Target y runs down and local y runs up, hence the 1 - ty / H: the row at 24 lies at
            // 0.9875 of the height. The rect's own origin is added because it need not be zero.
            Vec2 canvasPt = toCanvas.Apply({local.x + float(tx) / TARGET_W * local.w, local.y + (1 - float(ty) / TARGET_H) * local.h});
            int sx = int(std::lround(canvasPt.x * px)), sy = int(std::lround((REFERENCE_HEIGHT - canvasPt.y) * px));
            // A turned or enlarged picture reaches past the screen, so probes that land outside it
            // or within 2 px of its border are skipped.
            if (sx < 2 || sy < 2 || sx >= c.screenW - 2 || sy >= c.screenH - 2) continue;
            ++checked;
            SDL_Color got = shot.At(sx, sy);
            if (!testsupport::Near(got, testsupport::Rgb(expected), 8)) {
                // Every miss is counted, but only the first is described, which keeps the failure
                // message short.
                if (!wrong++)
                    firstWrong = "target (" + std::to_string(tx) + "," + std::to_string(ty) + ") at (" + std::to_string(sx) + "," +
                                 std::to_string(sy) + ") is " + std::to_string(got.r) + "," + std::to_string(got.g) + "," +
                                 std::to_string(got.b);
            }
        }
    // With so many ways to skip a probe, the test could pass without comparing anything; this
    // makes sure enough points were left.
    EXPECT_GT(checked, 200);
    EXPECT_EQ(wrong, 0) << firstWrong;
}

// The angles 0 and 180 leave no remainder in the fmod check and must not be split; 10 and -25 do
// and must be.
INSTANTIATE_TEST_SUITE_P(Cases, FullScreenTargetTest,
                         ::testing::Values(FullScreenCase{"FullSizeUpright", 1080, 1920, 0, 1},
                                           FullScreenCase{"FullSizeUpsideDown", 1080, 1920, 180, 1},
                                           FullScreenCase{"FullSizeTilted", 1080, 1920, 10, 1.3f},
                                           FullScreenCase{"HalfSizeUpright", 540, 960, 0, 1},
                                           FullScreenCase{"HalfSizeTilted", 540, 960, -25, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Translucent flat shapes are drawn as pieces; where the pieces meet nothing may be blended
// twice or left out, so every pixel is either the background or the one blended colour.
struct FlatShapeCase {
    const char* name;
    ImageShape shape;
    float fill;  // below 1: a radial fill (a pie slice)
    // A circle covers pi / 4 = 0.785 of its square. The rounded panel has a radius of 160 / 800 =
    // 0.2 and loses (4 - pi) * 0.04, leaving 0.966. The pie slice is cut from the inscribed
    // circle, so it covers 0.7 * 0.785 = 0.55.
    double area; // share of the rect covered
};
void PrintTo(const FlatShapeCase& c, std::ostream* os) { *os << c.name; }

class FlatShapeTest : public testsupport::UiTest, public ::testing::WithParamInterface<FlatShapeCase> {};

TEST_P(FlatShapeTest, TranslucentShapeIsOneEvenColour) {
    const FlatShapeCase& c = GetParam();
    constexpr unsigned BG = 0x203040;
    Canvas* canvas = CreateCanvas("Canvas");
    // Created before the shape, so it lies underneath and gives the blend a known colour.
    RectTransform::Of(CreateImage(canvas->gameObject(), "Bg", Color::FromRgb(BG))->gameObject())->Stretch();
    Image* shape = CreateImage(canvas->gameObject(), "Shape", Color{1, 1, 1, 0.5f}, {800, 800});
    shape->shape = c.shape;
    shape->cornerRadius = 160;
    if (c.fill < 1) {
        shape->type = ImageType::Filled;
        shape->fillMethod = FillMethod::Radial360;
        shape->fillAmount = c.fill;
    }
    Step();
    testsupport::Picture shot = Shot(testsupport::OutputPath(std::string("flat_shape_") + c.name + ".png"));
    ASSERT_TRUE(shot);
    // The 800 x 800 rect sits in the middle: 400 x 400 pixels at (70, 280).
    SDL_Color inside = shot.At(270 - 40, 480 - 40);
    // The sample stands for the one blended colour in the loop below. If it matched the
    // background, the two kinds of pixel could not be told apart.
    ASSERT_FALSE(testsupport::Near(inside, testsupport::Rgb(BG), 8));
    int covered = 0, other = 0;
    // Scans the shape's rect with 10 px more on each side, so that anything drawn outside it is
    // found too.
    for (int y = 270; y < 690; ++y)
        for (int x = 60; x < 480; ++x) {
            SDL_Color px = shot.At(x, y);
            // Half white over red 0x20 gives about 144, and blending it twice about 199, which
            // matches neither colour and lands in other. Softened edge pixels would be counted
            // there as well.
            if (testsupport::Near(px, inside, 1)) ++covered;
            else if (!testsupport::Near(px, testsupport::Rgb(BG), 1)) ++other;
        }
    EXPECT_EQ(other, 0);
    // This catches pieces left out, which look like plain background and so don't add to other.
    EXPECT_NEAR(covered / (400.0 * 400.0), c.area, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FlatShapeTest,
                         ::testing::Values(FlatShapeCase{"Circle", ImageShape::Circle, 1, 3.14159 / 4},
                                           FlatShapeCase{"RoundedPanel", ImageShape::Rounded, 1, 1 - (4 - 3.14159) * 0.2 * 0.2},
                                           FlatShapeCase{"PieSlice", ImageShape::Rectangle, 0.7f, 0.7 * 3.14159 / 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each load of a view makes a new target; the old one's pixels go with its scene.
TEST_F(RenderTest, ReloadedViewsDoNotKeepTheirOldTargets) {
    renderer = std::make_unique<Renderer>(RendererOptions{});
    ASSERT_TRUE(renderer->Ok());
    Register("View", [](Scene&) { BuildTargetView(0, 1, 270, 480); });
    // A target kept from an earlier load would raise the count to 2 on the second round.
    for (int load = 0; load < 4; ++load) {
        LoadNow("View");
        renderer->RenderFrame();
        EXPECT_EQ(renderer->LastFrameStats().renderTargets, 1) << "load " << load;
    }
}

// A label is drawn into a texture once and reused until its text changes.
TEST_F(RenderTest, LabelsAreRasterisedOnlyWhenTheyChange) {
    renderer = std::make_unique<Renderer>(RendererOptions{});
    ASSERT_TRUE(renderer->Ok());
    Canvas* canvas = CreateCanvas("Canvas");
    CreateText(canvas->gameObject(), "Title", "Placar", 60);
    Text* score = CreateText(canvas->gameObject(), "Score", "10", 60);
    RectTransform::Of(score->gameObject())->SetAnchoredPosition({0, -300});
    Step();
    renderer->RenderFrame();
    // Both labels are new to this renderer, so the first frame has to draw each of them.
    EXPECT_EQ(renderer->LastFrameStats().textsRasterised, 2);
    renderer->RenderFrame();
    // Nothing changed between the two frames, so both textures are reused.
    EXPECT_EQ(renderer->LastFrameStats().textsRasterised, 0);
    score->SetText("11");
    Step();
    renderer->RenderFrame();
    // Only the score is drawn again; the title keeps its texture.
    EXPECT_EQ(renderer->LastFrameStats().textsRasterised, 1);
}

TEST_F(RenderTest, RealFontsMeasureWiderForBoldAndLongerText) {
    Renderer r;
    // The measurer is fetched after the renderer has come up, and r stays alive until the last
    // measurement.
    ASSERT_TRUE(r.Ok());
    ITextMeasurer* m = Text::Measurer();
    EXPECT_GT(m->MeasureWidth("Ação", 40, false), 40);
    // Strictly wider, so measuring bold text with the regular widths would fail.
    EXPECT_GT(m->MeasureWidth("Ação", 40, true), m->MeasureWidth("Ação", 40, false));
    EXPECT_GT(m->LineHeight(40, false), 40);
}

}  // namespace

// The headless renderer: a screenshot of a built screen, with text, shapes and an image.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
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
    ball->localPosition = {0, 2, 0};
    auto* sr = ball->AddComponent<SpriteRenderer>();
    sr->shape = SpriteRenderer::Shape::Circle;
    sr->color = Color::FromRgb(0x00FF00);

    Canvas* canvas = CreateCanvas("Canvas");
    Image* red = CreateImage(canvas->gameObject(), "Red", Color::FromRgb(0xFF0000), {540, 480});
    RectTransform::Of(red->gameObject())->Place({0, 1}, {0, 0}, {540, 480});  // top-left quarter
    Image* faded = CreateImage(canvas->gameObject(), "Faded", Color::White(), {540, 480});
    RectTransform::Of(faded->gameObject())->Place({1, 1}, {0, 0}, {540, 480});
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    CreateText(canvas->gameObject(), "Text", "Ação <b>Atenção</b> — ç ã é", 60);
    Image* pic = CreateImage(canvas->gameObject(), "Badge", Color::White(), {300, 300});
    pic->sprite = "ui/badge.png";
    RectTransform::Of(pic->gameObject())->Place({0.5f, 0}, {0, 100}, {300, 300});
    Step();

    std::string path = std::string(UI_TEST_OUTPUT_DIR) + "/render_test.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(Screenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    SDL_Color tl = PixelAt(s, 50, 50);
    EXPECT_EQ(tl.r, 255);
    EXPECT_EQ(tl.g, 0);
    SDL_Color tr = PixelAt(s, 500, 50);  // fully faded: background shows
    EXPECT_EQ(tr.b, 128);
    EXPECT_EQ(tr.r, 0);
    SDL_Color ballPx = PixelAt(s, 270, 480 - 2 * 96);
    EXPECT_EQ(ballPx.g, 255);
    SDL_Color badge = PixelAt(s, 270 - 50, 960 - 50 - 75);  // the blue half of the picture
    EXPECT_GT(badge.b, 200);
    SDL_FreeSurface(s);
}

TEST_F(RenderTest, RealFontsMeasureWiderForBoldAndLongerText) {
    Renderer r;
    ASSERT_TRUE(r.Ok());
    ITextMeasurer* m = Text::Measurer();
    EXPECT_GT(m->MeasureWidth("Ação", 40, false), 40);
    EXPECT_GT(m->MeasureWidth("Ação", 40, true), m->MeasureWidth("Ação", 40, false));
    EXPECT_GT(m->LineHeight(40, false), 40);
}

}  // namespace

/*
 * Checks how the screen's shape drives avatar scaling, canvas size, the world camera and window
 * input. The tests set a screen size, step the engine where components need frames, and compare
 * with values worked out from the height to width ratio. The aspect factor is (ratio - 1.33) /
 * 0.44, and both scaling components start at minScale and add that factor times the distance to
 * maxScale. The plain one stays within its bounds, while the skeletal one may leave them but never
 * drops to zero or below.
 */
#include <gtest/gtest.h>

#include "backend/avatar/SkeletonViewAspectScale.h"
#include "backend/avatar/TemplatesEquip.h"
#include "backend/avatar/TransformScale.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/EngineFixture.h"

namespace {

class ScreenShapeTest : public testsupport::EngineTest {
protected:
    // Builds the object inactive so that the bounds, and the rig for the skeletal kind, are set
    // before the component first becomes active.
    template <class T>
    T* Scaler(float minScale, float maxScale) {
        auto* go = engine::CreateUiObject("Avatar", canvas);
        go->SetActive(false);
        if constexpr (std::is_same_v<T, SkeletonViewAspectScale>) {
            auto* sa = go->AddComponent<engine::SkeletonAnimation>();
            sa->skeletonDataAsset = TemplatesEquip::RIG;
        }
        auto* t = go->AddComponent<T>();
        t->minScale = minScale;
        t->maxScale = maxScale;
        go->SetActive(true);
        return t;
    }
    void SetUp() override {
        EngineTest::SetUp();
        canvas = engine::CreateCanvas("Canvas", 0)->gameObject();
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(ScreenShapeTest, BothComponentsScaleByTheScreensShape) {
    // For 1920x1080 with bounds 0.5 and 1.5 the ratio is 0.5625 and the factor about -1.74, so the
    // skeletal scale would be 0.5 - 1.74 = -1.24 and the smallest scale is used instead. The
    // square screen with bounds 1 and 3 would give 1 - 0.75 * 2 = -0.5, which is floored as well.
    struct Case {
        int w, h;
        float minScale, maxScale;
        float plain, skeletal;
        bool floored;
    } cases[] = {
        // 2400 / 1080 = 2.22: the plain one stops at maxScale, the skeletal one goes on (2.03 steps).
        {1080, 2400, 0.8f, 1.2f, 1.2f, 0.8f + 2.0278f * 0.4f, false},
        // Square: minScale, and 0.75 steps below it.
        {1080, 1080, 0.8f, 1.2f, 0.8f, 0.8f - 0.75f * 0.4f, false},
        {1080, 1920, 0.8f, 1.2f, 1.2f, 0.8f + 1.0177f * 0.4f, false},
        {1536, 2048, 0.8f, 1.2f, 0.8f + 0.00758f * 0.4f, 0.8f + 0.00758f * 0.4f, false},
        // Landscape with wide bounds: the skeletal scale would turn negative.
        {1920, 1080, 0.5f, 1.5f, 0.5f, SkeletonViewAspectScale::SMALLEST_SCALE, true},
        {1080, 1080, 1.0f, 3.0f, 1.0f, SkeletonViewAspectScale::SMALLEST_SCALE, true},
    };
    for (const auto& c : cases) {
        // Every case starts from a fresh engine, so the canvas is made again instead of reusing
        // the pointer from SetUp, and objects of earlier cases cannot add to the log count.
        RestartEngine();
        canvas = engine::CreateCanvas("Canvas", 0)->gameObject();
        engine::Screen::SetSize(c.w, c.h);
        auto* plain = Scaler<TransformScale>(c.minScale, c.maxScale);
        auto* skeletal = Scaler<SkeletonViewAspectScale>(c.minScale, c.maxScale);
        log.Clear();
        Step(3);
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_NEAR(plain->gameObject()->localScale.x, c.plain, 1e-3f) << what;
        EXPECT_NEAR(skeletal->gameObject()->localScale.x, c.skeletal, 1e-3f) << what;
        EXPECT_FLOAT_EQ(skeletal->gameObject()->localScale.y, skeletal->gameObject()->localScale.x) << what;
        EXPECT_GT(skeletal->gameObject()->localScale.x, 0) << what;
        EXPECT_EQ(log.Count("would scale"), c.floored ? 1 : 0) << what;  // once, not every frame
    }
}

TEST_F(ScreenShapeTest, TheAspectFactorUsesTheStatedPrecision) {
    engine::Screen::SetSize(1080, 2400);
    const float ratio = 2400.f / 1080.f;
    // An exact comparison: the subtraction and division are done in double and rounded to float
    // once. The same sum done in float could differ in its last bits.
    EXPECT_EQ(engine::Screen::AspectFactor(), float((double(ratio) - 1.33) / 0.44));
    engine::Screen::SetSize(3, 4);
    EXPECT_NEAR(engine::Screen::AspectFactor(), 0.0076f, 1e-4f);
    engine::Screen::SetSize(9, 16);
    EXPECT_NEAR(engine::Screen::AspectFactor(), 1.0177f, 1e-4f);
    engine::Screen::SetSize(0, 10);  // refused: the shape stays
    EXPECT_NEAR(engine::Screen::Ratio(), 16.f / 9.f, 1e-6f);
}

TEST_F(ScreenShapeTest, TheSkeletonIsBuiltOnceUnlessAskedAgain) {
    // Equal bounds keep the scale at 1 whatever the screen's shape, so this test is about building
    // alone.
    auto* s = Scaler<SkeletonViewAspectScale>(1, 1);
    Step();
    ASSERT_TRUE(s->IsInitialized());
    ASSERT_TRUE(s->skeletonGraphic.Get() && s->skeletonGraphic->Valid());
    // The same pointer after a plain Initialize() shows that the skeleton was kept. The build
    // counter covers the forced call, where a new skeleton might reuse the old address.
    auto* built = s->skeletonGraphic->GetSkeleton();
    s->Initialize();
    EXPECT_EQ(s->skeletonGraphic->GetSkeleton(), built);
    EXPECT_EQ(s->Builds(), 1);
    s->Initialize(true);
    EXPECT_EQ(s->Builds(), 2);
    auto* t = Scaler<TransformScale>(1, 1);
    Step();
    EXPECT_TRUE(t->IsInitialized());
    EXPECT_EQ(t->rect.Get(), engine::RectTransform::Of(t->gameObject()));
}

TEST_F(ScreenShapeTest, TheCanvasHoldsTheReferenceAreaAndGrowsTheLongerWay) {
    // The canvas is the screen divided by the smaller of w / 1080 and h / 1920. For 1536x2048
    // these are 1.422 and 1.067, so the canvas is 1536 / 1.067 = 1440 by 1920. For 1920x1080 the
    // smaller is 0.5625, which gives 3413.33 by 1920.
    struct Case {
        int w, h;
        engine::Vec2 canvasSize;
    } cases[] = {{1080, 1920, {1080, 1920}}, {540, 960, {1080, 1920}}, {1080, 2400, {1080, 2400}},
                 {1536, 2048, {1440, 1920}}, {1080, 1080, {1920, 1920}}, {1920, 1080, {3413.333f, 1920}}};
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        const engine::Vec2 got = engine::Screen::CanvasSize();
        EXPECT_NEAR(got.x, c.canvasSize.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(got.y, c.canvasSize.y, 0.01f) << c.w << "x" << c.h;
        // A stretched root element fills the canvas.
        EXPECT_NEAR(engine::RectTransform::Of(canvas)->GetRect().h, c.canvasSize.y, 0.01f);
    }
    // A world camera keeps at least its 9:16 view: the same scale, more world around it.
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 10;
    engine::Screen::SetSize(1080, 1920);
    // The scale on the 9:16 reference screen, which the other shapes must reproduce.
    const float unit = cam->WorldToScreen().a;
    for (auto [w, h] : {std::pair{1080, 2400}, {1536, 2048}, {1080, 1080}}) {
        engine::Screen::SetSize(w, h);
        EXPECT_FLOAT_EQ(cam->WorldToScreen().a, unit) << w << "x" << h;
        // The world origin stays at the canvas centre.
        const engine::Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
        EXPECT_NEAR(centre.x, engine::Screen::CanvasSize().x / 2, 0.01f);
        EXPECT_NEAR(centre.y, engine::Screen::CanvasSize().y / 2, 0.01f);
    }
}

}  // namespace

#include "engine/render/Renderer.h"

namespace {

// Window points count y downwards from the top left, canvas points upwards from the bottom left,
// so window (0, 0) maps to the canvas's full height and the bottom right corner to y = 0.
TEST_F(ScreenShapeTest, InputFollowsTheGrownCanvas) {
    struct Case {
        int w, h;
        engine::Vec2 topLeft, centre, bottomRight;
    } cases[] = {{1080, 2400, {0, 2400}, {540, 1200}, {1080, 0}},
                 {1536, 2048, {0, 1920}, {720, 960}, {1440, 0}},
                 {1080, 1920, {0, 1920}, {540, 960}, {1080, 0}}};
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        engine::RendererOptions o;
        o.headless = true;
        // The window is half the screen's size, so treating window pixels as canvas units would
        // fail. For 1536x2048 the window is 768x1024, and its centre (384, 512) must become (720,
        // 960), a factor of 1.875.
        o.width = c.w / 2;
        o.height = c.h / 2;
        engine::Renderer r(o);
        ASSERT_TRUE(r.Ok());
        for (auto [px, py, want] : {std::tuple{0.f, 0.f, c.topLeft}, {float(c.w) / 4, float(c.h) / 4, c.centre},
                                    {float(c.w) / 2, float(c.h) / 2, c.bottomRight}}) {
            const engine::Vec2 got = r.WindowToScreen(px, py);
            EXPECT_NEAR(got.x, want.x, 0.5f) << c.w << "x" << c.h << " " << px << "," << py;
            EXPECT_NEAR(got.y, want.y, 0.5f) << c.w << "x" << c.h << " " << px << "," << py;
        }
    }
}

}  // namespace

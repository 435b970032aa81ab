// Rect layout and the controls.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/UiFixture.h"

using namespace engine;

namespace {

class WidgetTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = CreateCanvas("Canvas");
        root = canvas->gameObject();
    }
    Canvas* canvas = nullptr;
    GameObject* root = nullptr;
};

TEST_F(WidgetTest, RectFollowsAnchorsPivotAndParent) {
    GameObject* panel = CreateUiObject("Panel", root);
    auto* prt = RectTransform::Of(panel);
    prt->Stretch(40, 100, 40, 300);  // left, bottom, right, top
    EXPECT_EQ(prt->WorldRect(), (Rect{40, 100, 1000, 1520}));

    GameObject* child = CreateUiObject("Child", panel);
    auto* rt = RectTransform::Of(child);
    rt->Place({1, 1}, {-10, -20}, {200, 100});  // top-right corner, inset
    EXPECT_EQ(rt->WorldRect(), (Rect{830, 1500, 200, 100}));
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{-10, -20}));

    // Moving the object's transform moves the anchored position with it.
    child->localPosition.x -= 50;
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{-60, -20}));
    rt->SetAnchoredY(0);
    EXPECT_EQ(rt->WorldRect().y, 1520);

    // The parent growing carries an anchored child along.
    prt->Stretch(40, 100, 40, 200);
    EXPECT_EQ(rt->WorldRect(), (Rect{780, 1620, 200, 100}));
    EXPECT_EQ(child->Position().x, 980) << "world position is the pivot in canvas units";

    // Scale and rotation come from the object.
    child->localScale = {2, 2, 1};
    EXPECT_EQ(rt->WorldRect().w, 400);
    child->localScale = {1, 1, 1};
    rt->SetRotation(90);
    Rect r = rt->WorldRect();
    EXPECT_NEAR(r.w, 100, 1e-3);
    EXPECT_NEAR(r.h, 200, 1e-3);
}

TEST_F(WidgetTest, OffsetsRoundTrip) {
    auto* rt = RectTransform::Of(CreateUiObject("R", root));
    rt->anchorMin = {0.2f, 0.1f};
    rt->anchorMax = {0.8f, 0.5f};
    rt->pivot = {0.3f, 0.7f};
    rt->SetOffsets({10, 20}, {-30, -40});
    EXPECT_EQ(rt->OffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt->OffsetMax(), (Vec2{-30, -40}));
    Rect r = rt->WorldRect();
    EXPECT_NEAR(r.x, 0.2f * 1080 + 10, 1e-3);
    EXPECT_NEAR(r.w, 0.6f * 1080 - 40, 1e-3);
    EXPECT_NEAR(r.y, 0.1f * 1920 + 20, 1e-3);
}

TEST_F(WidgetTest, CircleImageHitsOnlyInsideTheCircle) {
    Image* dot = CreateImage(root, "Dot", Color::White(), {200, 200});
    dot->shape = ImageShape::Circle;
    EXPECT_TRUE(dot->RaycastHit({540, 960}));
    EXPECT_FALSE(dot->RaycastHit({540 + 95, 960 + 95}));  // in the square's corner
    dot->shape = ImageShape::Rectangle;
    EXPECT_TRUE(dot->RaycastHit({540 + 95, 960 + 95}));
}

}  // namespace

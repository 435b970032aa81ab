// Rect layout and the controls.
#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/UiFixture.h"

using namespace engine;

namespace {
// Builds rects, layout groups, controls, animators and particles in code, drives them with frames
// and simulated input, and compares the outcome with numbers worked out by hand. The canvas is
// 1080 by 1920 units with its origin at the bottom left and y growing upwards, and images made
// without a position sit at its centre, {540, 960}. Most checks follow one path: set the public
// fields, let a frame or a direct rebuild apply them, then read the world rect or the recorded
// events. The input field tests extend the common fixture with a field whose callbacks are logged
// in order.
constexpr Color BLUE = Color::FromRgb(0x1E6FE8);
constexpr Color NEAR_BLACK = Color::FromRgb(0x1A1A1A);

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
    // Width is 1080 - 40 - 40 = 1000 and height 1920 - 100 - 300 = 1520.
    EXPECT_EQ(prt->WorldRect(), (Rect{40, 100, 1000, 1520}));

    GameObject* child = CreateUiObject("Child", panel);
    auto* rt = RectTransform::Of(child);
    rt->Place({1, 1}, {-10, -20}, {200, 100});  // top-right corner, inset
    // The panel's top-right corner is {1040, 1620}. The inset puts the child's own top-right
    // corner at {1030, 1600}, and taking off its size gives {830, 1500}.
    EXPECT_EQ(rt->WorldRect(), (Rect{830, 1500, 200, 100}));
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{-10, -20}));

    // Moving the object's transform moves the anchored position with it.
    child->localPosition.x -= 50;
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{-60, -20}));
    rt->SetAnchoredY(0);
    // With no inset the child's top meets the panel's at 1620, so its bottom is 1620 - 100.
    EXPECT_EQ(rt->WorldRect().y, 1520);

    // The parent growing carries an anchored child along.
    prt->Stretch(40, 100, 40, 200);
    // The panel's top rises by 100 to 1720 and the child keeps its distance from it. Its right
    // edge stays at 1040 - 60 = 980, which is also where its pivot lies.
    EXPECT_EQ(rt->WorldRect(), (Rect{780, 1620, 200, 100}));
    EXPECT_EQ(child->Position().x, 980) << "world position is the pivot in canvas units";

    // Scale and rotation come from the object.
    child->localScale = {2, 2, 1};
    EXPECT_EQ(rt->WorldRect().w, 400);
    child->localScale = {1, 1, 1};
    rt->SetRotation(90);
    Rect r = rt->WorldRect();
    // A quarter turn swaps the sides of the enclosing rect. The sine and cosine are not exact in
    // floats, hence the tolerance.
    EXPECT_NEAR(r.w, 100, 1e-3);
    EXPECT_NEAR(r.h, 200, 1e-3);
}

TEST_F(WidgetTest, OffsetsRoundTrip) {
    auto* rt = RectTransform::Of(CreateUiObject("R", root));
    rt->anchorMin = {0.2f, 0.1f};
    rt->anchorMax = {0.8f, 0.5f};
    // An off-centre pivot, because the offsets are measured from the anchors to the edges and must
    // not depend on it.
    rt->pivot = {0.3f, 0.7f};
    rt->SetOffsets({10, 20}, {-30, -40});
    EXPECT_EQ(rt->OffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt->OffsetMax(), (Vec2{-30, -40}));
    Rect r = rt->WorldRect();
    EXPECT_NEAR(r.x, 0.2f * 1080 + 10, 1e-3);
    // The anchors span 0.6 of the canvas; the left edge moves in by 10 and the right by 30, which
    // takes 40 off the width.
    EXPECT_NEAR(r.w, 0.6f * 1080 - 40, 1e-3);
    EXPECT_NEAR(r.y, 0.1f * 1920 + 20, 1e-3);
}

TEST_F(WidgetTest, CircleImageHitsOnlyInsideTheCircle) {
    Image* dot = CreateImage(root, "Dot", Color::White(), {200, 200});
    dot->shape = ImageShape::Circle;
    EXPECT_TRUE(dot->RaycastHit({540, 960}));
    // The point is about 134 units from the centre, beyond the radius of 100 but within 100 on
    // each axis.
    EXPECT_FALSE(dot->RaycastHit({540 + 95, 960 + 95}));  // in the square's corner
    dot->shape = ImageShape::Rectangle;
    EXPECT_TRUE(dot->RaycastHit({540 + 95, 960 + 95}));
}

TEST_F(WidgetTest, ToggleNotifiesOnlyOnRealChanges) {
    Image* box = CreateImage(root, "Toggle", Color::White(), {150, 150});
    auto* t = box->gameObject()->AddComponent<Toggle>();
    Image* check = CreateImage(box->gameObject(), "Check", BLUE, {100, 100});
    // The mark lies over the middle of the box, where the tap lands, so it must not take the hit
    // itself.
    check->raycastTarget = false;
    t->graphic = Ref<Graphic>(check);
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    Step();
    EXPECT_FALSE(check->Enabled());
    Tap(box->gameObject());
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(check->Enabled());
    t->SetIsOn(true);  // no change, no event
    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->Enabled());
    t->SetIsOn(true);
    // One event from the tap and one from the last SetIsOn. The repeated true and the silent
    // change to false add none.
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    t->interactable = false;
    Tap(box->gameObject());
    EXPECT_TRUE(t->IsOn());
}

TEST_F(WidgetTest, SliderWithNegativeRangeClampsAndFollowsThePointer) {
    Image* bar = CreateImage(root, "Slider", Color::White(), {1000, 100});  // x from 40 to 1040
    auto* s = bar->gameObject()->AddComponent<Slider>();
    s->minValue = -100;
    s->maxValue = 100;
    GameObject* fill = CreateUiObject("Fill", bar->gameObject());
    // With no size of its own, the fill is as wide as the share of the bar it spans: 0.75 * 1000 =
    // 750 further down.
    RectTransform::Of(fill)->sizeDelta = {0, 0};
    s->fillRect = Ref<RectTransform>(RectTransform::Of(fill));
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s->SetValue(-250);
    EXPECT_FLOAT_EQ(s->Value(), -100);
    EXPECT_FLOAT_EQ(s->NormalizedValue(), 0);
    s->SetValue(50);
    // (50 - -100) / 200 = 0.75.
    EXPECT_FLOAT_EQ(s->NormalizedValue(), 0.75f);
    EXPECT_NEAR(RectTransform::Of(fill)->WorldRect().w, 750, 1e-3);
    s->SetValueWithoutNotify(0);
    // The clamped -100 is what listeners hear, not the -250 asked for. The silent set leaves the
    // value at 0, so the press below that sets 50 is a real change.
    EXPECT_EQ(seen, (std::vector<float>{-100, 50}));
    // A press at three quarters along sets 50; dragging to the left end gives -100.
    Drag({40 + 750, 960}, {0, 960}, 3);
    EXPECT_FLOAT_EQ(s->Value(), -100);
    // The third event is the press itself, before the drag moves on. at() throws if it never came,
    // where [] would read past the end.
    EXPECT_FLOAT_EQ(seen.at(2), 50);
    s->wholeNumbers = true;
    s->SetValue(10.6f);
    // Rounded to the nearest whole number; cutting off the fraction would give 10.
    EXPECT_FLOAT_EQ(s->Value(), 11);
}

// Adds a focusable field to the common canvas and records its callbacks. End, select and deselect
// share one log so that their order can be compared, while text changes go to a list of their own.
class InputFieldTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Image* bg = CreateImage(root, "Field", Color::White(), {800, 140});
        field = bg->gameObject()->AddComponent<InputField>();
        Text* label = CreateText(bg->gameObject(), "Text", "", 48, NEAR_BLACK, {760, 120});
        field->textComponent = Ref<Text>(label);
        field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.AddListener([this](const std::string& v) { log.push_back("end:" + v); });
        field->onSelect.AddListener([this](const std::string& v) { log.push_back("select:" + v); });
        field->onDeselect.AddListener([this](const std::string& v) { log.push_back("deselect:" + v); });
        Step();
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, log;
};

TEST_F(InputFieldTest, TypingEditingAndEnding) {
    Tap(field->gameObject());
    ASSERT_TRUE(field->IsFocused());
    TypeText("João <b>");
    EXPECT_EQ(field->GetText(), "João <b>");
    PressKey(KeyCode::Backspace);
    PressKey(KeyCode::Left);
    TypeText("ã");
    EXPECT_EQ(field->GetText(), "João <ãb");
    // The caret counts characters: J, o, ã, o, space, < and the new ã make 7, though they take 9
    // bytes.
    EXPECT_EQ(field->CaretPosition(), 7);
    // What the player typed shows as typed, never as markup.
    EXPECT_NE(field->textComponent->ParsedText().find("João <"), std::string::npos);
    PressKey(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    // A whole TypeText call arrives as one change, and moving the caret adds none.
    EXPECT_EQ(changes, (std::vector<std::string>{"João <b>", "João <b", "João <ãb"}));
    // Return ends the edit and drops focus without a deselect, unlike a tap elsewhere.
    EXPECT_EQ(log, (std::vector<std::string>{"select:", "end:João <ãb"}));
}

TEST_F(InputFieldTest, TapElsewhereEndsEditAndDeselects) {
    field->ActivateInputField();
    EXPECT_TRUE(field->IsFocused());
    TypeText("abc");
    // Well below the field, which covers y from 890 to 1030.
    TapAt({540, 100});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"select:", "end:abc", "deselect:abc"}));
    // Typing while not focused goes nowhere.
    TypeText("x");
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(InputFieldTest, LimitsContentTypeAndInteractable) {
    field->characterLimit = 4;
    field->contentType = InputField::ContentType::IntegerNumber;
    field->ActivateInputField();
    TypeText("12a345");
    // The letter is dropped before it counts towards the limit, so four digits fit and the 5 is
    // refused.
    EXPECT_EQ(field->GetText(), "1234");
    field->SetTextWithoutNotify("");
    field->MoveTextEnd();
    field->interactable = false;
    // Turning interactable off takes effect on a field that already has focus, by the next frame.
    Step();
    EXPECT_FALSE(field->IsFocused());
    Tap(field->gameObject());
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(WidgetTest, ScrollRectDragsClampedContent) {
    Image* view = CreateImage(root, "View", Color::White(), {600, 800});  // y 560..1360
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    GameObject* content = CreateUiObject("Content", view->gameObject());
    auto* crt = RectTransform::Of(content);
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    // Anchored and pivoted at the top, so the anchored y is the distance scrolled: 0 at the top,
    // 2000 - 800 = 1200 at the end.
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 2000};
    crt->SetAnchoredPosition({0, 0});
    auto* vl = content->AddComponent<VerticalLayoutGroup>();
    vl->childControlWidth = vl->childForceExpandWidth = true;
    for (int i = 0; i < 10; ++i) CreateButton(content, "Item" + std::to_string(i), std::to_string(i), BLUE, {100, 200});
    scroll->content = Ref<RectTransform>(crt);
    // Without inertia the content stops with the finger, which keeps the positions below exact.
    scroll->inertia = false;
    Step();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    // The content follows the finger from where the drag began (60 past the press).
    Drag({540, 700}, {540, 1000}, 5);
    // Five steps of 60 make 300, but the first one is spent starting the drag, leaving 240.
    EXPECT_NEAR(crt->AnchoredY(), 240, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 240.f / 1200.f, 1e-4);
    // Steps of 260 move the content 1040 on top of the 240 already scrolled. That makes 1280,
    // which is held at 1200.
    Drag({540, 600}, {540, 1900}, 5);  // past the end: clamped
    EXPECT_NEAR(crt->AnchoredY(), 1200, 1e-3);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(crt->AnchoredY(), 0, 1e-3);
    // Items outside the viewport are clipped from hits.
    auto* last = content->FindChild("Item9");
    // Back at the top the view shows the first 800 units of content, and the last item starts 1800
    // units down.
    EXPECT_EQ(EventSystem::RaycastUi(CentreOf(last)), nullptr);
}

TEST_F(WidgetTest, LayoutGroupsStackChildrenWithPaddingSpacingAndAlignment) {
    Image* panel = CreateImage(root, "Panel", Color::White(), {600, 1000});  // x 240..840, y 460..1460
    auto* vl = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom.
    vl->padding = {10, 20, 30, 40};
    vl->spacing = 5;
    vl->childAlignment = TextAnchor::UpperCenter;
    GameObject* a = CreateUiObject("A", panel->gameObject());
    RectTransform::Of(a)->sizeDelta = {100, 50};
    GameObject* b = CreateUiObject("B", panel->gameObject());
    RectTransform::Of(b)->sizeDelta = {200, 80};
    // The preferred height wins over the 80 in sizeDelta once the group controls heights.
    b->AddComponent<LayoutElement>()->preferredHeight = 60;
    GameObject* hidden = CreateUiObject("Hidden", panel->gameObject());
    // An inactive child takes neither room nor spacing; the preferred height below counts one gap
    // of 5, not two.
    hidden->SetActive(false);
    vl->childControlHeight = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(panel->gameObject()));
    Rect ra = RectTransform::Of(a)->WorldRect(), rb = RectTransform::Of(b)->WorldRect();
    EXPECT_NEAR(ra.y + ra.h, 1460 - 30, 1e-3);
    EXPECT_NEAR(ra.x, 240 + 10 + (600 - 10 - 20 - 100) / 2.f, 1e-3);  // centred in the padded width
    EXPECT_NEAR(rb.y + rb.h, ra.y - 5, 1e-3);
    EXPECT_NEAR(rb.h, 60, 1e-3);
    EXPECT_EQ(vl->PreferredSize(), (Vec2{200 + 10 + 20, 50 + 5 + 60 + 30 + 40}));

    auto* fitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::RebuildAll();
    // The fitter shrinks the panel from 1000 to the group's preferred height, 50 + 5 + 60 + 30 +
    // 40 = 185.
    EXPECT_NEAR(RectTransform::Of(panel->gameObject())->Size().y, 185, 1e-3);

    Image* row = CreateImage(root, "Row", Color::White(), {600, 100});
    auto* hl = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    hl->childControlWidth = hl->childForceExpandWidth = true;
    hl->spacing = 10;
    GameObject* c1 = CreateUiObject("C1", row->gameObject());
    GameObject* c2 = CreateUiObject("C2", row->gameObject());
    Step();  // the frame's layout pass
    // The gap comes off first, then the rest is shared: (600 - 10) / 2 = 295. The second child
    // starts 295 + 10 = 305 along.
    EXPECT_NEAR(RectTransform::Of(c1)->Size().x, 295, 1e-3);
    EXPECT_NEAR(RectTransform::Of(c2)->WorldRect().x, 240 + 305, 1e-3);
}

TEST_F(WidgetTest, AspectRatioFitterModes) {
    GameObject* parent = CreateUiObject("Parent", root);
    RectTransform::Of(parent)->sizeDelta = {400, 1000};
    GameObject* pic = CreateUiObject("Pic", parent);
    auto* f = pic->AddComponent<AspectRatioFitter>();
    f->aspectRatio = 2;
    f->aspectMode = AspectRatioFitter::AspectMode::FitInParent;
    f->Rebuild();
    // The full parent width of 400 gives a height of 200; using the full height of 1000 would need
    // a width of 2000 and stick out.
    EXPECT_EQ(RectTransform::Of(pic)->Size(), (Vec2{400, 200}));
    f->aspectMode = AspectRatioFitter::AspectMode::EnvelopeParent;
    f->Rebuild();
    // Covering the parent takes the larger of the two sizes, so the width runs past the parent's
    // 400.
    EXPECT_EQ(RectTransform::Of(pic)->Size(), (Vec2{2000, 1000}));
    f->aspectMode = AspectRatioFitter::AspectMode::WidthControlsHeight;
    RectTransform::Of(pic)->SetSize({300, 10});
    f->Rebuild();
    // The height of 10 set above is overwritten with 300 / 2.
    EXPECT_EQ(RectTransform::Of(pic)->Size(), (Vec2{300, 150}));
}

// Keeps the names of the animation events it hears, in order of arrival. The test puts it on the
// same object as the animator.
class FinishListener : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> heard;
    void OnAnimationEvent(const std::string& n) override { heard.push_back(n); }
};

TEST_F(WidgetTest, AnimatorStatesTriggersBoolsAndEvents) {
    GameObject* go = CreateUiObject("Blocker", root);
    auto* anim = go->AddComponent<Animator>();
    auto* ears = go->AddComponent<FinishListener>();
    // A state has a name, a length in seconds, whether it loops, the state that follows it and its
    // timed events. This event falls exactly at the end, so it must still fire as the state gives
    // way to Idle.
    anim->AddState({"Open", 0.5f, false, "Idle", {{0.5f, "Loop"}}});
    anim->AddState({"Idle", 1, true});
    anim->AddState({"Close", 0.4f, false, "", {{0.4f, "Finish"}}});
    anim->AddState({"Show", 0.2f});
    // Leaves Idle for Close while the bool named Close is true. The transition below has an empty
    // source and fires from whichever state is current, here Close, on its trigger.
    anim->AddTransition({"Idle", "Close", "", "Close", true});
    anim->AddTransition({"", "Show", "Show"});
    Step();
    // No Play call was made: the first state added is the one that starts.
    EXPECT_EQ(anim->CurrentStateName(), "Open");
    StepSeconds(0.6);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_EQ(ears->heard, (std::vector<std::string>{"Loop"}));
    anim->SetBool("Close", true);
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Close");
    StepSeconds(0.5);
    EXPECT_EQ(ears->heard, (std::vector<std::string>{"Loop", "Finish"}));
    // Close names no following state, so the animator stays in it, finished.
    EXPECT_TRUE(anim->StateFinished());
    // A trigger is consumed by the transition it fires.
    anim->SetTrigger("Show");
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Show");
    EXPECT_FALSE(anim->IsTriggerSet("Show"));
    // Time scale 0 freezes a scaled animator.
    anim->Play("Open");
    Time::SetTimeScale(0);
    // Twice the length of Open, which would have reached Idle had time been running.
    StepSeconds(1);
    EXPECT_EQ(anim->CurrentStateName(), "Open");
    // The time scale is set by a static call, not on this animator, so it is put back before the
    // test ends.
    Time::SetTimeScale(1);
}

TEST_F(WidgetTest, ParticlesPlayAndDieOut) {
    GameObject* go = GameObject::Create("Burst");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->materialName = "Azul";
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 12);
    // Long enough for a single burst to end; with loop set, the same system still plays after 3
    // seconds.
    StepSeconds(1.2);
    EXPECT_FALSE(ps->IsPlaying());
    ps->loop = true;
    ps->Play();
    StepSeconds(3);
    EXPECT_TRUE(ps->IsPlaying());
    ps->Stop();
    // Stop is given a second for the particles already in flight to die out.
    StepSeconds(1);
    EXPECT_FALSE(ps->IsPlaying());
}

}  // namespace

namespace {
// The label of a made button stays readable on whatever colour the game gives it.
TEST_F(WidgetTest, ButtonLabelIsDarkOnLightColoursAndWhiteOnTheRest) {
    struct Case {
        const char* name;
        Color button;
        bool darkLabel;
    };
    const Case cases[] = {
        {"yellow", Color::FromRgb(0xFFC81E), true},   {"white", Color::White(), true},
        {"blue", Color::FromRgb(0x1E6FE8), false},    {"green", Color::FromRgb(0x2DB84C), false},
        {"orange", Color::FromRgb(0xF07D1A), false},  {"black", Color::Black(), false},
    };
    // The builder holds cases by reference, so the scene has to be loaded while this test is still
    // running.
    Register("Buttons", [&](Scene&) {
        auto* canvas = CreateCanvas("Canvas", 0);
        // The name is both the object's name, which Find uses below, and the label's text.
        for (const auto& c : cases) CreateButton(canvas->gameObject(), c.name, c.name, c.button);
    });
    LoadNow("Buttons");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = GameObject::Find(c.name);
        ASSERT_NE(go, nullptr);
        auto* label = go->GetComponentInChildren<Text>();
        ASSERT_NE(label, nullptr);
        // Reading red alone is enough to tell a dark label from a white one.
        EXPECT_EQ(label->color.r < 0.5f, c.darkLabel);
    }
}
}  // namespace

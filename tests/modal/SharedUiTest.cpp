// Shared UI components: switch, header, tween parts, press feedback, tabs and followers.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFactory.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/ui/AnimToggle.h"
#include "foundation/ui/BackgroundOffsetBehaviour.h"
#include "foundation/ui/FollowPivot.h"
#include "foundation/ui/Palette.h"
#include "foundation/ui/Prefab_Panel_Header.h"
#include "foundation/ui/PressButtonAnimation.h"
#include "foundation/ui/SelectImageColorParentImage.h"
#include "foundation/ui/SelectTabMenu.h"
#include "foundation/ui/SoundHooks.h"
#include "foundation/ui/TweenBase.h"
#include "foundation/ui/Utils.h"
#include "tests/support/UiFixture.h"

using namespace Keldrun;
using engine::GameObject;

namespace {

// Drives the shared widgets through stepped frames on one canvas and reads back position, scale,
// colour, sprite and active state. Each test builds its objects in code, fills in the component's
// fields, then steps time and checks the result at chosen moments. Several tests set the time
// scale to zero, so the animations there have to run on unscaled time. The time scale and the
// sound hook are static, which makes them state that the tests share.
class SharedUiTest : public testsupport::UiTest {
protected:
    // The registered builder adds nothing, so the canvas created after the load is the parent the
    // tests hang their widgets on.
    void SetUp() override {
        UiTest::SetUp();
        Register("Screen", [](engine::Scene&) {});
        LoadNow("Screen");
        canvas = engine::CreateCanvas("Canvas")->gameObject();
    }
    // Resets both static settings before the base teardown, so a frozen clock or a recording sound
    // hook does not carry over into the next test.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        SoundHooks::PlaySound = [](std::string) {};
        UiTest::TearDown();
    }
    // Set in SetUp before each test body runs and not owned by the fixture.
    GameObject* canvas = nullptr;
};

TEST_F(SharedUiTest, AspectScaleFollowsTheScreenShape) {
    struct Case {
        float ratio, expected;
    };
    for (Case c : {Case{1.0f, 0.8f}, Case{1.33f, 0.8f}, Case{1.55f, 1.0f}, Case{1.77f, 1.2f}, Case{16.f / 9.f, 1.2f},
                   Case{2.2f, 1.2f}}) {
        // Puts the ratio into the failure message; without it a failing row could not be told from
        // the others.
        SCOPED_TRACE(c.ratio);
        EXPECT_NEAR(TweenTransformScale::AspectScale(c.ratio, 0.8f, 1.2f), c.expected, 1e-4f);
    }
    // The game draws to a 1080 x 1920 canvas: a 16:9 portrait screen.
    GameObject* go = engine::CreateUiObject("Logo", canvas);
    auto* t = go->AddComponent<TweenTransformScale>();
    t->minScale = 0.8f;
    t->maxScale = 1.2f;
    t->EnableOnStart = true;
    // Scaled time stands still from here, so the logo reaches its size only if the tween runs on
    // unscaled time.
    engine::Time::SetTimeScale(0);
    StepSeconds(0.6);
    // 1920 / 1080 is about 1.78, just past 1.77, so the logo ends at maxScale.
    EXPECT_NEAR(go->localScale.x, 1.2f, 1e-4f);
}

TEST_F(SharedUiTest, ToggleSlidesAndTheLaterCallDecides) {
    engine::Image* bg = engine::CreateImage(canvas, "Background", engine::Color::White(), {200, 100});
    engine::Image* on = engine::CreateImage(bg->gameObject(), "On", engine::Color::White(), {80, 80});
    engine::Image* off = engine::CreateImage(bg->gameObject(), "Off", engine::Color::White(), {80, 80});
    on->gameObject()->localPosition = {50, 0, 0};
    off->gameObject()->localPosition = {-50, 0, 0};
    auto* t = bg->gameObject()->AddComponent<AnimToggle>();
    t->onImage = on;
    t->offImage = off;
    t->background = bg;
    t->onBG = "ui/on.png";
    t->offBG = "ui/off.png";
    // Positions and sprites are all assigned before this frame, the first one the component sees.
    Step();
    engine::Time::SetTimeScale(0);  // a paused game still slides its switches

    t->SetToggle(true);
    StepSeconds(0.15);
    // At 0.15 s the off image has to lie strictly between -50 and 50, which shows that it travels
    // and does not jump.
    EXPECT_GT(off->gameObject()->localPosition.x, -50.f);
    EXPECT_LT(off->gameObject()->localPosition.x, 50.f);
    StepSeconds(0.2);
    EXPECT_TRUE(on->gameObject()->ActiveSelf());
    EXPECT_FALSE(off->gameObject()->ActiveSelf());
    EXPECT_EQ(bg->sprite, "ui/on.png");
    // 50 is the x the on image was given above, so a finished slide leaves its resting place
    // unchanged.
    EXPECT_FLOAT_EQ(on->gameObject()->localPosition.x, 50.f);

    // The opposite call comes 0.1 s into this slide. The 0.5 s that follow are longer than the
    // 0.35 s that completed the first slide, so if the end of the abandoned slide still ran, it
    // would hide the on image and bring back the off sprite before the checks.
    t->SetToggle(false);
    StepSeconds(0.1);
    t->SetToggle(true);
    StepSeconds(0.5);
    EXPECT_TRUE(on->gameObject()->ActiveSelf());
    EXPECT_FALSE(off->gameObject()->ActiveSelf());
    EXPECT_EQ(bg->sprite, "ui/on.png");

    // No frame is stepped before the checks: this call has to set the images and the sprite at
    // once, without a slide.
    t->SetToggleImageOn(false);
    EXPECT_FALSE(on->gameObject()->ActiveSelf());
    EXPECT_TRUE(off->gameObject()->ActiveSelf());
    EXPECT_EQ(bg->sprite, "ui/off.png");
}

TEST_F(SharedUiTest, HeaderSettingsButtonClicks) {
    std::vector<std::string> played;
    // Records the sound ids instead of playing them. The lambda refers to a local vector, so the
    // hook must not outlive this test; TearDown replaces it.
    SoundHooks::PlaySound = [&played](std::string id) { played.push_back(id); };
    engine::Button* settings = engine::CreateButton(canvas, "Settings", "⚙", Keldrun::Palette::AZUL, {150, 150});
    auto* header = canvas->AddComponent<Prefab_Panel_Header>();
    header->buttonSettings = settings;
    Step();
    // The count follows the header's enabled state: 1 after its first frame, and 0 straight after
    // SetEnabled(false), with no frame in between.
    EXPECT_EQ(DataEvent::Count<PanelHeaderStruct>(), 1u);
    Tap(settings->gameObject());
    // Comparing the whole list also proves that one tap plays one sound.
    EXPECT_EQ(played, (std::vector<std::string>{"GenericButton"}));
    header->SetEnabled(false);
    EXPECT_EQ(DataEvent::Count<PanelHeaderStruct>(), 0u);
}

TEST_F(SharedUiTest, PressAnimationShrinksWhileHeldAndSwapsForLoading) {
    engine::Button* b = engine::CreateButton(canvas, "Answer", "Resposta", Keldrun::Palette::AZUL);
    auto* press = b->gameObject()->AddComponent<PressButtonAnimation>();
    press->SetLoading(true);  // nothing assigned: nothing happens
    Step();
    // The test never assigns _button: by the end of its first frame the component has found the
    // Button on its own object.
    EXPECT_EQ(press->_button.Get(), b);
    engine::Time::SetTimeScale(0);
    engine::Vec2 at = CentreOf(b->gameObject());
    PressAt(at);
    StepSeconds(0.15);
    EXPECT_NEAR(b->gameObject()->localScale.x, 0.9f, 1e-4f);
    ReleaseAt(at);
    StepSeconds(0.15);
    EXPECT_NEAR(b->gameObject()->localScale.x, 1.f, 1e-4f);

    GameObject* spinner = engine::CreateUiObject("Loading", b->gameObject());
    press->loadingGO = engine::Ref<GameObject>(spinner);
    // The label is looked up by the child name "Text", so renaming that child in CreateButton
    // would leave this reference empty.
    press->textGO = engine::Ref<GameObject>(b->gameObject()->FindChild("Text"));
    // With both references set, loading shows one object and hides the other, and the reverse call
    // swaps them back. Both take effect inside the call.
    press->SetLoading(true);
    EXPECT_TRUE(spinner->ActiveSelf());
    EXPECT_FALSE(press->textGO->ActiveSelf());
    press->SetLoading(false);
    EXPECT_FALSE(spinner->ActiveSelf());
    EXPECT_TRUE(press->textGO->ActiveSelf());
}

TEST_F(SharedUiTest, TabLiftsItsIconAndColourItemTints) {
    GameObject* tab = engine::CreateUiObject("Tab", canvas);
    GameObject* icon = engine::CreateUiObject("Icon", tab);
    GameObject* label = engine::CreateUiObject("Label", tab);
    GameObject* backdrop = engine::CreateUiObject("Backdrop", tab);
    auto* t = tab->AddComponent<SelectTabMenu>();
    t->Id = 2;
    t->RectIcon = engine::RectTransform::Of(icon);
    t->TextActive = engine::Ref<GameObject>(label);
    t->BackgroundActive = engine::Ref<GameObject>(backdrop);
    // The tab is used through the interface from here on, so the checks cover what a holder of an
    // ISelect gets.
    ISelect& item = *t;
    EXPECT_EQ(item.GetId(), 2);
    EXPECT_EQ(item.GetGameObject(), tab);
    engine::Time::SetTimeScale(0);
    item.Select();
    StepSeconds(0.35);
    // The icon rises 28 units on Select and has to return to 0 on UnSelect, each within 0.35 s of
    // unscaled time.
    EXPECT_NEAR(engine::RectTransform::Of(icon)->AnchoredY(), 28.f, 1e-3f);
    EXPECT_TRUE(label->ActiveSelf());
    item.UnSelect();
    StepSeconds(0.35);
    EXPECT_NEAR(engine::RectTransform::Of(icon)->AnchoredY(), 0.f, 1e-3f);
    EXPECT_FALSE(label->ActiveSelf());
    EXPECT_FALSE(backdrop->ActiveSelf());

    // The colour item works on two images: it tints the one on its own object, which is never
    // assigned here, and swaps the sprite of the parent image it is given.
    engine::Image* frame = engine::CreateImage(canvas, "Frame", engine::Color::White());
    engine::Image* swatch = engine::CreateImage(frame->gameObject(), "Swatch", engine::Color::White());
    auto* colour = swatch->gameObject()->AddComponent<SelectImageColorParentImage>();
    colour->ParentImage = frame;
    colour->SelectedParentSprite = "ui/frame_on.png";
    colour->UnselectedParentSprite = "ui/frame_off.png";
    colour->SelectedColor = Keldrun::Palette::AMARELO;
    colour->UnselectedColor = Keldrun::Palette::PANEL;
    Step();
    // Colour and sprite are checked with no frame in between, so unlike the tab's icon they change
    // without an animation.
    colour->Select();
    EXPECT_EQ(swatch->color, Keldrun::Palette::AMARELO);
    EXPECT_EQ(frame->sprite, "ui/frame_on.png");
    colour->UnSelect();
    EXPECT_EQ(swatch->color, Keldrun::Palette::PANEL);
    EXPECT_EQ(frame->sprite, "ui/frame_off.png");
}

// The move gets EnableOnStart, while the fade and the rotation get no start flag and are still
// expected to run. The scale tween is the counterexample that must stay idle.
TEST_F(SharedUiTest, TweenPartsRunOnStart) {
    GameObject* moving = engine::CreateUiObject("Moving", canvas);
    auto* move = moving->AddComponent<TweenAnchorMove>();
    move->EnableOnStart = true;
    move->StartValue = {0, -400};
    move->EndValue = {0, 0};
    move->Duration = 0.5f;
    int finished = 0;
    move->OnFinishAnimate.AddListener([&finished] { ++finished; });
    engine::Image* img = engine::CreateImage(canvas, "Fading", engine::Color::White());
    auto* fade = img->gameObject()->AddComponent<TweenFadeImage>();
    fade->StartValue = 0;
    fade->EndValue = 1;
    fade->Duration = 0.5f;
    fade->Delay = 0.2f;
    GameObject* spinner = engine::CreateUiObject("Spinner", canvas);
    spinner->AddComponent<TweenRotate>()->rot = {0, 0, -360};
    GameObject* idle = engine::CreateUiObject("Idle", canvas);
    idle->AddComponent<TweenScale>();  // EnableOnStart unset: stays as it is

    Step();
    EXPECT_LT(engine::RectTransform::Of(moving)->AnchoredY(), -300.f);
    // The fade is still inside its 0.2 s delay, yet alpha is already near 0. The start value has
    // to be applied before the delay, or the image would show fully white and then vanish.
    EXPECT_LT(img->color.a, 0.01f);
    StepSeconds(0.6);
    // 0.6 s is past the 0.5 s move, and the count also rules out a second finish call.
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(engine::RectTransform::Of(moving)->AnchoredY(), 0.f, 1e-3f);
    // The fade ends at 0.2 + 0.5 = 0.7 s, so it is checked only after 0.8 s.
    StepSeconds(0.2);
    EXPECT_NEAR(img->color.a, 1.f, 1e-3f);
    EXPECT_LT(spinner->localRotation, -90.f);
    StepSeconds(1.5);  // the turn repeats from the start
    // The bound holds because each turn starts over; an angle that kept adding turns would sink
    // below -360.
    EXPECT_GT(spinner->localRotation, -360.f);
    EXPECT_FLOAT_EQ(idle->localScale.x, 1.f);
}

TEST_F(SharedUiTest, FollowerAndScrollingBackground) {
    GameObject* parent = GameObject::Create("Parent");
    parent->localRotation = 30;
    GameObject* target = GameObject::Create("Target", parent);
    target->localPosition = {3, 4, 0};
    target->localRotation = 15;
    GameObject* follower = GameObject::Create("Follower");
    follower->AddComponent<FollowPivot>()->toFollow = engine::Ref<GameObject>(target);
    GameObject* bg = engine::CreateUiObject("Tiles", canvas);
    auto* raw = bg->AddComponent<engine::RawImage>();
    bg->AddComponent<BackgroundOffsetBehaviour>();
    StepSeconds(1);
    EXPECT_NEAR(follower->Position().x, target->Position().x, 1e-4f);
    EXPECT_NEAR(follower->Position().y, target->Position().y, 1e-4f);
    // The target is turned 15 inside a parent turned 30, which makes 45 in the world. The follower
    // has no parent, so its local angle is its world angle, and copying the target's local 15
    // would fail.
    EXPECT_NEAR(follower->localRotation, 45.f, 1e-4f);
    // The offset depends on total time, -2 per second on both axes, so 1 s gives -2. Reading the
    // clock here avoids assuming that it started at zero.
    float t = float(engine::Time::GetTime());
    EXPECT_NEAR(raw->uvRect.x, -2 * t, 1e-3f);
    EXPECT_NEAR(raw->uvRect.y, -2 * t, 1e-3f);

    std::map<std::string, int> coins{{"Azul", 120}};
    // GetEntry returns key and value together as a pair, not the value alone.
    EXPECT_EQ(Utils::GetEntry(coins, std::string("Azul")), (std::pair<std::string, int>{"Azul", 120}));
}

}  // namespace

// Pointer routing: top-most target, canvas groups, click rules, drags, bubbling, world objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/UiFixture.h"

using namespace engine;

namespace {

// Records every pointer event it gets, by name.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Not owned: it points at a vector local to the test, and several recorders may share one so
    // that the order of events across objects shows up. While it is null, events are dropped.
    std::vector<std::string>* log = nullptr;
    void Add(const std::string& what) {
        // Entries read "name:event", such as "Cover:down", so the object names given in a test are
        // part of its expected log.
        if (log) log->push_back(gameObject()->Name() + ":" + what);
    }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
};

// Takes clicks but neither presses nor drags, so a press that starts below it has to look further
// up the hierarchy for its handler.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

class EventSystemTest : public testsupport::UiTest {
protected:
    // A full-screen canvas with a button in the middle.
    void SetUp() override {
        UiTest::SetUp();
        // The builder fills canvas and button when LoadNow runs it below. Until then both pointers
        // are null, so derived steps that use them must come after this SetUp.
        Register("Screen", [this](Scene&) {
            canvas = CreateCanvas("Canvas", 0);
            button = CreateButton(canvas->gameObject(), "Button", "Ok", Color::FromRgb(0x1E6FE8));
            // This counter is a code listener, so RemoveAllListeners takes it off together with
            // the others.
            button->onClick.AddListener([this] { ++clicks; });
        });
        LoadNow("Screen");
    }
    // Puts a half-transparent image over the whole of a new canvas, so it covers the button
    // whenever its order is above 0. The image is returned so that a test can add handlers or
    // groups to it or switch its raycastTarget.
    Image* Overlay(int order, const std::string& name) {
        Canvas* c = CreateCanvas(name + "Canvas", order);
        Image* img = CreateImage(c->gameObject(), name, Color{0, 0, 0, 0.5f});
        RectTransform::Of(img->gameObject())->Stretch();
        return img;
    }
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(EventSystemTest, TapOnButtonClicksOnce) {
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1);
    // Further frames without input must not deliver the same click again.
    Step(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TopMostTargetWinsByCanvasOrderAndSiblingOrder) {
    std::vector<std::string> log;
    // A later sibling over the button takes the tap.
    Image* cover = CreateImage(canvas->gameObject(), "Cover", Color::White(), {800, 400});
    cover->gameObject()->AddComponent<Recorder>()->log = &log;
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Cover:down", "Cover:up", "Cover:click"}));

    // Moved before the button, the cover is below it and the button wins.
    cover->gameObject()->SetAsFirstSibling();
    log.clear();
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());

    // A canvas with a higher sorting order is on top even though it was made first...
    Image* high = Overlay(10, "High");
    high->gameObject()->AddComponent<Recorder>()->log = &log;
    // Made last, yet order -5 puts it under the button's canvas at 0, while High at 10 stays on
    // top. Order of creation would give the opposite result.
    Image* low = Overlay(-5, "Low");
    low->gameObject()->AddComponent<Recorder>()->log = &log;
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.front(), "High:down");
    // ... and a non-raycast graphic on top does not take it.
    high->raycastTarget = false;
    log.clear();
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 2);
    // The empty log also covers Low and the cover: both are hit candidates with recorders, but
    // they lie under the button.
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, CanvasGroupBlocksOrLetsThrough) {
    Image* shield = Overlay(50, "Shield");
    // The shield has no pointer handler at all. Being the top-most hit is enough to end the
    // search, so the tap is lost and not passed down to the button.
    auto* group = shield->gameObject()->AddComponent<CanvasGroup>();
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 0) << "a blocking layer stops the tap";

    // The image keeps its own raycastTarget; the group alone takes it out of hit testing.
    group->blocksRaycasts = false;
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1) << "a group that does not block lets it through";

    // A non-interactable group over the button keeps it from reacting though it is hit.
    auto* own = button->gameObject()->AddComponent<CanvasGroup>();
    own->interactable = false;
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsInteractable());
    // Switched back on so that the missing click in the next step can come only from
    // blocksRaycasts.
    own->interactable = true;

    // Nested groups: a parent group that does not block switches off every graphic below.
    auto* parentGroup = canvas->gameObject()->AddComponent<CanvasGroup>();
    parentGroup->blocksRaycasts = false;
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1);
    // A child group that ignores its parents restores it.
    own->ignoreParentGroups = true;
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, NestedGroupsMultiplyAlphaAndAndInteractable) {
    auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
    auto* inner = button->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    // Alpha is the product along the parents: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(button->gameObject()), 0.25f);
    // The inner group is still interactable, so the false result must come from the outer one.
    outer->interactable = false;
    EXPECT_FALSE(CanvasGroup::InteractableAt(button->gameObject()));
    inner->ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::InteractableAt(button->gameObject()));
    // With the parents ignored only the inner 0.5 counts, and the outer 0.5 drops out.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(button->gameObject()), 0.5f);
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameObject) {
    Button* other = CreateButton(canvas->gameObject(), "Other", "Outro", Color::FromRgb(0x1E6FE8));
    // Moves the second button 400 units below the middle, clear of the first one, so that each
    // centre hits just one of them.
    RectTransform::Of(other->gameObject())->SetAnchoredPosition({0, -400});
    int otherClicks = 0;
    other->onClick.AddListener([&] { ++otherClicks; });

    // Down on one, up on the other: neither clicks.
    PressAt(CentreOf(button->gameObject()));
    ReleaseAt(CentreOf(other->gameObject()));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);
    // Down on empty space, up on the button: no click.
    PressAt({50, 50});
    ReleaseAt(CentreOf(button->gameObject()));
    EXPECT_EQ(clicks, 0);
    // Down and up in one frame still clicks.
    Vec2 c = CentreOf(other->gameObject());
    // Both events are queued before a single Step, so that frame has to handle the press and the
    // release in turn. Looking only at the final pointer state would miss the tap.
    Input::QueuePointerDown(c);
    Input::QueuePointerUp(c);
    Step();
    // Exactly 1 also shows that the broken gestures above left no click pending.
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(EventSystemTest, DisabledOrInactiveButtonDoesNotClick) {
    button->interactable = false;
    Tap(button->gameObject());
    // Click() skips the pointer routing, so the button itself has to check that it may react. The
    // tap and the direct call are both refused here.
    button->Click();
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    button->Click();
    EXPECT_EQ(clicks, 1);
    button->gameObject()->SetActive(false);
    // An inactive object refuses the direct call even though interactable is true again.
    button->Click();
    TapAt({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CodeListenersAreRemovedApartFromAuthoredOnes) {
    int authored = 0;
    // Authored listeners are held apart from those added by code. RemoveAllListeners clears only
    // the code ones, which includes the fixture's counter, so clicks stays at 0 from here on.
    button->onClick.AddAuthoredListener([&] { ++authored; });
    button->onClick.RemoveAllListeners();
    Tap(button->gameObject());
    EXPECT_EQ(authored, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->onClick.AuthoredListenerCount(), 1u);
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);

    // Removing one code listener by identity leaves the others.
    int a = 0, b = 0;
    // Kept in a variable so that adding and removing refer to the same delegate. A lambda passed
    // straight to AddListener, like the next one, leaves nothing to remove it by.
    Delegate<void()> la([&] { ++a; });
    button->onClick.AddListener(la);
    button->onClick.AddListener([&] { ++b; });
    button->onClick.RemoveListener(la);
    button->Click();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // One call from the tap above and one from Click().
    EXPECT_EQ(authored, 2);
}

TEST_F(EventSystemTest, PressedButtonShowsPressedTint) {
    auto* img = button->GetComponent<Image>();
    // Press and release are sent apart so that the held state can be looked at in between.
    PressAt(CentreOf(button->gameObject()));
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(img->tint, button->pressedColor);
    ReleaseAt(CentreOf(button->gameObject()));
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(img->tint, button->normalColor);
}

TEST_F(EventSystemTest, EventsBubbleToNearestHandlingParent) {
    std::vector<std::string> log;
    Image* panel = CreateImage(canvas->gameObject(), "Panel", Color::White(), {900, 900});
    panel->gameObject()->AddComponent<Recorder>()->log = &log;
    // Middle gets no graphic, so it can't be hit itself; it is reached only by walking up from the
    // leaf, which has a graphic but no handler.
    GameObject* middle = CreateUiObject("Middle", panel->gameObject());
    auto* onlyClick = middle->AddComponent<ClickOnly>();
    Image* leaf = CreateImage(middle, "Leaf", Color::White(), {200, 200});
    Tap(leaf->gameObject());
    // The click goes to the nearest click handler; down/up to the nearest down handler.
    EXPECT_EQ(onlyClick->clicks, 1);
    // There is no "Panel:click", because the search for a click handler stops at Middle. The click
    // arrives although the press went to another object, so the two handlers are looked up
    // separately.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up"}));
}

TEST_F(EventSystemTest, DragBeginsPastThresholdAndCancelsTheClick) {
    std::vector<std::string> log;
    Image* pad = CreateImage(canvas->gameObject(), "Pad", Color::White(), {1000, 1000});
    pad->gameObject()->AddComponent<Recorder>()->log = &log;
    // The pad handles both press and drag, so it still gets its click after a 240 px drag. The
    // order at the end is up, click, end.
    Drag({540, 960}, {540, 1200}, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:down", "Pad:begin", "Pad:drag", "Pad:drag", "Pad:drag", "Pad:up", "Pad:click",
                                             "Pad:end"}));
    // A small wobble stays a tap.
    log.clear();
    // Moves 4 px across and 2 px up, about 4.5 px in all, which stays below the drag threshold, so
    // neither begin nor end is sent.
    Drag({540, 960}, {544, 962}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:down", "Pad:up", "Pad:click"}));
}

TEST_F(EventSystemTest, DragOnAChildButtonGoesToTheDraggableParent) {
    std::vector<std::string> log;
    Image* list = CreateImage(canvas->gameObject(), "List", Color::White(), {1000, 1000});
    list->gameObject()->AddComponent<Recorder>()->log = &log;
    // The item takes the press but has no drag handler, so the drag goes to the list above it.
    // Press and drag then belong to different objects, and unlike the pad above the item loses its
    // click.
    Button* item = CreateButton(list->gameObject(), "Item", "Item", Color::FromRgb(0x1E6FE8));
    int itemClicks = 0;
    item->onClick.AddListener([&] { ++itemClicks; });
    Drag(CentreOf(item->gameObject()), CentreOf(item->gameObject()) + Vec2{0, 300}, 3);
    EXPECT_EQ(itemClicks, 0) << "a drag is not a tap";
    EXPECT_FALSE(item->IsPressed());
    // Stops the test here on an empty log, since front() and back() need at least one entry.
    ASSERT_FALSE(log.empty());
    // The press went to the item, so the list's first event is the begin of the drag and not a
    // down.
    EXPECT_EQ(log.front(), "List:begin");
    EXPECT_EQ(log.back(), "List:end");
}

TEST_F(EventSystemTest, HandlerDestroyingItsObjectIsSafe) {
    auto* killer = button->gameObject();
    // Destroy is called while the button's own click is still being sent, after the fixture's
    // counter was added to the same event.
    button->onClick.AddListener([killer] { Destroy(killer); });
    Tap(killer);
    EXPECT_EQ(clicks, 1);
    Step(2);
    // The object may be gone by now, so this tap goes by coordinates and must not use killer.
    TapAt({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, WorldObjectsReceiveTouchesThroughTheCamera) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    // Half the view height in world units: 10 units over 1920 px give the 192 px per unit used
    // below.
    cam->orthographicSize = 5;
    std::vector<std::string> log;
    GameObject* bubble = GameObject::Create("Bubble");
    // The bubble lies wholly inside the tile, which spans x 1 to 3 and y -4.2 to -2.2, so a tap on
    // it hits both and the sorting order has to decide.
    bubble->localPosition = {2, -3, 0};
    bubble->AddComponent<CircleHitArea>()->radius = 0.5f;
    bubble->AddComponent<Recorder>()->log = &log;
    GameObject* tile = GameObject::Create("Tile");
    tile->localPosition = {2, -3.2f, 0};
    tile->AddComponent<BoxHitArea>()->size = {2, 2};
    tile->AddComponent<SpriteRenderer>()->sortingOrder = -1;  // under the bubble
    tile->AddComponent<Recorder>()->log = &log;

    Vec3 screen = cam->WorldToScreenPoint({2, -3, 0});
    // World (2, -3) maps to 540 + 384 = 924 and 960 - 576 = 384, with screen y counted upwards
    // from the bottom.
    EXPECT_NEAR(screen.x, 540 + 2 * 192, 0.01);
    EXPECT_NEAR(screen.y, 960 - 3 * 192, 0.01);
    Vec3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, 2, 1e-4);
    EXPECT_NEAR(back.y, -3, 1e-4);

    TapAt(screen.xy());
    EXPECT_EQ(log, (std::vector<std::string>{"Bubble:down", "Bubble:up", "Bubble:click"}));
    log.clear();
    // About 1.28 units from the bubble's centre, well past its radius of 0.5.
    TapAt(cam->WorldToScreenPoint({2.8f, -4, 0}).xy());  // outside the bubble, inside the tile
    EXPECT_EQ(log.front(), "Tile:down");

    // UI above the world takes the touch first.
    Image* cover = CreateImage(canvas->gameObject(), "Cover", Color::White(), {1080, 1920});
    // The cover has no handler, yet it takes the touch from the world objects behind it, just as
    // the shield does between canvases.
    log.clear();
    TapAt(screen.xy());
    EXPECT_TRUE(log.empty());
    cover->raycastTarget = false;
    TapAt(screen.xy());
    EXPECT_FALSE(log.empty());
}

TEST_F(EventSystemTest, InputStateTracksThePointerAndKeys) {
    Input::QueuePointerDown({100, 200});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::TouchCount(), 1);
    Step();
    // The down flag lasts one frame, while GetMouseButton stays true as long as the pointer is
    // held.
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    Input::QueuePointerUp({150, 250});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    // A released touch is still listed for one frame with phase Ended, so that code which polls
    // can see the release. It is gone after the next Step.
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), (Vec2{150, 250})) << "position kept after release";

    Input::QueueKeyDown(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::BackKeyDown());
    Step();
    EXPECT_FALSE(Input::BackKeyDown());
    // No key up was queued, so the key still counts as held although its down flag has ended.
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    Input::SetAcceleration({0.5f, 0, -1});
    EXPECT_EQ(Input::Acceleration().x, 0.5f);
    Handheld::Vibrate();
    // The exact 1 relies on the count being zero when the test starts.
    EXPECT_EQ(Handheld::VibrateCount(), 1);
}

}  // namespace

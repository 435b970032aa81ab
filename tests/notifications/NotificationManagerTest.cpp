// Toasts: the queue walk, taps, the three request forms and the layer above every screen.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/notifications/NotificationController.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/notifications/NotificationUI.h"
#include "foundation/ui/Palette.h"
#include "tests/support/PixelAt.h"
#include "tests/support/UiFixture.h"

using namespace engine;

namespace {

// Watches toasts as a player would see them: after each stepped frame the tests look at the layer
// and keep a list of texts with start and end times, which is then compared with the requests. A
// toast slides in for SLIDE seconds, waits its duration and slides out for SLIDE seconds; the next
// one follows, and the layer turns off after the last. Requests come as a finished toast, as a
// kind, or as a template with a name to fill in. Queue and manager are reached through static
// calls, while the fixture keeps pointers to the manager and its view.
constexpr double SLIDE = 0.3;
constexpr double SLACK = 0.06;  // a few frames: each slide starts on the frame after the last one ended

// One toast as seen on screen: from leaving the rest position to being back.
struct Shown {
    std::string text;
    // Unscaled seconds; end stays 0 while the toast is still up.
    double start = 0, end = 0;
    double Seconds() const { return end - start; }
};

class ToastTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        manager = NotificationManager::Create();
        // The view is fetched once. The pointer stays good across scene loads because the layer
        // belongs to the persistent manager.
        ui = manager->notificationCanvas->GetComponent<NotificationUI>();
    }

    // Fills in only text, duration and action; the colour stays at the struct's default.
    static NotificationScriptable Toast(const std::string& text, float duration, Delegate<void()> onClick = {}) {
        NotificationScriptable s;
        s.notificationText = text;
        s.duration = duration;
        s.onClick = std::move(onClick);
        return s;
    }
    GameObject* Layer() { return manager->notificationCanvas.Get(); }
    GameObject* ToastButton() { return ui->buttonNotification->gameObject(); }
    // 0 is the shown position and PANEL_REST_Y the hidden one, so a panel sliding in counts down
    // towards 0.
    float PanelY() { return ui->rectPanelNotification->AnchoredY(); }

    // Steps frames and notes each toast's time on screen, by its text.
    void Watch(double seconds) {
        // Measured in unscaled time, or the loop would never end while the time scale is zero.
        double until = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() < until) {
            Step();
            Note();
        }
    }
    // Steps until the layer turns off.
    void WatchToEnd() {
        // Limited to 3600 frames, so a toast that never ends fails the assertion below and does
        // not hang the run.
        for (int i = 0; i < 60 * 60 && Layer()->ActiveSelf(); ++i) {
            Step();
            Note();
        }
        ASSERT_FALSE(Layer()->ActiveSelf());
    }
    // Turns the state of one frame into a start or an end. Closing comes before opening, so a
    // single call can end one toast and start the next with the same time stamp. A toast is known
    // by its text alone: two equal texts in a row with no gap would merge into one record, so each
    // test uses different texts.
    void Note() {
        double now = Time::UnscaledTime();
        bool on = Layer()->ActiveSelf() && ui->IsShowing();
        std::string text = ui->message->ParsedText();
        // open is tested first, so back() is reached only when the list holds an entry.
        if (open && (!on || shown.back().text != text)) {
            shown.back().end = now;
            open = false;
        }
        if (on && !open) {
            shown.push_back({text, now, 0});
            open = true;
        }
    }

    NotificationManager* manager = nullptr;
    NotificationUI* ui = nullptr;
    std::vector<Shown> shown;
    // True while the last entry of shown has no end time yet.
    bool open = false;
};

TEST_F(ToastTest, ThreeToastsInOneFrameShowInOrderEachOnItsOwnTiming) {
    NotificationManager::ShowNotification(Toast("Primeiro", 0.5f));
    NotificationManager::ShowNotification(Toast("Segundo", 1.0f));
    NotificationManager::ShowNotification(Toast("Terceiro", 0.2f));
    EXPECT_TRUE(Layer()->ActiveSelf());
    EXPECT_EQ(NotificationManager::notificationsToShow().size(), 2u);  // the first is on screen
    // Noted before the first step, so the start is the moment of the request and not one frame
    // later.
    Note();
    WatchToEnd();

    ASSERT_EQ(shown.size(), 3u);
    const float durations[] = {0.5f, 1.0f, 0.2f};
    const char* texts[] = {"Primeiro", "Segundo", "Terceiro"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i].text, texts[i]);
        // Expected times are 0.3 + 0.5 + 0.3 = 1.1 s, then 1.6 s and 0.8 s. A toast given its
        // neighbour's duration would miss by far more than SLACK.
        EXPECT_NEAR(shown[i].Seconds(), SLIDE + durations[i] + SLIDE, SLACK) << texts[i];
        if (i > 0) {
            EXPECT_NEAR(shown[i].start, shown[i - 1].end, 0.02);
        }
    }
    EXPECT_FLOAT_EQ(PanelY(), NotificationManager::PANEL_REST_Y);
    EXPECT_TRUE(NotificationManager::notificationsToShow().empty());
    EXPECT_EQ(NotificationManager::Instance(), manager);
}

// The toast arrives at 0.3 s, waits until 1.3 s and is gone at 1.6 s. The checks fall at 0.35 s,
// 1.15 s and 1.71 s, one in each phase after the slide in.
TEST_F(ToastTest, PanelArrivesThenWaitsItsDuration) {
    NotificationManager::ShowNotification(Toast("Oi", 1.0f));
    StepSeconds(SLIDE + 0.05);
    EXPECT_NEAR(PanelY(), 0, 0.5);
    StepSeconds(0.8);
    EXPECT_NEAR(PanelY(), 0, 0.5);  // still waiting
    StepSeconds(0.2 + SLIDE + SLACK);
    EXPECT_FLOAT_EQ(PanelY(), NotificationManager::PANEL_REST_Y);
    EXPECT_FALSE(Layer()->ActiveSelf());
}

TEST_F(ToastTest, ATapMidWaitEndsTheToastAndRunsItsAction) {
    int taps = 0;
    NotificationManager::ShowNotification(Toast("Convite", 5.0f, [&] { ++taps; }));
    NotificationManager::ShowNotification(Toast("Depois", 0.5f));
    Note();
    Watch(1.0);
    double tapAt = Time::UnscaledTime();
    Tap(ToastButton());
    Note();
    EXPECT_EQ(taps, 1);
    // By now the toast is on its way out, so this tap must neither run the action again nor cut
    // the queued toast short.
    Tap(ToastButton());  // sliding away: a second tap changes nothing
    Note();
    WatchToEnd();

    EXPECT_EQ(taps, 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Convite");
    // The end is counted from the tap, one slide plus a few frames, so the rest of the 5 s wait is
    // dropped.
    EXPECT_NEAR(shown[0].end, tapAt + 2 * FRAME + SLIDE, SLACK);
    EXPECT_EQ(shown[1].text, "Depois");
    EXPECT_NEAR(shown[1].Seconds(), SLIDE + 0.5 + SLIDE, SLACK);
}

TEST_F(ToastTest, ATapDuringTheSlideInCompletesTheToastOnce) {
    int taps = 0;
    NotificationManager::ShowNotification(Toast("A", 1.0f, [&] { ++taps; }));
    NotificationManager::ShowNotification(Toast("B", 0.5f));
    NotificationManager::ShowNotification(Toast("C", 0.5f));
    Note();
    Watch(0.05);
    ASSERT_GT(PanelY(), 50.f);  // still sliding in
    // Clicks the button directly, without a pointer position, so the moving panel cannot make the
    // tap miss.
    ui->buttonNotification->Click();
    Note();
    WatchToEnd();

    EXPECT_EQ(taps, 1);
    // Completing A twice would start C on top of B and cut B short.
    ASSERT_EQ(shown.size(), 3u);
    // At most 0.1 + 0.3 + 0.06 = 0.46 s, against 1.6 s for a toast left alone.
    EXPECT_LT(shown[0].Seconds(), 0.1 + SLIDE + SLACK);
    EXPECT_NEAR(shown[1].Seconds(), SLIDE + 0.5 + SLIDE, SLACK);
    EXPECT_NEAR(shown[2].Seconds(), SLIDE + 0.5 + SLIDE, SLACK);
    EXPECT_FLOAT_EQ(PanelY(), NotificationManager::PANEL_REST_Y);
}

TEST_F(ToastTest, ToastsMoveWhileTheGameIsFrozen) {
    Time::SetTimeScale(0);
    NotificationManager::ShowNotification(Toast("Pausado", 0.5f));
    Note();
    WatchToEnd();
    // Restored before the assertions, because a failing ASSERT leaves the test at once.
    Time::SetTimeScale(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].Seconds(), SLIDE + 0.5 + SLIDE, SLACK);
}

TEST_F(ToastTest, TheTypeFormHandsACopyToTheCallback) {
    const NotificationScriptable* authored = NotificationManager::GetNotification(NotificationTypes::NoMoney);
    ASSERT_NE(authored, nullptr);
    // A real copy is needed: authored points into the manager's table, so comparing it with itself
    // later would prove nothing.
    const std::string original = authored->notificationText;
    bool layerWasOn = true;
    int taps = 0;
    NotificationManager::ShowNotification(NotificationTypes::NoMoney, [&](NotificationScriptable& s) {
        layerWasOn = Layer()->ActiveSelf();
        s.notificationText = "Só nesta vez";
        s.onClick = [&] { ++taps; };
    });
    EXPECT_FALSE(layerWasOn);  // the callback runs before the toast shows
    EXPECT_EQ(ui->message->GetText(), "Só nesta vez");
    EXPECT_EQ(authored->notificationText, original);
    EXPECT_FALSE(authored->onClick);
    // The callback left the colour alone, so the copy still carries the authored one.
    EXPECT_EQ(ui->background->color, authored->notificationColor.ToColor());
    ui->buttonNotification->Click();
    EXPECT_EQ(taps, 1);
    // Lets the first toast slide away; otherwise the next request would wait in the queue and the
    // text checked below would still be the old one.
    StepSeconds(1);

    NotificationManager::ShowNotification(NotificationTypes::NoMoney);
    // The same kind shows its authored text again, so the callback's change lasted for one
    // showing.
    EXPECT_EQ(ui->message->GetText(), original);
}

TEST_F(ToastTest, TheNameFormFillsEverySlotAndShowsTheNameAsTyped) {
    int taps = 0;
    NotificationScriptable slots = Toast("{1} chamou. {1}, responda!", 0.5f);
    slots.notificationColor = {10, 20, 30, 255};
    NotificationManager::ShowNotification("<b>Zé</b>", slots, [&] { ++taps; });
    // Both slots are filled, and the tags in the name come out as plain characters. ParsedText
    // holds the text after markup is applied, so a name read as markup would have lost its <b>.
    EXPECT_EQ(ui->message->ParsedText(), "<b>Zé</b> chamou. <b>Zé</b>, responda!");
    EXPECT_EQ(ui->background->color, (Color32{10, 20, 30, 255}).ToColor());
    // The caller's template keeps its slots and can be used again with another name.
    EXPECT_EQ(slots.notificationText, "{1} chamou. {1}, responda!");
    ui->buttonNotification->Click();
    EXPECT_EQ(taps, 1);
    StepSeconds(1);

    const NotificationScriptable* invite = NotificationManager::GetNotification(NotificationTypes::InviteMatch);
    ASSERT_NE(invite, nullptr);
    NotificationManager::ShowNotification("Ana", *invite);
    EXPECT_EQ(ui->message->ParsedText().find("{1}"), std::string::npos);
    // rfind with position 0 matches only at the start, so this checks that the text begins with
    // the name.
    EXPECT_EQ(ui->message->ParsedText().rfind("Ana", 0), 0u);
    EXPECT_NE(invite->notificationText.find("{1}"), std::string::npos);
}

TEST_F(ToastTest, AKindWithoutAToastQueuesNothing) {
    // Takes the kind out of the loaded table to create the gap. The request then has to stop
    // before the callback, with a log line naming the kind and its number.
    manager->notificationDictionary.erase(NotificationTypes::QuitGame);
    bool called = false;
    NotificationManager::ShowNotification(NotificationTypes::QuitGame, [&](NotificationScriptable&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("No toast for QuitGame (10)"));
    EXPECT_TRUE(NotificationManager::notificationsToShow().empty());
    EXPECT_FALSE(Layer()->ActiveSelf());
}

TEST_F(ToastTest, TheLayerBelongsToThePersistentManagerAndOutlivesScenes) {
    EXPECT_EQ(Layer()->Parent(), manager->gameObject());
    EXPECT_EQ(Layer()->GetComponent<Canvas>()->EffectiveSortingOrder(), NotificationManager::SORTING_ORDER);
    EXPECT_TRUE(Layer()->GetComponent<Canvas>()->IsRootCanvas());
    // A second Create returns the existing manager and builds no other.
    EXPECT_EQ(NotificationManager::Create(), manager);

    // Held in a Ref, which turns empty when the object is destroyed; a raw pointer could not be
    // tested afterwards.
    Ref<GameObject> copy(GameObject::Create("SecondManager"));
    copy->AddComponent<NotificationManager>();
    Step();
    EXPECT_FALSE(copy);  // a later manager destroys its own object
    EXPECT_EQ(NotificationManager::Instance(), manager);

    Register("Other", [](Scene&) { CreateCanvas("OtherCanvas"); });
    NotificationManager::ShowNotification(Toast("Durante", 0.5f));
    Note();
    // The scene changes while the toast is up, and the time measured below must still be one full
    // run.
    LoadNow("Other");
    WatchToEnd();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].Seconds(), SLIDE + 0.5 + SLIDE, SLACK);
    EXPECT_EQ(NotificationManager::Instance(), manager);
}

TEST_F(ToastTest, UnloadingANotificationSceneClearsTheOpenFlag) {
    Register(NotificationController::SCENE_NAME, [](Scene&) { GameObject::Create("Empty"); });
    // Set by hand, because loading the scene directly does not touch the flag.
    manager->isSceneOpen = true;
    LoadNow(NotificationController::SCENE_NAME, LoadSceneMode::Additive);
    EXPECT_TRUE(manager->isSceneOpen);
    NotificationManager::CloseScene();
    EXPECT_FALSE(manager->isSceneOpen);
    // CloseScene has already cleared the flag at once. Raising it again means that the final false
    // can only come from the unload.
    manager->isSceneOpen = true;
    Step(3);
    EXPECT_FALSE(SceneManager::IsLoaded(NotificationController::SCENE_NAME));
    EXPECT_FALSE(manager->isSceneOpen);  // the unload cleared it again
}

using testsupport::PixelAt;

TEST_F(ToastTest, TheToastDrawsAndTakesTapsAboveEveryOtherCanvas) {
    // A screen whose full-screen button would take any tap the toast lets through.
    Canvas* screen = CreateCanvas("Screen", NotificationManager::SORTING_ORDER - 1);
    Image* bg = CreateImage(screen->gameObject(), "Background", Keldrun::Palette::BACKGROUND);
    RectTransform::Of(bg->gameObject())->Stretch();
    int screenTaps = 0;
    auto* under = bg->gameObject()->AddComponent<Button>();
    under->onClick.AddListener([&] { ++screenTaps; });
    CreateText(screen->gameObject(), "Title", "Menu principal", 72);
    int toastTaps = 0;
    NotificationManager::ShowNotification(NotificationTypes::NoInternetConnection,
                                          [&](NotificationScriptable& s) { s.onClick = [&] { ++toastTaps; }; });
    StepSeconds(SLIDE + 0.1);

    std::string path = std::string(NOTIFICATION_TEST_OUTPUT_DIR) + "/toast.png";
    // Removes the picture of an earlier run, so a failed screenshot cannot pass on an old file.
    std::filesystem::remove(path);
    ASSERT_TRUE(Screenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    // The card spans canvas x 60..1020 and y 1682..1872; the screenshot is half size, y down.
    SDL_Color card = PixelAt(s, 45, 72);
    // Pixel (45, 72) is canvas x 90 and y 1920 - 144 = 1776, inside the card; 207, 0, 65 is the
    // authored colour of this kind.
    EXPECT_EQ(card.r, 207);
    EXPECT_EQ(card.g, 0);
    EXPECT_EQ(card.b, 65);
    SDL_Color below = PixelAt(s, 45, 400);
    // Row 400 is canvas y 1120, well below the card, so the screen's own background has to show
    // there.
    EXPECT_EQ(below.r, 0x1E);
    SDL_FreeSurface(s);

    Tap(ToastButton());
    EXPECT_EQ(toastTaps, 1);
    // The full-screen button lies under the tapped point, so zero shows that the toast kept the
    // tap to itself.
    EXPECT_EQ(screenTaps, 0);

    // The longest text: an invitation with a long name still fits the card.
    StepSeconds(1);
    NotificationManager::ShowNotification("Maria Eduarda Albuquerque", *NotificationManager::GetNotification(NotificationTypes::InviteMatch));
    StepSeconds(SLIDE + 0.1);
    // The text may shrink to fit, but not below its minimum size, and at the size it ends up with
    // it still has to be no taller than its box.
    EXPECT_GE(ui->message->EffectiveFontSize(), ui->message->fontSizeMin);
    EXPECT_LE(ui->message->PreferredSize().y, RectTransform::Of(ui->message->gameObject())->Size().y);
    testsupport::Picture invite = Shot(std::string(NOTIFICATION_TEST_OUTPUT_DIR) + "/toast_invite.png");
    ASSERT_TRUE(invite);
    // The invitation's own blue card with its text inside, the screen below untouched.
    EXPECT_GT(invite.Share({40, 60, 20, 20}, testsupport::Rgb(0x145AC8)), 0.95);
    EXPECT_GT(invite.Drawn({100, 40, 400, 70}, testsupport::Rgb(0x145AC8)), 0.05);
    // Rows 390 to 410 are canvas y 1140 to 1100, clear of the card, so nearly all of the patch has
    // to be background.
    EXPECT_GT(invite.Share({40, 390, 20, 20}, testsupport::Rgb(0x1E2A3A)), 0.95);
}

}  // namespace

/*
 * Owns the toast layer and feeds its queue. Every ShowNotification overload puts a copy of a toast
 * into the shared queue and then switches the layer on; from there NotificationController takes
 * toasts off the front. The manager builds the layer once, switched off, and looks up authored
 * toasts by type in its dictionary.
 */
#include "foundation/notifications/NotificationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/framework/BaseController.h"
#include "foundation/notifications/NotificationController.h"
#include "foundation/notifications/NotificationUI.h"
#include "foundation/ui/Palette.h"

using namespace engine;

namespace {
// The slot must not be empty, since an empty string is found at every position.
std::string ReplaceAll(std::string text, const std::string& slot, const std::string& with) {
    // The search resumes behind the inserted text, so a slot inside that text is not expanded
    // again. Putting "A{1}" into "Oi {1}" replaces at 3 and continues at 3 + 4 = 7, the end of the
    // result.
    for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + with.size()))
        text.replace(at, slot.size(), with);
    return text;
}
}  // namespace

NotificationManager* NotificationManager::Create() {
    if (auto* existing = Instance()) return existing;
    GameObject* go = GameObject::Create("NotificationManager");
    return go->AddComponent<NotificationManager>();
}

void NotificationManager::Awake() {
    // A manager that fails to claim the instance stops here, before it subscribes or builds a
    // second layer.
    if (!ClaimInstance()) return;
    SceneManager::SceneUnloaded().Add(Delegate<void(const std::string&)>::Bind(this, &NotificationManager::OnSceneUnloaded));
    subscribed = true;
    // Entries that are already present are kept; loading only fills an empty dictionary.
    if (notificationDictionary.empty()) notificationDictionary = LoadNotificationDictionary();
    if (!notificationCanvas) BuildLayer();
}

void NotificationManager::OnDestroy() {
    // Unsubscribes only if Awake got as far as subscribing, and only while the engine still
    // exists, as this can also run during shutdown.
    if (subscribed && Engine::Exists())
        SceneManager::SceneUnloaded().Remove(Delegate<void(const std::string&)>::Bind(this, &NotificationManager::OnSceneUnloaded));
    subscribed = false;
}

void NotificationManager::OnSceneUnloaded(const std::string& sceneName) {
    if (sceneName == NotificationController::SCENE_NAME) isSceneOpen = false;
}

void NotificationManager::BuildLayer() {
    Canvas* canvas = CreateCanvas("NotificationCanvas", SORTING_ORDER, gameObject());
    GameObject* layer = canvas->gameObject();
    // Switched off before the controller is added and given its view: ShowNext without a view
    // drops the whole queue.
    layer->SetActive(false);  // on only while toasts show

    GameObject* panel = CreateUiObject("PanelNotification", layer);
    RectTransform::Of(panel)->Place({0.5f, 1}, {0, PANEL_REST_Y}, {REFERENCE_WIDTH, 260});

    Image* bg = CreateImage(panel, "Background", Keldrun::Palette::WRONG, {960, 190});
    bg->shape = ImageShape::Rounded;
    bg->cornerRadius = 40;
    bg->outlineWidth = 4;
    bg->outlineColor = Color{1, 1, 1, 0.85f};
    RectTransform::Of(bg->gameObject())->Place({0.5f, 1}, {0, -48}, {960, 190});
    // The background itself is the button, so the toast can be pressed anywhere on its card.
    auto* button = bg->gameObject()->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(bg);

    Text* message = CreateText(bg->gameObject(), "Message", "", 46, Keldrun::Palette::TEXT);
    message->bold = true;
    // Long messages may shrink to fit, but not below the minimum of 28.
    message->autoSize = true;
    message->fontSizeMin = 28;
    RectTransform::Of(message->gameObject())->Stretch(48, 20, 48, 20);

    auto* ui = layer->AddComponent<NotificationUI>();
    ui->message = Ref<Text>(message);
    ui->background = Ref<Image>(bg);
    ui->rectPanelNotification = Ref<RectTransform>(RectTransform::Of(panel));
    ui->buttonNotification = Ref<Button>(button);
    auto* controller = layer->AddComponent<NotificationController>();
    controller->notificationUI = Ref<NotificationUI>(ui);
    notificationCanvas = Ref<GameObject>(layer);
}

// Null when there is no manager or no entry for the type. Otherwise the pointer leads to the
// manager's own entry, which is why callers queue a copy.
const NotificationScriptable* NotificationManager::GetNotification(NotificationTypes notificationType) {
    NotificationManager* m = Instance();
    if (!m) return nullptr;
    auto it = m->notificationDictionary.find(notificationType);
    return it == m->notificationDictionary.end() ? nullptr : &it->second;
}

void NotificationManager::Enqueue(NotificationScriptable scriptable) { notificationsToShow().push_back(std::move(scriptable)); }

void NotificationManager::StartLayer() {
    NotificationManager* m = Instance();
    if (!m) {
        Log::Error("[Notification] No NotificationManager in this run; the toast waits in the queue");
        return;
    }
    // Switching the layer on runs OnEnable and so ShowNext. If a toast is already showing, its
    // callback reaches the new entry later.
    if (auto* layer = m->notificationCanvas.Get()) layer->SetActive(true);
}

void NotificationManager::ShowNotification(NotificationTypes notificationType,
                                           Delegate<void(NotificationScriptable&)> onNotificationShow) {
    const NotificationScriptable* authored = GetNotification(notificationType);
    if (!authored) {
        Log::Error("[Notification] No toast for " + std::string(NotificationTypeName(notificationType)) + " (" +
                   std::to_string(int32_t(notificationType)) + ")");
        return;
    }
    // Queues a copy, so what the callback changes affects this one toast and not the authored
    // entry.
    Enqueue(*authored);
    // The deque keeps element references stable across push_back, so the callback may queue more.
    if (onNotificationShow) onNotificationShow(notificationsToShow().back());
    // Must come after the callback: starting the layer can take the entry off the queue at once,
    // which would leave the callback's reference dangling.
    StartLayer();
}

void NotificationManager::ShowNotification(const NotificationScriptable& scriptable) {
    Enqueue(scriptable);
    StartLayer();
}

void NotificationManager::ShowNotification(const std::string& name, const NotificationScriptable& scriptable,
                                           Delegate<void()> onClick) {
    // Starts from a fresh record, so only the fields set below are carried over; the click action
    // comes from the argument, not from the given toast.
    NotificationScriptable s;
    s.duration = scriptable.duration;
    s.notificationColor = scriptable.notificationColor;
    // Only the name is escaped: markup characters in it appear as plain text, while markup in the
    // toast's own text still works.
    s.notificationText = ReplaceAll(scriptable.notificationText, "{1}", Text::EscapeMarkup(name));
    s.onClick = std::move(onClick);
    Enqueue(std::move(s));
    StartLayer();
}

void NotificationManager::CloseScene() {
    // The flag is cleared here without waiting for the unload event, which clears it too when the
    // scene goes away by another route.
    if (NotificationManager* m = Instance()) m->isSceneOpen = false;
    Keldrun::BaseController::Hide(NotificationController::SCENE_NAME);
}

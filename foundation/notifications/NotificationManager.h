#pragma once
#include <deque>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/PersistentSingleton.h"
#include "foundation/framework/EngineScoped.h"
#include "foundation/notifications/NotificationScriptable.h"

// Shows toasts over every screen, one at a time in request order. One per run: it stands in
// the first scene and keeps its toast layer (a child canvas drawn above every other canvas).
class NotificationManager : public engine::PersistentSingleton<NotificationManager> {
public:
    static constexpr int SORTING_ORDER = 30000;
    // Where the panel waits above the top edge; 0 is its place on screen.
    static constexpr float PANEL_REST_Y = 300;

    // Authored toasts by kind; Awake loads assets/notifications/notifications.json when empty.
    NotificationDictionary notificationDictionary;
    // Toasts waiting to show, first in first out; lives as long as the engine.
    static inline Keldrun::EngineStatic<NotificationManager, std::deque<NotificationScriptable>> notificationsToShow;
    // The toast layer; activating it starts the queue walk. Awake builds it when unset.
    engine::Ref<engine::GameObject> notificationCanvas;
    bool isSceneOpen = false;

    // A persistent "NotificationManager" object with its toast layer (the app's first scene
    // calls this; a second call gives the existing manager).
    static NotificationManager* Create();

    // Queues a copy of the kind's authored toast, hands that copy to `onNotificationShow` at
    // once (changes to it show in this toast only) and starts the layer.
    static void ShowNotification(NotificationTypes notificationType,
                                 engine::Delegate<void(NotificationScriptable&)> onNotificationShow = {});
    static void ShowNotification(const NotificationScriptable& scriptable);
    // A toast with `name` in place of every "{1}" (shown as typed, never as markup) and a tap action.
    static void ShowNotification(const std::string& name, const NotificationScriptable& scriptable,
                                 engine::Delegate<void()> onClick = {});
    static void CloseScene();

    // The authored toast of a kind, or null when there is no manager or no such toast.
    static const NotificationScriptable* GetNotification(NotificationTypes notificationType);
    // Empties the queue.
    static void ClearQueue() { notificationsToShow().clear(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static void Enqueue(NotificationScriptable scriptable);
    static void StartLayer();
    void OnSceneUnloaded(const std::string& sceneName);
    void BuildLayer();
    bool subscribed = false;
};

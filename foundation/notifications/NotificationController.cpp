/*
 * Plays queued toasts as a chain: ShowNext passes itself to each animation as the callback that
 * fetches the next one, until the queue is empty.
 */
#include "foundation/notifications/NotificationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/notifications/NotificationUI.h"

void NotificationController::ShowNext() {
    auto& queue = NotificationManager::notificationsToShow();
    if (queue.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    NotificationUI* ui = notificationUI.Get();
    if (!ui) {
        engine::Log::Error("[Notification] The toast layer has no view; dropped " + std::to_string(queue.size()) + " toast(s)");
        // Without a view no callback would continue the chain, so the queue is emptied.
        queue.clear();
        gameObject()->SetActive(false);
        return;
    }
    // Taken out before the animation starts, so the next call finds the following toast.
    NotificationScriptable next = std::move(queue.front());
    queue.pop_front();
    ui->NotificationAnimation(next, engine::Delegate<void()>::Bind(this, &NotificationController::ShowNext));
}

void NotificationController::OnDisable() {
    // Turned off from outside in the middle of a toast: that toast is dropped.
    if (auto* ui = notificationUI.Get()) ui->Stop();
}

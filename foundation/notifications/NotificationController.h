#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/scenes/SceneNames.h"

class NotificationUI;

// Walks the toast queue while the toast layer is active, one toast at a time, and turns the
// layer off when the queue is empty.
class NotificationController : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = Keldrun::SceneNames::Of(Keldrun::SceneName::Notification);
    engine::Ref<NotificationUI> notificationUI;

    void OnEnable() override { ShowNext(); }
    void OnDisable() override;

private:
    void ShowNext();
};

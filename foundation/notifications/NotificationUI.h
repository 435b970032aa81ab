#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/tween/Tween.h"
#include "foundation/notifications/NotificationScriptable.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The sliding toast panel. Every tween runs on real time, so a toast raised while a banner
// has frozen the game still moves.
class NotificationUI : public engine::Component {
public:
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::RectTransform> rectPanelNotification;
    engine::Ref<engine::Button> buttonNotification;
    float _durationAnimation = 0.3f;
    // The current slide back (delayed after arriving, or started by a tap).
    engine::Tween _tween;
    // The panel's rest position; -1 until the first toast records it.
    float _originalY = -1;

    // Slides the toast in, keeps it for its duration and slides it back; a tap ends it early
    // and runs its onClick. `onComplete` runs exactly once per toast.
    void NotificationAnimation(const NotificationScriptable& scriptable, engine::Delegate<void()> onComplete = {});
    // Drops the toast on screen without completing it and puts the panel back at rest.
    void Stop();
    bool IsShowing() const { return current != nullptr; }

private:
    struct Showing {
        NotificationScriptable scriptable;
        engine::Delegate<void()> onComplete;
        bool closing = false;
        bool done = false;
    };
    void OnTap();
    void SlideBack(const std::shared_ptr<Showing>& toast, float delay);
    void Finish(const std::shared_ptr<Showing>& toast);

    std::shared_ptr<Showing> current;
    engine::Tween slideIn;
};

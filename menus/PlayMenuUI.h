#pragma once
#include <functional>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

// The play page: both avatars and the play button, grown in and played backwards on the way out.
class PlayMenuUI : public engine::Component {
public:
    static constexpr float AVATAR_SCALE = 1.75f;
    static constexpr float BUTTON_DELAY = 0.15f;

    std::function<void()> OnPlayGameClickCallback;
    engine::Tween avatarScale, avatarFade, playBtnScale;
    float animDuration = 1;
    engine::Ref<engine::RectTransform> avatar;
    engine::Ref<engine::CanvasGroup> avatarGroup;
    engine::Ref<engine::RectTransform> playBtn;
    engine::Ref<engine::Button> buttonPlayGame;

    void Initialize();
    void PlayAnimations();
    engine::Routine RewindAnimations(std::function<void()> OnAnimationEnd);
};

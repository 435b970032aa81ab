#pragma once
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The waiting screen's tweens: the logo, both avatars sliding in, the "vs" mark and the cancel
// button; played backwards to leave, and the images faded out before the first banner.
class MatchMakingUI : public engine::Component {
public:
    engine::Ref<engine::Text> txtMessage;
    engine::Ref<engine::GameObject> matchMakingModal;
    engine::Ref<engine::RectTransform> logo, playerAvatar, opponentAvatar, vs, cancelBtn;
    std::vector<engine::Ref<engine::Image>> imagesToFade;
    std::vector<engine::Ref<engine::RawImage>> rawImages;
    float animDuration = 1.0f;

    void PlayAnimations();
    void RewindAnimations(std::function<void()> OnAnimationEnd);
    // With no image to fade the callback runs at once.
    void FadeOutAnim(std::function<void()> OnFadeOut);
    void SetMessage(const std::string&) {}
    void SetModelActive(bool) {}

    void Start() override { PlayAnimations(); }
    void OnDestroy() override;

private:
    engine::Routine AfterRewind(std::function<void()> done);
    engine::Tween logoScale, playerAvatarMove, opponentAvatarMove, vsScale, cancelBtnScale;
};

#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "online/lobby/MatchMakingAvatar.h"

// The opponent-left screen: drops the connection, shows the blue player's avatar for a moment
// and returns to the main menu 4 s after it opens, even under a stopped time scale.
class DisconnectController : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "Online_Disconnect";
    static constexpr int WAITS = 4;

    engine::Ref<engine::RectTransform> avatarRectTransform;
    engine::Ref<MatchMakingAvatar> avatar;
    engine::Ref<engine::Image> avatarBorder;
    engine::Color blue{0.16f, 0.42f, 0.86f, 1}, yellow{1.0f, 0.78f, 0.12f, 1};

    void Start() override;

private:
    engine::Routine ReturnToMenu();
};

#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "match/state/TeamColor.h"

// A winner panel: the winner's avatar (its render, playing "Right" once, then "Idle" in a
// loop), the message, and a fade in over half a second.
class Victory : public engine::Component {
public:
    static constexpr float FADE_TIME = 0.5f;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::RawImage> rawAvatar;
    TeamColor teamWin = TeamColor::None;
    bool shown = false;

    void Initialize(const std::string& text, TeamColor team);
};

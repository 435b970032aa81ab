#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "match/state/TeamColor.h"

// A winner panel: the message and the winner's colour; fades in when shown.
class Victory : public engine::Component {
public:
    static constexpr float FADE_TIME = 0.5f;
    engine::Ref<engine::Text> message;
    TeamColor teamWin = TeamColor::None;
    bool shown = false;

    void Initialize(const std::string& text, TeamColor team);
};

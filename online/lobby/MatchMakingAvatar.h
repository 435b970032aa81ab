#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/vocabulary/TeamColor.h"

// Avatar slot shared by the lobby, the result card and the end screen.
class MatchMakingAvatar : public engine::Component {
public:
    engine::Ref<engine::GameObject> characterHolder;
    engine::Ref<engine::RawImage> avatar;
    engine::Ref<engine::Text> txtName;
    TeamColor teamColor = TeamColor::None;

    // Shows the render image and the name, each only when its widget is set. The name comes
    // from outside, so it is shown as typed.
    void InitializeAvatar(const std::shared_ptr<engine::RenderTexture>& render, const std::string& name) {
        if (auto* a = avatar.Get()) a->texture = render;
        if (auto* t = txtName.Get()) t->SetPlainText(name);
    }
    TeamColor GetTeamColor() const { return teamColor; }
};

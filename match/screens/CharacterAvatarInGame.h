#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "match/avatars/CharacterAnimation.h"
#include "match/state/TeamColor.h"

// A side's avatar slot on a match screen.
struct CharacterAvatarInGameBase {
    engine::Ref<engine::GameObject> characterHolder;
    engine::Ref<CharacterAnimation> animation;
    TeamColor color = TeamColor::None;
};

// The question screen's slot: faded while its side is not in turn.
struct CharacterAvatarInGame : CharacterAvatarInGameBase {
    engine::Ref<engine::Image> fade;

    void SetTurn() const {
        if (auto* f = fade.Get()) f->gameObject()->SetActive(false);
    }
    void UnSetTurn() const {
        if (auto* f = fade.Get()) f->gameObject()->SetActive(true);
    }
};

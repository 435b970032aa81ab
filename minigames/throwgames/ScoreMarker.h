#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ParticleSystem.h"

// The marker of a racket hole: stars and the "Show" animation when a ball goes in.
class ScoreMarker : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> psStar;
    engine::Ref<engine::Animator> _animator;
    void Maker() {
        if (auto* ps = psStar.Get()) ps->Play();
        if (auto* a = _animator.Get()) a->SetTrigger("Show");
    }
};

// The marker of an apple target: the same stars and animation.
class ScoreMarkerApple : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> psStar;
    engine::Ref<engine::Animator> _animator;
    void Maker() {
        if (auto* ps = psStar.Get()) ps->Play();
        if (auto* a = _animator.Get()) a->SetTrigger("Show");
    }
};

// The marker of a shuttlecock hole: stars only.
class ScoreMarkerPeteca : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> psStar;
    void Maker() {
        if (auto* ps = psStar.Get()) ps->Play();
    }
};

// Finds a marker on a named scene object (a target or a hole's parent) or under it.
template <class M>
M* MarkerUnder(engine::GameObject* go) {
    return go ? go->GetComponentInChildren<M>(true) : nullptr;
}

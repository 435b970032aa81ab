/*
 * Builds a skeleton and its animation state from the authored fields, then moves them on each
 * frame. Initialize and Step end alike: the state is applied to the skeleton, then world
 * transforms are recomputed, so the draw list reads an up-to-date pose. Until Initialize succeeds,
 * Step and BuildDrawList do nothing.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

bool SkeletonAnimation::Initialize(bool overwrite) {
    if (skeleton && !overwrite) return true;
    // Data set directly wins over the asset path, which is then not loaded.
    auto data = skeletonData ? skeletonData : SkeletonData::Load(skeletonDataAsset);
    if (!data) {
        // A failed rebuild drops the old pair too, so Valid() turns false.
        skeleton.reset();
        state.reset();
        return false;
    }
    skeletonData = data;
    skeleton = std::make_unique<engine::Skeleton>(data);
    state = std::make_unique<engine::AnimationState>(data);
    if (!initialSkinName.empty() && !skeleton->SetSkin(initialSkinName))
        Log::Warning("Skin not found: " + initialSkinName);
    skeleton->SetSlotsToSetupPose();
    if (!animationName.empty()) state->SetAnimation(0, animationName, loop);
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
    return true;
}

void SkeletonAnimation::Step(float delta) {
    if (!skeleton) return;
    state->Update(delta * timeScale);
    // A handler may have re-initialised us; read the members again.
    if (!skeleton) return;
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
}

void SkeletonAnimation::Awake() { Initialize(); }

void SkeletonAnimation::Update() { Step(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

Affine2D SkeletonAnimation::WorldTransformOf(const GameObject* go) {
    Affine2D m;
    // Each ancestor multiplies from the left, so the object's own transform applies first and the
    // root's last.
    for (const GameObject* g = go; g; g = g->Parent())
        m = Affine2D::FromTrs({g->localPosition.x, g->localPosition.y}, g->localRotation,
                              {g->localScale.x, g->localScale.y}) *
            m;
    return m;
}

DrawList SkeletonAnimation::BuildDrawList() const {
    if (!skeleton) return {};
    return skeleton->BuildDrawList(WorldTransformOf(gameObject()));
}

}  // namespace engine

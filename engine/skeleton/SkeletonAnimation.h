#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

class GameObject;

// A skeleton on a scene object: advances its animation state every frame (scaled time, or
// real time with `unscaledTime`), poses it, and hands the renderer its draw list placed by
// the object's transform.
class SkeletonAnimation : public Component {
public:
    // Authored fields, read by Initialize (Awake calls it when the builder did not).
    std::string skeletonDataAsset;                     // asset path of the rig
    std::shared_ptr<const SkeletonData> skeletonData;  // or the data itself
    std::string initialSkinName;                       // empty: the rig's initial skin
    std::string animationName;                         // played on track 0 when initialised
    bool loop = true;
    float timeScale = 1;
    bool unscaledTime = false;

    // Builds the skeleton and state from the fields; again with `overwrite`. False when the
    // rig cannot be loaded (an error line is logged).
    bool Initialize(bool overwrite = false);
    bool Valid() const { return skeleton != nullptr; }

    engine::Skeleton* GetSkeleton() const { return skeleton.get(); }
    engine::AnimationState* GetAnimationState() const { return state.get(); }

    // Advances and poses by `delta` seconds (times `timeScale`); Update calls it each frame.
    void Step(float delta);
    // The posed shapes, in draw order, in world space of the owning object.
    DrawList BuildDrawList() const;
    static Affine2D WorldTransformOf(const GameObject* go);

    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<engine::Skeleton> skeleton;
    std::unique_ptr<engine::AnimationState> state;
};

}  // namespace engine

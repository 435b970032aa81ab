#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/skeleton/SkeletonAnimation.h"

// Plays a skeletal character's animations by small ids (see FillCharacterAnimation), by
// reference or as a chain, always on track 0.
class CharacterAnimation : public engine::Component {
public:
    // onComplete runs every time the entry completes (each cycle of a loop).
    void PlayAnimation(int id, bool loop, std::function<void()> onComplete = {});
    void PlayAnimation(std::shared_ptr<const engine::Animation> animation, bool loop, std::function<void()> onComplete = {});
    // Plays the ids one after the other; only the last one loops. A missing id ends the chain
    // (and runs onComplete).
    void PlayAnimation(std::vector<int> ids, std::function<void()> onComplete = {});
    engine::SkeletonAnimation* GetSkeleton() const { return skeletonAnimation.Get(); }
    const std::map<int, std::string>& Animations() const { return _animationsDictionary; }

    void Start() override;

private:
    void EnsureStarted();
    std::string Describe() const;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::map<int, std::string> _animationsDictionary;
    bool started = false;
};

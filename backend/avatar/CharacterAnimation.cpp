/*
 * Turns ids into animation names and starts them on the skeleton's track 0. The table and the
 * skeleton are looked up once, by Start or by the first play call, whichever comes first. A chain
 * plays its first id and hands the remaining ids to that entry's completion callback, which calls
 * the chain overload again.
 */
#include "backend/avatar/CharacterAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "backend/avatar/IFillSkeletonAnimation.h"

void CharacterAnimation::Start() { EnsureStarted(); }

// A caller may play before the first frame of the scene ran Start: take the table then.
void CharacterAnimation::EnsureStarted() {
    if (started) return;
    // Set before the lookups, so a missing table is warned about once and not searched for again;
    // the dictionary then stays empty and each id played later is reported as unknown.
    started = true;
    skeletonAnimation = engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
    auto* fill = GetComponent<IFillSkeletonAnimation>();
    if (!fill) {
        engine::Log::Warning("Need at least on IFillSkeletonAnimation on this " + gameObject()->Name());
        return;
    }
    _animationsDictionary = fill->GetAnimations();
}

std::string CharacterAnimation::Describe() const {
    std::string s = "{";
    for (auto& [id, name] : _animationsDictionary) s += (s.size() > 1 ? ", " : "") + std::to_string(id) + ": " + name;
    return s + "}";
}

void CharacterAnimation::PlayAnimation(int id, bool loop, std::function<void()> onComplete) {
    EnsureStarted();
    auto it = _animationsDictionary.find(id);
    auto* sa = skeletonAnimation.Get();
    if (it == _animationsDictionary.end()) {
        engine::Log::Warning("There is no " + std::to_string(id) + " on " + Describe());
        return;
    }
    // With no skeleton or animation state the call ends silently, and onComplete does not run.
    if (!sa || !sa->GetAnimationState()) return;
    auto entry = sa->GetAnimationState()->SetAnimation(0, it->second, loop);
    // The callback hangs on this one entry, so it does not fire for animations started by other
    // calls.
    if (entry && onComplete) entry->Complete.Add([onComplete](engine::TrackEntry*) { onComplete(); });
}

void CharacterAnimation::PlayAnimation(std::shared_ptr<const engine::Animation> animation, bool loop,
                                       std::function<void()> onComplete) {
    EnsureStarted();
    auto* sa = skeletonAnimation.Get();
    if (!animation || !sa || !sa->GetAnimationState()) return;
    auto entry = sa->GetAnimationState()->SetAnimation(0, std::move(animation), loop);
    if (entry && onComplete) entry->Complete.Add([onComplete](engine::TrackEntry*) { onComplete(); });
}

void CharacterAnimation::PlayAnimation(std::vector<int> ids, std::function<void()> onComplete) {
    EnsureStarted();
    if (ids.empty()) return;
    const int first = ids.front();
    // `ids` is this call's own copy, so shortening it leaves the caller's list alone. For {0, 3,
    // 5}, 0 plays once and carries {3, 5}, 3 carries {5}, and 5 loops.
    ids.erase(ids.begin());
    if (!_animationsDictionary.count(first)) {
        engine::Log::Warning("There is no " + std::to_string(first) + " on " + Describe());
        if (onComplete) onComplete();
        return;
    }
    const bool last = ids.empty();
    if (last) {
        PlayAnimation(first, true);
        return;
    }
    // Completion comes later, when this component may be gone, so the callback asks the Ref again
    // and the chain just stops if it gives null.
    engine::Ref<CharacterAnimation> self(this);
    // One-shot: the rest of the chain follows once, on its completion.
    auto done = std::make_shared<bool>(false);
    PlayAnimation(first, false, [self, ids, onComplete, done] {
        if (*done) return;
        *done = true;
        if (auto* me = self.Get()) me->PlayAnimation(ids, onComplete);
    });
}

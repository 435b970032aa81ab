#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;

// One animation playing (or queued) on a track. Handed out as a shared pointer, so holding
// one past its end is safe.
class TrackEntry {
public:
    const std::shared_ptr<const Animation>& GetAnimation() const { return animation; }
    int TrackIndex() const { return trackIndex; }
    bool Loop() const { return loop; }
    void SetLoop(bool on) { loop = on; }
    float TimeScale = 1;
    // Seconds played on this track (scaled); keeps growing past the end of a one-shot.
    float TrackTime() const { return trackTime; }
    // Where in the animation the pose is taken: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    float Duration() const { return animation ? animation->duration : 0; }
    // Seconds after the previous entry started at which a queued entry takes over.
    float Delay() const { return delay; }
    // Completions so far (one per cycle for a loop, at most one for a one-shot).
    int CompleteCount() const { return completions; }
    std::shared_ptr<TrackEntry> Next() const { return next; }

    ::engine::Event<TrackEntry*> Start;
    ::engine::Event<TrackEntry*> Complete;  // end of every cycle of a loop; once for a one-shot
    ::engine::Event<TrackEntry*> End;       // replaced, cleared, or taken over by the next entry
    ::engine::Event<TrackEntry*, const AnimationEvent&> Event;

private:
    friend class AnimationState;
    std::shared_ptr<const Animation> animation;
    int trackIndex = 0;
    bool loop = false;
    float trackTime = 0;
    float delay = 0;
    int completions = 0;
    bool started = false;
    bool ended = false;
    std::shared_ptr<TrackEntry> next;
};

// Plays animations on numbered tracks (applied in track order, later tracks win), queues
// follow-ups, and raises start, event, completion and end notices. Handlers may set or add
// animations while they run: notices are queued and raised after the state is consistent.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Replaces what plays on `track`. Unknown name: a warning and null, nothing changes.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop);
    // Queues an animation after the last one of `track`. `delay` <= 0 starts it when the
    // previous one ends (a loop: at the end of its current cycle), plus `delay`; a positive
    // delay counts from the previous one's start. An empty track starts it at once.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::shared_ptr<const Animation> animation, bool loop,
                                             float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;

    // Advances every track by `delta` seconds times `TimeScale`.
    void Update(float delta);
    // Poses the skeleton: setup pose, then each track's animation.
    void Apply(Skeleton& skeleton);

    const SkeletonData& Data() const { return *data; }
    float TimeScale = 1;

    ::engine::Event<TrackEntry*> Start;
    ::engine::Event<TrackEntry*> Complete;
    ::engine::Event<TrackEntry*> End;
    ::engine::Event<TrackEntry*, const AnimationEvent&> Event;

private:
    enum class NoticeKind { Start, Event, Complete, End };
    struct Notice {
        std::shared_ptr<TrackEntry> entry;
        NoticeKind kind;
        AnimationEvent event;
    };
    std::shared_ptr<TrackEntry> NewEntry(int track, std::shared_ptr<const Animation> animation, bool loop);
    void Advance(const std::shared_ptr<TrackEntry>& e, float delta);
    void EndEntry(const std::shared_ptr<TrackEntry>& e);
    void Drain();

    std::shared_ptr<const SkeletonData> data;
    std::vector<std::shared_ptr<TrackEntry>> tracks;
    std::vector<Notice> notices;
    std::vector<int> slotsToReset;
    bool draining = false;
};

}  // namespace engine

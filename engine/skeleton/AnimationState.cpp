/*
 * Keeps one playing entry per track, with follow-ups linked through next, and turns elapsed time
 * into notices and a pose. Update advances the tracks, queues the notices for what was passed and
 * hands over to queued entries; Apply then writes the pose into a skeleton. Notices gather in one
 * list that Drain delivers after the tracks have changed, so a handler can call back into the
 * state. Entries that end leave the slots they keyed in slotsToReset for the next Apply to
 * restore.
 */
#include "engine/skeleton/AnimationState.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {
// A huge step over a tiny loop must not spin: cycles beyond this in one update are skipped.
constexpr long MAX_CYCLES_PER_UPDATE = 1000;
// Beyond this many cycles a loop only reports that it completed again.
constexpr double MAX_CYCLE_INDEX = 1e12;
}  // namespace

// With a duration of 2 and trackTime 5, a loop gives 1 and a one-shot holds 2. The early return
// keeps fmod from a zero divisor, which would give NaN.
float TrackEntry::AnimationTime() const {
    const float d = Duration();
    if (d <= 0) return 0;
    if (loop) return std::fmod(trackTime, d);
    return std::min(trackTime, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> d) : data(std::move(d)) {}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, std::shared_ptr<const Animation> animation, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->animation = std::move(animation);
    e->trackIndex = track;
    e->loop = loop;
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    auto anim = data ? data->FindAnimation(name) : nullptr;
    if (!anim) {
        Log::Warning("Animation not found: " + name);
        return nullptr;
    }
    return SetAnimation(track, std::move(anim), loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::shared_ptr<const Animation> animation,
                                                         bool loop) {
    if (track < 0 || !animation) return nullptr;
    if (size_t(track) >= tracks.size()) tracks.resize(size_t(track) + 1);
    // EndEntry drops the old entry's queue as well. The new entry is stored before Drain runs, so
    // an End handler already finds it through GetCurrent; its Start notice is queued by its first
    // Advance, not here.
    if (auto old = tracks[size_t(track)]) EndEntry(old);
    auto e = NewEntry(track, std::move(animation), loop);
    tracks[size_t(track)] = e;
    Drain();
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto anim = data ? data->FindAnimation(name) : nullptr;
    if (!anim) {
        Log::Warning("Animation not found: " + name);
        return nullptr;
    }
    return AddAnimation(track, std::move(anim), loop, delay);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::shared_ptr<const Animation> animation,
                                                         bool loop, float delay) {
    if (track < 0 || !animation) return nullptr;
    auto current = GetCurrent(track);
    if (!current) return SetAnimation(track, std::move(animation), loop);
    auto last = current;
    while (last->next) last = last->next;
    auto e = NewEntry(track, std::move(animation), loop);
    if (delay <= 0) {
        // The delay is measured in the previous entry's track time. A playing loop of duration 2
        // at trackTime 5 ends its cycle at (floor(2.5) + 1) * 2 = 6, and a requested delay of -0.5
        // makes that 5.5.
        float end = last->Duration();
        // A loop that already plays ends at the end of its current cycle.
        if (last == current && last->loop && end > 0) end *= std::floor(last->trackTime / end) + 1;
        delay += end;
    }
    e->delay = std::max(delay, 0.f);
    last->next = e;
    return e;
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& e) {
    // Queued entries that never started simply go.
    e->next.reset();
    // The flag keeps an entry from raising End twice or listing its slots again.
    if (e->ended) return;
    e->ended = true;
    // Apply does not reset attachment names on its own, unlike bones and colours. Without this
    // list the slots would keep the last attachment this animation gave them.
    if (e->animation)
        for (auto& tl : e->animation->attachments) slotsToReset.push_back(tl.slot);
    notices.push_back({e, NoticeKind::End, {}});
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks.size() || !tracks[size_t(track)]) return;
    auto e = tracks[size_t(track)];
    tracks[size_t(track)].reset();
    EndEntry(e);
    Drain();
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks.size(); ++i)
        if (auto e = tracks[i]) {
            tracks[i].reset();
            EndEntry(e);
        }
    Drain();
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || size_t(track) >= tracks.size()) return nullptr;
    return tracks[size_t(track)];
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& e, float delta) {
    if (!e->started) {
        e->started = true;
        notices.push_back({e, NoticeKind::Start, {}});
    }
    const float before = e->trackTime;
    // Negative, NaN and infinite steps count as zero, so trackTime never runs backwards.
    const float after = before + (delta > 0 && std::isfinite(delta) ? delta : 0.f);
    e->trackTime = after;
    const float dur = e->Duration();
    const auto& events = e->animation->events;
    if (dur <= 0) {
        // With no length there is no cycle to cross: the first Advance raises the events and one
        // Complete, even for a loop, and later ones raise neither.
        for (auto& ev : events)
            if (before == 0 && e->completions == 0) notices.push_back({e, NoticeKind::Event, ev});
        if (e->completions == 0) {
            e->completions = 1;
            notices.push_back({e, NoticeKind::Complete, {}});
        }
        return;
    }
    if (!e->loop) {
        const bool crossesEnd = before < dur && after >= dur;
        for (auto& ev : events)
            if (before <= ev.time && (ev.time < after || (crossesEnd && ev.time >= dur)))
                notices.push_back({e, NoticeKind::Event, ev});
        if (crossesEnd) {
            ++e->completions;
            notices.push_back({e, NoticeKind::Complete, {}});
        }
        return;
    }
    // A loop: events of each cycle passed, then that cycle's completion.
    // Cycle numbers are worked out in double and checked before the cast: a tiny duration
    // makes them too large for any integer, and past 2^52 a double cannot count them either.
    const double firstCycle = std::floor(double(before) / double(dur));
    const double lastCycle = std::floor(double(after) / double(dur));
    // The negated comparisons are also true for NaN, which must not reach the casts below. This
    // path raises no events and at most one Complete per update.
    if (!(lastCycle < MAX_CYCLE_INDEX) || !(firstCycle >= 0)) {
        if (after > before) {
            ++e->completions;
            notices.push_back({e, NoticeKind::Complete, {}});
        }
        return;
    }
    long first = long(firstCycle);
    long last = long(lastCycle);
    // Only the latest cycles are walked; the skipped ones raise neither events nor Complete.
    if (last - first > MAX_CYCLES_PER_UPDATE) first = last - MAX_CYCLES_PER_UPDATE;
    // The window includes before and excludes after, so an event on the boundary waits for the
    // next update. With duration 2, going from 1.5 to 4.5 walks cycles 0 to 2: an event at 0.5
    // fires at 2.5 but not yet at 4.5, and Complete is raised for the ends at 2 and 4.
    for (long k = first; k <= last; ++k) {
        const float base = float(k) * dur;
        for (auto& ev : events) {
            const float t = base + ev.time;
            if (before <= t && t < after) notices.push_back({e, NoticeKind::Event, ev});
        }
        const float cycleEnd = base + dur;
        if (before < cycleEnd && cycleEnd <= after) {
            ++e->completions;
            notices.push_back({e, NoticeKind::Complete, {}});
        }
    }
}

void AnimationState::Update(float delta) {
    const float scaled = delta * TimeScale;
    for (size_t i = 0; i < tracks.size(); ++i) {
        auto e = tracks[i];
        if (!e) continue;
        Advance(e, scaled * e->TimeScale);
        // Hand over to queued entries whose time has come, carrying the time left over.
        while (e->next && e->trackTime >= e->next->delay) {
            // The local pointer keeps the successor alive, since both the reset and EndEntry clear
            // e->next.
            auto n = e->next;
            // Dividing by the old entry's TimeScale undoes it before the new one's applies. At
            // scale 2, trackTime 5 and delay 4 leave 0.5, which a successor at scale 3 plays as
            // 1.5. The lower bound avoids dividing by zero.
            const float leftover = (e->trackTime - n->delay) / std::max(e->TimeScale, 1e-6f);
            e->next.reset();
            EndEntry(e);
            tracks[i] = n;
            Advance(n, leftover * n->TimeScale);
            e = n;
        }
    }
    // Delivered after the loop, so handlers cannot change the tracks while it walks them.
    Drain();
}

void AnimationState::Apply(Skeleton& skeleton) {
    skeleton.SetBonesToSetupPose();
    auto& slots = skeleton.Slots();
    const auto& slotData = skeleton.Data().Slots();
    for (auto& s : slots) s.color = slotData[size_t(s.index)].color;
    // Runs before the tracks are applied, so an animation that now keys the same slot overrides
    // the restored name.
    for (int slot : slotsToReset)
        if (slot >= 0 && size_t(slot) < slots.size()) slots[size_t(slot)].attachmentName = slotData[size_t(slot)].attachmentName;
    slotsToReset.clear();
    for (auto& e : tracks)
        if (e && e->animation) e->animation->Apply(skeleton, e->AnimationTime());
}

void AnimationState::Drain() {
    // A handler that calls SetAnimation or ClearTrack ends up here again; returning leaves its
    // notices to the outer loop, which keeps the order of delivery.
    if (draining) return;
    draining = true;
    // Index walk: handlers may queue more notices while we go.
    for (size_t i = 0; i < notices.size(); ++i) {
        // A copy, because a handler may grow the vector and invalidate references into it. It also
        // keeps the entry alive during the calls.
        Notice n = notices[i];
        TrackEntry* e = n.entry.get();
        switch (n.kind) {
            case NoticeKind::Start:
                e->Start.Invoke(e);
                Start.Invoke(e);
                break;
            case NoticeKind::Event:
                e->Event.Invoke(e, n.event);
                Event.Invoke(e, n.event);
                break;
            case NoticeKind::Complete:
                e->Complete.Invoke(e);
                Complete.Invoke(e);
                break;
            case NoticeKind::End:
                e->End.Invoke(e);
                End.Invoke(e);
                break;
        }
    }
    notices.clear();
    draining = false;
}

}  // namespace engine

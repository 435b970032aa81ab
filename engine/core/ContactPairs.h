#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace engine {

// Two colliders' ids, the same whichever side comes first.
using ContactKey = std::pair<uint64_t, uint64_t>;

template <class C>
ContactKey ContactKeyOf(const C* a, const C* b) {
    uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

enum class ContactPhase { Enter, Stay, Exit };

template <class Pair, class Info>
struct ContactEvent {
    Pair pair;
    ContactPhase phase;
    Info info;
};

// The pairs touching in this step against those of the last one: Enter for a new pair, Stay
// (where the world reports it) for one still touching, Exit for one gone. `touching` becomes `now`.
// Events come out before any handler runs, as handlers may destroy either side.
template <class Pair, class Info>
std::vector<ContactEvent<Pair, Info>> DiffContacts(std::map<ContactKey, Pair>& touching, std::map<ContactKey, Pair>&& now,
                                                   std::map<ContactKey, Info>& infos, bool reportStay) {
    std::vector<ContactEvent<Pair, Info>> events;
    for (auto& [key, p] : now) {
        if (!touching.count(key)) events.push_back({p, ContactPhase::Enter, infos[key]});
        else if (reportStay) events.push_back({p, ContactPhase::Stay, infos[key]});
    }
    for (auto& [key, p] : touching)
        if (!now.count(key)) events.push_back({p, ContactPhase::Exit, {}});
    touching = std::move(now);
    return events;
}

// Each side of each pair hears of it: triggers through `trigger(self, other, phase)`, the rest
// through `collide(self, other, phase, info, selfIsFirst)`.
template <class Pair, class Info, class Trigger, class Collide>
void DeliverContacts(const std::vector<ContactEvent<Pair, Info>>& events, Trigger trigger, Collide collide) {
    for (auto& ev : events) {
        if (ev.pair.trigger) {
            trigger(ev.pair.a, ev.pair.b, ev.phase);
            trigger(ev.pair.b, ev.pair.a, ev.phase);
        } else {
            collide(ev.pair.a, ev.pair.b, ev.phase, ev.info, true);
            collide(ev.pair.b, ev.pair.a, ev.phase, ev.info, false);
        }
    }
}

}  // namespace engine

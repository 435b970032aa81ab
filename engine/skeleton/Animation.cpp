/*
 * Turns keyed timelines into a pose at one moment. Animation::Apply finds the keys around the
 * given time, blends bone and colour keys linearly, steps attachment names, and writes the results
 * into the skeleton's bones and slots. It sets local bone values only, so
 * Skeleton::UpdateWorldTransform has to run before the new pose shows in a draw list.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

// Index of the last key at or before `time`, or -1 when `time` is before the first key.
template <class K>
int KeyAt(const std::vector<K>& keys, float time) {
    // Needs keys sorted by time. The search finds the first key strictly later, so among keys
    // sharing a time the last wins: times 0, 1, 1, 2 at time 1 give index 2.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.time; });
    return int(it - keys.begin()) - 1;
}

template <class K, class V, class Lerp>
V Sample(const std::vector<K>& keys, float time, V K::*field, Lerp lerp) {
    int i = KeyAt(keys, time);
    if (i < 0) return keys.front().*field;
    if (size_t(i) + 1 >= keys.size()) return keys.back().*field;
    const K& a = keys[size_t(i)];
    const K& b = keys[size_t(i) + 1];
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.f;
    return lerp(a.*field, b.*field, t);
}

struct XY {
    float x, y;
};

XY SampleVec(const std::vector<Animation::VecKey>& keys, float time) {
    int i = KeyAt(keys, time);
    if (i < 0) return {keys.front().x, keys.front().y};
    if (size_t(i) + 1 >= keys.size()) return {keys.back().x, keys.back().y};
    const auto& a = keys[size_t(i)];
    const auto& b = keys[size_t(i) + 1];
    const float span = b.time - a.time;
    // At time 1.5 between keys at 1 and 3, t is 0.25, so x going from 10 to 20 gives 12.5.
    const float t = span > 0 ? (time - a.time) / span : 1.f;
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
    const auto& boneData = skeleton.Data().Bones();
    auto& bs = skeleton.Bones();
    for (auto& tl : bones) {
        if (tl.keys.empty() || tl.bone < 0 || size_t(tl.bone) >= bs.size()) continue;
        Bone& b = bs[size_t(tl.bone)];
        const BoneData& setup = boneData[size_t(tl.bone)];
        XY v = SampleVec(tl.keys, time);
        switch (tl.property) {
            case BoneProperty::Translate:
                b.x = setup.x + v.x;
                b.y = setup.y + v.y;
                break;
            // Angles blend as plain numbers: keys at 350 and 10 pass through 180, not through 0.
            case BoneProperty::Rotate: b.rotation = setup.rotation + v.x; break;
            case BoneProperty::Scale:
                b.scaleX = setup.scaleX * v.x;
                b.scaleY = setup.scaleY * v.y;
                break;
        }
    }
    auto& slots = skeleton.Slots();
    for (auto& tl : colors) {
        if (tl.keys.empty() || tl.slot < 0 || size_t(tl.slot) >= slots.size()) continue;
        slots[size_t(tl.slot)].color = Sample(tl.keys, time, &ColorKey::color, Color::Lerp);
    }
    for (auto& tl : attachments) {
        if (tl.keys.empty() || tl.slot < 0 || size_t(tl.slot) >= slots.size()) continue;
        int i = KeyAt(tl.keys, time);
        // Before the first key i is -1, and the first key's name already applies.
        slots[size_t(tl.slot)].attachmentName = tl.keys[size_t(std::max(i, 0))].name;
    }
}

bool Animation::KeysAttachment(int slot) const {
    return std::any_of(attachments.begin(), attachments.end(), [&](auto& tl) { return tl.slot == slot; });
}

}  // namespace engine

#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Skeleton;

// A named animation event fired when playback passes its time.
struct AnimationEvent {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// A keyed animation: bone offsets from the setup pose (translate, rotate, scale), slot
// colours and slot attachments (stepped; an empty name hides the slot). Keys are linear.
class Animation {
public:
    enum class BoneProperty { Translate, Rotate, Scale };
    struct VecKey {
        float time = 0;
        float x = 0, y = 0;  // rotate uses x as the angle
    };
    struct BoneTimeline {
        int bone = 0;
        BoneProperty property = BoneProperty::Translate;
        std::vector<VecKey> keys;
    };
    struct ColorKey {
        float time = 0;
        Color color{};
    };
    struct ColorTimeline {
        int slot = 0;
        std::vector<ColorKey> keys;
    };
    struct AttachmentKey {
        float time = 0;
        std::string name;
    };
    struct AttachmentTimeline {
        int slot = 0;
        std::vector<AttachmentKey> keys;
    };

    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
    std::vector<AnimationEvent> events;  // sorted by time

    // Poses the skeleton at `time` (seconds into the animation, already wrapped or clamped):
    // keyed bones become their setup pose plus the keys (scale multiplies), keyed slots take
    // the keyed colour and attachment. Anything unkeyed is left as it is.
    void Apply(Skeleton& skeleton, float time) const;
    // True when this animation keys the slot's attachment.
    bool KeysAttachment(int slot) const;
};

}  // namespace engine

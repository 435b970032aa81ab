// A rig: parsed, posed and every animation played through.
#include <nlohmann/json.hpp>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto j = nlohmann::json::parse(fuzz::AsText(data, size), nullptr, false);
    if (j.is_discarded()) return 0;
    std::string error;
    std::shared_ptr<const engine::SkeletonData> rig = engine::SkeletonData::FromJson(j, &error);
    if (!rig) return 0;
    engine::Skeleton skeleton(rig);
    engine::AnimationState state(rig);
    // Skeleton and state are kept across the animations, with no reset here between them.
    for (const std::string& name : rig->AnimationNames()) {
        state.SetAnimation(0, name, true);
        // The steps add up: a looping animation is posed after 0, 0.016, 0.516 and 10.516 s, which
        // covers no time passing, a short frame and one long jump.
        for (float step : {0.f, 0.016f, 0.5f, 10.f}) {
            state.Update(step);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
        }
    }
    return 0;
}

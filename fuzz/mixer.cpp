// The audio mixer's groups and snapshots (assets/audio/mixer.json).
#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    // With exceptions off, broken text comes back as a discarded value.
    auto j = nlohmann::json::parse(fuzz::AsText(data, size), nullptr, false);
    if (j.is_discarded()) return 0;
    std::string error;
    if (auto mixer = engine::AudioMixer::FromJson(j, &error)) {
        // The shape is tested before items() runs, even though FromJson took the document. Each
        // listed name is then switched to in turn.
        if (j.is_object() && j.contains("snapshots") && j["snapshots"].is_object())
            for (auto& [name, snapshot] : j["snapshots"].items()) mixer->TransitionToSnapshot(name);
    }
    return 0;
}

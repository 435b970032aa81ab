// The sound list (assets/audio/sounds.json), as the engine's tone table and as the game's
// sound library read it.
#include <nlohmann/json.hpp>

#include "engine/audio/SoundTable.h"
#include "foundation/sound/SoundPropertyLibrary.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto j = nlohmann::json::parse(fuzz::AsText(data, size), nullptr, false);
    if (j.is_discarded()) return 0;
    std::string error;
    (void)engine::SoundTable::FromJson(j, &error);
    (void)Keldrun::SoundPropertyLibrary::FromJson(j, &error);
    return 0;
}

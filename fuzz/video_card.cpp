// A video clip's card (the sidecar next to the clip, assets/video/Logo.json).
#include "engine/core/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    fuzz::WriteAsset("video/Fuzz.json", fuzz::AsText(data, size));
    auto* go = engine::GameObject::Create("Fuzz Video");
    auto* player = go->AddComponent<engine::VideoPlayer>();
    // The player is given the clip's path; the card written above shares its name with a json
    // ending.
    player->clipPath = "video/Fuzz.mp4";
    player->Play();
    // Three steps of 10 s each, 30 s of game time in all.
    fuzz::Frames(3, 10.0);
    engine::Destroy(go);
    fuzz::Frames(1);
    return 0;
}

// One bubble kind (assets/minigames/bubbles/<name>.json), with the kinds it names.
#include "fuzz/FuzzSupport.h"
#include "minigames/bubbles/Bubble.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    BubbleLibrary::Clear();
    fuzz::WriteAsset("minigames/bubbles/Fuzz.json", fuzz::AsText(data, size));
    (void)BubbleLibrary::LoadByName("Fuzz");
    BubbleLibrary::Clear();
    return 0;
}

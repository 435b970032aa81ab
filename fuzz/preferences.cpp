// The preferences file, read at start and written back.
#include <fstream>

#include "engine/core/Preferences.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const std::filesystem::path file = fuzz::ScratchFile("prefs/prefs.json");
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    engine::JsonFilePreferenceStore store(file);
    store.Set("fuzz", 1);
    store.Save();
    engine::JsonFilePreferenceStore again(file);
    if (!again.HasKey("fuzz")) __builtin_trap();  // a value written must read back
    return 0;
}

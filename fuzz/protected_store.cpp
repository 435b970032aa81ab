// The protected store's file, read at start and written back.
#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "platform/storage/ProtectedStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const std::filesystem::path file = fuzz::ScratchFile("protected/protected.json");
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    platform::FileProtectedStore store(file);
    if (!store.Set("fuzz", "1")) __builtin_trap();
    platform::FileProtectedStore again(file);
    if (again.Get("fuzz") != std::optional<std::string>("1")) __builtin_trap();  // a value written must read back
    return 0;
}

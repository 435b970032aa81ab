/*
 * Gives each process its own copy of the shipped assets and points Resources at it, so fuzz input
 * can be written as an asset without touching the originals. The first ScratchRoot call makes the
 * folder, and both WriteAsset and ScratchFile go through it. Quiet works on its own.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace fuzz {
namespace {
// Never destroyed: the clean-up at exit still needs it.
const std::filesystem::path& ScratchRoot() {
    static const std::filesystem::path* root = [] {
        auto* p = new std::filesystem::path(std::filesystem::temp_directory_path() / ("vorna-fuzz-" + std::to_string(getpid())));
        // The shipped assets, so a damaged file still finds the ones it names.
        std::filesystem::create_directories(*p);
        std::filesystem::copy(GAME_ASSETS_DIR, *p / "assets", std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(*p / "assets");
        // The error_code overload keeps a failed removal from throwing during exit.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchRoot(), ec);
        });
        return p;
    }();
    return *root;
}
}  // namespace

void Quiet() {
    static const bool once = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
}

void WriteAsset(const std::string& relative, std::string_view content) {
    auto path = ScratchRoot() / "assets" / relative;
    std::filesystem::create_directories(path.parent_path());
    // trunc drops the previous, perhaps longer, input, and the temporary stream closes at the
    // semicolon, so a reader called next finds the whole file.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(content.data(), std::streamsize(content.size()));
}

std::string ScratchFile(const std::string& name) { return (ScratchRoot() / name).string(); }

}  // namespace fuzz

/*
 * Maps relative asset names to files under one process-wide root and reads them as text or JSON.
 * LoadJson builds on LoadText, LoadText on Resolve, and Resolve on IsSafeRelative, so a refused
 * name never reaches the disk. Failures come back as nullopt or false, and SetRoot affects later
 * lookups only.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

#ifndef GAME_ASSETS_DIR
#define GAME_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {
std::filesystem::path& RootSlot() {
    static std::filesystem::path root = [] {
        // Read once, at first use; an empty variable counts as unset.
        if (const char* env = std::getenv("GAME_ASSETS_DIR"); env && *env) return std::filesystem::path(env);
        return std::filesystem::path(GAME_ASSETS_DIR);
    }();
    return root;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }
const std::filesystem::path& Resources::Root() { return RootSlot(); }

bool Resources::IsSafeRelative(const std::string& relative) {
    if (relative.empty() || relative.find('\0') != std::string::npos) return false;
    std::filesystem::path p(relative);
    // Joining a rooted path with operator/ would drop the assets root.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Compares whole parts: "a..b" passes, while "a/../b" is refused.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& relative) {
    if (!IsSafeRelative(relative)) {
        Log::Warning("Resource path refused: " + relative);
        return std::nullopt;
    }
    return Root() / relative;
}

bool Resources::Exists(const std::string& relative) {
    if (!IsSafeRelative(relative)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(Root() / relative, ec);
}

std::optional<std::string> Resources::LoadText(const std::string& relative) {
    auto path = Resolve(relative);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    // An empty file sets failbit on ss, yet str() still gives an empty string, so the result
    // differs from a missing file's nullopt.
    ss << in.rdbuf();
    return ss.str();
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& relative) {
    auto text = LoadText(relative);
    if (!text) return std::nullopt;
    std::string whyNot;
    auto j = ParseJsonLimited(*text, &whyNot);
    if (!j) Log::Error("Resource is not valid JSON: " + relative + " (" + whyNot + ")");
    return j;
}

}  // namespace engine

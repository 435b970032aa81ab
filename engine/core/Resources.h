#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Read-only assets by relative path under the assets root. Absolute paths and ".." are refused.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    static std::optional<std::filesystem::path> Resolve(const std::string& relative);
    static bool Exists(const std::string& relative);
    static std::optional<std::string> LoadText(const std::string& relative);
    static std::optional<nlohmann::json> LoadJson(const std::string& relative);
    // True when `relative` is a safe relative path (no root, no "..", no empty).
    static bool IsSafeRelative(const std::string& relative);
};

}  // namespace engine

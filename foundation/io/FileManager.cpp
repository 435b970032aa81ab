#include "foundation/io/FileManager.h"

#include "engine/core/Preferences.h"

namespace Norv::IO {

bool PCFileBehaviour::SaveText(const std::string& name, const std::string& text) {
    try {
        engine::Preferences::SetString(name, text);
        if (!engine::Preferences::Save()) {
            engine::Log::Error("Fail to save the preference store");
            return false;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Fail to ") + e.what());
        return false;
    }
    engine::Log::Info("Save Success!");
    return true;
}

std::optional<std::string> PCFileBehaviour::LoadText(const std::string& name) {
    if (!engine::Preferences::HasKey(name)) return std::nullopt;
    return engine::Preferences::GetString(name);
}

bool PCFileBehaviour::FileExists(const std::string& name) { return engine::Preferences::HasKey(name); }

}  // namespace Norv::IO

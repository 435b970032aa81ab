#include "foundation/io/FileManager.h"

#include "engine/core/Preferences.h"

namespace Norv::IO {

// A save that fails stores nothing: the value held before is put back, so a later save of
// the store does not write what this one reported as failed.
bool PCFileBehaviour::SaveText(const std::string& name, const std::string& text) {
    auto& store = engine::Preferences::Store();
    std::optional<engine::IPreferenceStore::Value> before;
    if (const auto* v = store.Find(name)) before = *v;
    auto undo = [&] {
        if (before) store.Set(name, *before);
        else store.DeleteKey(name);
    };
    try {
        store.Set(name, text);
        if (!store.Save()) {
            engine::Log::Error("Fail to save the preference store");
            undo();
            return false;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Fail to ") + e.what());
        undo();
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

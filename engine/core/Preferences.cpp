#include "engine/core/Preferences.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

const IPreferenceStore::Value* MemoryPreferenceStore::Find(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

JsonFilePreferenceStore::JsonFilePreferenceStore(std::filesystem::path f) : file(std::move(f)) { Load(); }

void JsonFilePreferenceStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        auto aside = file;
        aside += ".corrupt";
        std::filesystem::rename(file, aside, ec);
        Log::Warning("Preferences file " + file.string() + " could not be read; moved to " + aside.string() +
                     " and starting from defaults");
        return;
    }
    for (auto& [k, v] : j.items()) {
        if (v.is_number_integer()) values[k] = v.get<int>();
        else if (v.is_number_float()) values[k] = v.get<float>();
        else if (v.is_string()) values[k] = v.get<std::string>();
    }
}

bool JsonFilePreferenceStore::Save() {
    ++saves;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values) std::visit([&](auto& x) { j[k] = x; }, v);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    auto tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Error("Preferences could not be written to " + tmp.string());
            return false;
        }
        out << j.dump(2);
        if (!out.flush()) {
            Log::Error("Preferences could not be written to " + tmp.string());
            return false;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        Log::Error("Preferences could not be saved: " + ec.message());
        return false;
    }
    return true;
}

std::filesystem::path UserDataDirectory(const std::string& appName) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / appName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / appName;
    return std::filesystem::temp_directory_path() / appName;
}

namespace {
std::shared_ptr<IPreferenceStore>& Slot() {
    static std::shared_ptr<IPreferenceStore> s = std::make_shared<MemoryPreferenceStore>();
    return s;
}
}  // namespace

IPreferenceStore& Preferences::Store() { return *Slot(); }
void Preferences::SetStore(std::shared_ptr<IPreferenceStore> s) {
    Slot() = s ? std::move(s) : std::make_shared<MemoryPreferenceStore>();
}
int Preferences::GetInt(const std::string& key, int def) {
    auto* v = Store().Find(key);
    if (!v) return def;
    if (auto* i = std::get_if<int>(v)) return *i;
    return def;
}
float Preferences::GetFloat(const std::string& key, float def) {
    auto* v = Store().Find(key);
    if (!v) return def;
    if (auto* f = std::get_if<float>(v)) return *f;
    if (auto* i = std::get_if<int>(v)) return float(*i);
    return def;
}
std::string Preferences::GetString(const std::string& key, const std::string& def) {
    auto* v = Store().Find(key);
    if (!v) return def;
    if (auto* s = std::get_if<std::string>(v)) return *s;
    return def;
}

}  // namespace engine

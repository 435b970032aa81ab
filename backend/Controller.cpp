/*
 * Holds the match's shared event bus, the one live Controller, the player record it carries and
 * the parsing of remote settings. Awake claims the instance and makes currentPlayer, which the
 * counters and SetDisplayName dereference unchecked, so they need Awake, or a non-null
 * SetPlayerInfo, first. Settings pass through SettingsFromJson as texts and become numbers only
 * when GetIntSetting reads them.
 */
#include "backend/Controller.h"

#include <cctype>
#include <charconv>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"

namespace Norv::Game::VornaOuQuelta::Controllers {

namespace {
// The bus is created together with its holder, so Bus can dereference it without a null check.
struct BusHolder {
    std::shared_ptr<GameEventBus::EventBus> bus = std::make_shared<GameEventBus::EventBus>();
};
Keldrun::EngineScoped<BusHolder>& BusScope() {
    static Keldrun::EngineScoped<BusHolder> scope;
    return scope;
}
}  // namespace

GameEventBus::EventBus& Controller::Bus() { return *BusScope()->bus; }
std::shared_ptr<GameEventBus::EventBus> Controller::SharedBus() { return BusScope()->bus; }

void Controller::Awake() {
    if (Controller* old = instance.Get(); old && old != this) engine::Destroy(old);
    // The claim moves to this controller, so when the replaced one reaches OnDestroy its
    // comparison with the instance fails and the new claim stays.
    instance = engine::Ref<Controller>(this);
    currentPlayer = std::make_shared<PlayerInfo>();
    currentPlayer->SetName(PlayerInfo::ReturnNameOldOurDevice());
}

void Controller::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void Controller::AddPlays() {
    currentPlayer->Plays += 1;
    engine::Log::Info("Plays: " + std::to_string(currentPlayer->Plays) + "!");
}

void Controller::AddLoses() {
    currentPlayer->Loses += 1;
    engine::Log::Info("Loses: " + std::to_string(currentPlayer->Loses) + "!");
}

void Controller::SetDisplayName(const std::string& name) {
    currentPlayer->SetName(name);
    engine::Preferences::SetString("DisplayName", name);
    engine::Preferences::Save();
}

std::optional<int> Controller::GetIntSetting(const std::string& key) {
    auto it = Settings->find(key);
    if (it == Settings->end()) return std::nullopt;
    std::string_view text = it->second;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be one int: " 42 " gives 42, while "42x", "4.5", "+5", a blank
    // text and a number too large for int give nothing.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Controller::SettingsMap Controller::SettingsFromJson(const nlohmann::json& j, const std::string& sourceName) {
    SettingsMap read;
    const engine::JsonSource file{"[Settings] " + sourceName};
    if (!j.is_object()) {
        file.Problem(std::string("is ") + engine::JsonKind(j) + ", not an object", "no settings read");
        return read;
    }
    for (auto& [key, value] : j.items()) {
        if (auto text = engine::JsonAs<std::string>(value)) read[key] = std::move(*text);
        else file.Problem(key, std::string("is ") + engine::JsonKind(value) + ", not a text", "skipped");
    }
    return read;
}

bool Controller::LoadDefaultSettings() {
    constexpr const char* path = "settings/remote_settings.json";
    auto json = engine::Resources::LoadJson(path);
    if (!json || !json->is_object()) {
        engine::Log::Warning(std::string("[Settings] ") + path + " missing or not an object");
        return false;
    }
    // Merges key by key: a text in the file replaces the value under the same key, and keys the
    // file lacks keep theirs.
    for (auto& [k, v] : SettingsFromJson(*json, path)) Settings[k] = v;
    return true;
}

}  // namespace Norv::Game::VornaOuQuelta::Controllers

#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/PlayerInfo.h"
#include "engine/core/Engine.h"
#include "foundation/eventbus/EventBus.h"
#include "foundation/framework/EngineScoped.h"

namespace Norv::Game::VornaOuQuelta::Controllers {

// The main controller: the current player, the outcome of the last match, and, as long as the
// engine runs, the game's one event bus and the remote settings (the backend's title data).
class Controller : public engine::Component {
public:
    using SettingsMap = std::map<std::string, std::string>;

    // The bus of the running match context (made with the engine's first use of it).
    static GameEventBus::EventBus& Bus();
    // The same bus, for the match context that holds it.
    static std::shared_ptr<GameEventBus::EventBus> SharedBus();
    // The remote settings; empty until they are loaded.
    static inline Keldrun::EngineStatic<Controller, SettingsMap> Settings;
    static Controller* Instance() { return instance.Get(); }

    std::shared_ptr<PlayerInfo> currentPlayer;

    void SetPlayerInfo(std::shared_ptr<PlayerInfo> info) { currentPlayer = std::move(info); }
    void GrantCoin(int amount) { currentPlayer->GoldCoin += amount; }
    void AddPlays();
    void AddLoses();
    void SaveScore(int points) { currentPlayer->Score += points; }
    void SetScore(int v) { currentPlayer->Score = v; }
    void SetScoreUsedRanking(int v) { currentPlayer->ScoreUsedRanking = v; }
    void SetPlays(int v) { currentPlayer->Plays = v; }
    void SetLoses(int v) { currentPlayer->Loses = v; }
    void SetDisplayName(const std::string& name);
    bool GetVictory() const { return victory; }
    void SetVictory(bool v) { victory = v; }

    // An integer remote setting, or nothing when it is missing or not a whole integer.
    static std::optional<int> GetIntSetting(const std::string& key);
    // Fills Settings from assets/settings/remote_settings.json (until the backend serves them).
    // Returns false, leaving Settings alone, when the file is missing or not an object of texts.
    static bool LoadDefaultSettings();
    // The text members of a settings object; any other member is logged (naming
    // `sourceName`) and skipped. Nothing when `j` is not an object.
    static SettingsMap SettingsFromJson(const nlohmann::json& j, const std::string& sourceName);

protected:
    // Claimed in Awake (not Start) so components built after it in the same scene can use it.
    // The newest controller wins: an older one loses its component.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<Controller> instance;
    bool victory = false;
};

}  // namespace Norv::Game::VornaOuQuelta::Controllers

/*
 * Keeps the player record in DataController and sends it to the backend through NetworkController.
 * After a login the stored text goes to InitializePlayerData() and MarkPlayerDataRead() then opens
 * the way for uploads; before that, SavePlayerData() changes only the held copy. Records are
 * fetched as copies, so a change counts once it is added back.
 */
#include "backend/PlayerBehaviour.h"

#include <algorithm>
#include <cstdint>

#include "backend/NetworkController.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "foundation/framework/DataController.h"
#include "foundation/framework/DataEvent.h"

PlayerStruct PlayerBehaviour::GetPlayerData() {
    PlayerStruct data = Keldrun::DataController::Get<PlayerStruct>();
    // Only the returned copy is filled in; the held record keeps its absent avatar until a caller
    // saves this copy.
    if (!data.PlayerAvatar) data.PlayerAvatar = PlayerAvatar{};
    return data;
}

bool PlayerBehaviour::InitializePlayerData(const std::string& playerInfo) {
    // No stored text counts as success, so false means only that a text was there and did not
    // parse. Neither outcome marks the record as read; that is a separate call.
    if (playerInfo.empty()) return true;
    auto parsed = PlayerStruct::FromJson(playerInfo);
    if (!parsed) {
        engine::Log::Error("PlayerData could not be read; keeping the current record");
        return false;
    }
    Keldrun::DataController::Add(*parsed);
    return true;
}

void PlayerBehaviour::MarkPlayerDataRead() { Keldrun::DataController::Add(PlayerDataState{true}); }
bool PlayerBehaviour::IsPlayerDataRead() { return Keldrun::DataController::Get<PlayerDataState>().read; }

// Skips the IsPlayerDataRead() gate, since it serves the very case where reading failed, and
// leaves the held record alone.
void PlayerBehaviour::BackupUnreadablePlayerData(const std::string& text, Norv::Backend::INetworkController::DataCallback callback) {
    Norv::Backend::NetworkController::Instance().UploadUserData({{PlayerStruct::BACKUP_USER_DATA_KEY, text}}, std::move(callback));
}

void PlayerBehaviour::SavePlayerData(const PlayerStruct& playerInfo, Norv::Backend::INetworkController::DataCallback callback) {
    // Comes before the gate so that the game sees the change even when the upload is held back.
    Keldrun::DataController::Add(playerInfo);
    if (!IsPlayerDataRead()) {
        engine::Log::Warning("PlayerData not uploaded: the stored record has not been read yet");
        if (callback)
            engine::MainThreadDispatcher::Post([callback] {
                callback(Norv::Backend::GetDataResponse(BackEndErros::BackendErrors::NotLogged,
                                                        "Os dados do jogador ainda não foram carregados"));
            });
        return;
    }
    Norv::Backend::NetworkController::Instance().UploadUserData({{PlayerStruct::USER_DATA_KEY, playerInfo.ToJson()}}, std::move(callback));
}

bool PlayerBehaviour::PersonalInfoFilled() {
    auto data = Keldrun::DataController::Get<PlayerStruct>();
    if (!data.PlayerPersonal) return false;
    const auto& p = *data.PlayerPersonal;
    // Absent and empty text both count as missing, and all three fields are needed.
    auto filled = [](const std::optional<std::string>& s) { return s && !s->empty(); };
    return filled(p.Name) && filled(p.DateBirth) && filled(p.Tel);
}

PlayerAvatar PlayerBehaviour::GetPlayerEquips() {
    auto data = Keldrun::DataController::Get<PlayerStruct>();
    return data.PlayerAvatar ? *data.PlayerAvatar : PlayerAvatar{};
}

namespace {
void ChangeMoney(int delta) {
    auto data = Keldrun::DataController::Get<PlayerStruct>();
    // Saturate instead of overflowing (undefined for a signed int).
    int64_t sum = int64_t(data.PlayerMoney) + delta;
    // For example, 2147483000 plus 1000 is held at 2147483647.
    data.PlayerMoney = int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    Keldrun::DataController::Add(data);
    // Raised after the record is stored, so a listener that reads it back finds the new amount.
    Keldrun::DataEvent::Notify(UpdateMoneyStruct{});
}
}  // namespace

void PlayerBehaviour::SpentMoney(int money) { ChangeMoney(-money); }
void PlayerBehaviour::GainMoney(int money) { ChangeMoney(money); }

#pragma once
#include <string>

#include "backend/PlayerStruct.h"
#include "backend/INetworkController.h"

// Data event raised after every change of the player's coins.
struct UpdateMoneyStruct {};

// Whether the held record is the one the backend keeps: set once the stored record was read
// (or found absent) after the login. Lives in the typed data store, so every login reads anew.
struct PlayerDataState {
    bool read = false;
};

// The only writer of the stored player record. The current copy lives in the typed data store.
class PlayerBehaviour {
public:
    // The held record (all defaults when none); a copy whose absent avatar is the default one.
    static PlayerStruct GetPlayerData();
    // Replaces the held record with the parsed text. Empty text does nothing; text that does
    // not parse is logged as an error, leaves the held record as it was and gives false.
    static bool InitializePlayerData(const std::string& playerInfo);
    // Holds the record, then uploads it under "PlayerData"; callback (may be empty) gets the
    // upload's response (an error one when the backend refuses it). Until the stored record
    // has been read nothing is uploaded (the callback gets an error), so defaults held after a
    // failed read never replace the real record.
    static void SavePlayerData(const PlayerStruct& playerInfo, Norv::Backend::INetworkController::DataCallback callback);
    static void MarkPlayerDataRead();
    static bool IsPlayerDataRead();
    // Keeps a stored text that did not read under BACKUP_USER_DATA_KEY; callback gets the upload's response.
    static void BackupUnreadablePlayerData(const std::string& text, Norv::Backend::INetworkController::DataCallback callback);
    static bool PersonalInfoFilled();
    static PlayerAvatar GetPlayerEquips();
    // Local coin mirror only, no upload; no lower bound (the backend holds the real balance).
    static void SpentMoney(int money);
    static void GainMoney(int money);
};

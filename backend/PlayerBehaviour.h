#pragma once
#include <string>

#include "backend/PlayerStruct.h"
#include "backend/INetworkController.h"

// Data event raised after every change of the player's coins.
struct UpdateMoneyStruct {};

// The only writer of the stored player record. The current copy lives in the typed data store.
class PlayerBehaviour {
public:
    // The held record (all defaults when none); a copy whose absent avatar is the default one.
    static PlayerStruct GetPlayerData();
    // Replaces the held record with the parsed text. Empty text does nothing; text that does
    // not parse is logged and leaves the held record as it was.
    static void InitializePlayerData(const std::string& playerInfo);
    // Holds the record, then uploads it under "PlayerData"; callback (may be empty) gets the
    // upload's response (an error one when the backend refuses it).
    static void SavePlayerData(const PlayerStruct& playerInfo, Norv::Backend::INetworkController::DataCallback callback);
    static bool PersonalInfoFilled();
    static PlayerAvatar GetPlayerEquips();
    // Local coin mirror only, no upload; no lower bound (the backend holds the real balance).
    static void SpentMoney(int money);
    static void GainMoney(int money);
};

/*
 * Defines the player records of a match: a common base holds the points, and two derived records
 * add who the player is, one for single player and one for online play.
 */
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "backend/PlayerAvatar.h"
#include "match/state/GameMode.h"
#include "match/state/TeamColor.h"

// One player's points per mode.
class MatchInfo {
public:
    virtual ~MatchInfo() = default;

    // Pies are stored as a count, not as points; the weight of 50 is applied only in the total.
    std::map<GameMode, int32_t> Points;

    void GrantPoints(GameMode mode, int points);
    void SetPoints(GameMode mode, int points);
    void ResetPoints(GameMode mode);
    // Quiz + fake floor + 50 per pie; logs the breakdown on every call.
    int GetTotalPoints() const;
    int PointsOf(GameMode mode) const;

protected:
    MatchInfo();
};

// TurnStateManager finds players of either kind through a member called Color, so both records
// must keep that name.
class SinglePlayerMatchInfo : public MatchInfo {
public:
    SinglePlayerMatchInfo(TeamColor color, std::string nickName, PlayerAvatar equips)
        : Color(color), PlayerName(std::move(nickName)), Equips(std::move(equips)) {}
    TeamColor Color;
    std::string PlayerName;
    PlayerAvatar Equips;
};

class PlayerMatchInfo : public MatchInfo {
public:
    PlayerMatchInfo(uint16_t connectionID, std::string name, TeamColor color)
        : ConnectionID(connectionID), PlayerName(std::move(name)), Color(color) {}
    // Compared with the roster's own id to find out which player is local.
    uint16_t ConnectionID;
    std::string PlayerName;
    TeamColor Color;
};

#pragma once
#include <string>

enum class PlayerType { Human = 0, Bot = 1 };

// What the running game knows about the logged-in player.
class PlayerInfo {
public:
    std::string ID;
    int Score = 0;
    int ScoreUsedRanking = 0;
    int Plays = 0;
    int Loses = 0;
    int GoldCoin = 0;
    PlayerType Type = PlayerType::Human;

    // The stored name, or the fall-back name when it is empty (not stored).
    std::string Name() const;
    // The empty name is replaced by the fall-back name before it is stored.
    void SetName(const std::string& name);
    const std::string& RawName() const { return _name; }

    // Preference "DisplayName", else "Jogador #" and the first six characters of the device
    // identifier in upper case (the whole identifier when it is shorter).
    static std::string ReturnNameOldOurDevice();
    // 1 - Loses / Plays within 0..1; 0 when there are no plays.
    float GetWD() const;

private:
    std::string _name;
};

#pragma once
#include <string>

// The seven parts of an avatar as catalog item ids. A new avatar carries the ids of the
// catalog's default items.
class PlayerAvatar {
public:
    static constexpr const char* DEFAULT_HAIR = "7afec6af-a4f1-4ed3-9348-762425ce6c9b";
    static constexpr const char* DEFAULT_SKIN_COLOR = "7e1135d8-fcd8-484e-9d45-ac0dc48efa7a";
    static constexpr const char* DEFAULT_SILHOUETTE = "0";
    static constexpr const char* DEFAULT_SHIRT = "6a680af3-7766-4904-bb85-632d58ae9f61";
    static constexpr const char* DEFAULT_NECKLACE = "fe828814-68e0-4cd6-bb71-24d2278684e7";
    static constexpr const char* DEFAULT_GLASSES = "a4707a56-56fe-4b65-9069-d3d4746f0c4e";
    static constexpr const char* DEFAULT_HAT = "c1de20dd-23f6-4d45-a9b1-7b82f70c020a";

    std::string hair = DEFAULT_HAIR;
    std::string skinColor = DEFAULT_SKIN_COLOR;
    std::string silhouette = DEFAULT_SILHOUETTE;
    std::string shirt = DEFAULT_SHIRT;
    std::string necklace = DEFAULT_NECKLACE;
    std::string glasses = DEFAULT_GLASSES;
    std::string hat = DEFAULT_HAT;

    // Ignores this object's own fields: always a new default avatar.
    PlayerAvatar GetPlayerEquips() const { return PlayerAvatar{}; }

    bool operator==(const PlayerAvatar&) const = default;
};

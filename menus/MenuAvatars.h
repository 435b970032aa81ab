#pragma once
#include <string>

// The menus' view of the two avatars: the player's own (primary, the blue side's view) and the
// opponent's (secondary, the yellow side's), dressed by the match avatars.
class MenuAvatars {
public:
    static constexpr const char* OPPONENT_NAME = "Robô";
    // Dresses the primary avatar from the player record, and the secondary one when it has
    // never been dressed.
    static void UpdatePrimaryAvatar();
    // Puts the record's silhouette (the gender) on the primary avatar.
    static void EquipGenre(const std::string& silhouette);
    static void ShowNames(bool show);
    static bool NamesShown();
    // Idle, looping, on both avatars.
    static void PlayIdle();
    // The player's name as the menus show it.
    static std::string PrimaryName();
};

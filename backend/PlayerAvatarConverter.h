/*
 * Copies an avatar's seven part ids between the stored form and the game server's form, without
 * checking them.
 */
#pragma once
#include "backend/PlayerAvatar.h"
#include "foundation/vocabulary/WebPlayerAvatar.h"

// Between the stored avatar and the game server's avatar record, field by field.
class PlayerAvatarConverter {
public:
    static PlayerAvatar FromServer(const GameServer::Shared::WebPlayerAvatar& a) {
        PlayerAvatar p;
        p.hair = a.Hair;
        p.skinColor = a.SkinColor;
        p.silhouette = a.Silhouette;
        p.shirt = a.Shirt;
        p.necklace = a.Necklace;
        p.glasses = a.Glasses;
        p.hat = a.Hat;
        return p;
    }
    static GameServer::Shared::WebPlayerAvatar FromClient(const PlayerAvatar& p) {
        // Filled by position: the order must follow WebPlayerAvatar's fields, and a swapped pair
        // of strings would still compile.
        return {p.hair, p.skinColor, p.silhouette, p.shirt, p.necklace, p.glasses, p.hat};
    }
};

#pragma once
#include <cstdint>

// A side of the match. The names are also display text ("time Azul") and parts of asset names.
enum class TeamColor : uint8_t { None = 255, Azul = 0, Amarelo = 1 };

inline const char* ToString(TeamColor c) {
    switch (c) {
        case TeamColor::Azul: return "Azul";
        case TeamColor::Amarelo: return "Amarelo";
        case TeamColor::None: return "None";
    }
    return "None";
}

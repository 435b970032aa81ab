#pragma once
#include <cstdint>

// The scored modes; the keys of every points map.
enum class GameMode : int32_t { VornaOuQuelta = 0, TortaNaCara = 1, Pisos = 2 };

inline const char* ToString(GameMode m) {
    switch (m) {
        case GameMode::VornaOuQuelta: return "VornaOuQuelta";
        case GameMode::TortaNaCara: return "TortaNaCara";
        case GameMode::Pisos: return "Pisos";
    }
    return "?";
}

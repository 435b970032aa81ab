#pragma once
#include <cstdint>

// State of the current turn. The names are shown as the pass button's label, so they are
// user text.
enum class GameState : int32_t { Vorna = 0, Quelta = 1, Paga = 2, Minigame = 3 };

inline const char* ToString(GameState s) {
    switch (s) {
        case GameState::Vorna: return "Vorna";
        case GameState::Quelta: return "Quelta";
        case GameState::Paga: return "Paga";
        case GameState::Minigame: return "Minigame";
    }
    return "?";
}

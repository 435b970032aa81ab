/*
 * Names the shared colours as compile-time constants, so a value changed here reaches all code
 * that uses the name once that code is rebuilt.
 */
#pragma once
#include "engine/core/Math.h"

namespace Keldrun {

// The game's plain look every screen shares: the two sides' colours and readable neutrals.
struct Palette {
    static constexpr engine::Color AZUL = engine::Color::FromRgb(0x1E6FE8);
    // The dark shades are written out, not computed, so changing AZUL does not change this one;
    // adjust both to keep the pair matched.
    static constexpr engine::Color AZUL_DARK = engine::Color::FromRgb(0x0F3F8C);
    static constexpr engine::Color AMARELO = engine::Color::FromRgb(0xFFC81E);
    static constexpr engine::Color AMARELO_DARK = engine::Color::FromRgb(0xB88A00);
    static constexpr engine::Color BACKGROUND = engine::Color::FromRgb(0x1E2A3A);
    static constexpr engine::Color PANEL = engine::Color::FromRgb(0x2C3E55);
    static constexpr engine::Color TEXT = engine::Color::FromRgb(0xFFFFFF);
    static constexpr engine::Color TEXT_DARK = engine::Color::FromRgb(0x1A1A1A);
    static constexpr engine::Color RIGHT = engine::Color::FromRgb(0x2DB84C);
    static constexpr engine::Color WRONG = engine::Color::FromRgb(0xE0413A);
};

}  // namespace Keldrun

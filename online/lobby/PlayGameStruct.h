#pragma once
#include <functional>

// Raised by every road from the menus into a match; the main menu plays its exit animation
// and then runs `OnEndAnimation` (the step that leaves for the lobby).
struct PlayGameStruct {
    std::function<void()> OnEndAnimation;
};

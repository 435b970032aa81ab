#pragma once
#include <string>

// Description of one minigame (a designer asset): the scene it starts and whether it is in play.
struct MiniGameAttribute {
    std::string Name;
    std::string StartScene;
    int Score = 0;
    bool IsActive = true;
};

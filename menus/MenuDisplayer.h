#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

class MainMenuUI;

// One page of the main menu: its scene and the scenes shown and hidden with it.
class MenuDisplayer {
public:
    engine::Ref<MainMenuUI> UiMenu;
    std::string MainScene;
    std::vector<std::string> ExtraScenes;

    MenuDisplayer(MainMenuUI* uiMenu, std::string mainScene);
    MenuDisplayer(MainMenuUI* uiMenu, std::string mainScene, std::vector<std::string> extraScenes);

    void Show(bool showExtras);
    void Hide(bool hideExtras);
    void ShowExtras();
    void HideExtras();
};

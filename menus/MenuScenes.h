#pragma once

// The menu scenes: "MainMenu", the page "PlayMenu", the frames of the pages still to come
// ("Friends", "Ranking", "Avatar", "Store") and the settings pop-up.
namespace MenuScenes {
void BuildMainMenu();
void BuildPlayMenu();
// A page frame with its title.
void BuildPageFrame(const char* sceneName, const char* title);
void BuildSettingsPopUp();
// Registers every scene above.
void RegisterMenuScenes();
}  // namespace MenuScenes

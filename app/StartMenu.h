#pragma once

// The screen a run opens on until the login and the main menu exist: the title and a button
// that starts a single-player match against the bot, from the first round banner.
inline constexpr const char* START_MENU_SCENE = "Inicio";
void BuildStartMenu();
// Sets up a single-player match and shows the "Rodada 1/4" banner.
void StartSinglePlayerMatch();

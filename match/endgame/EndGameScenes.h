#pragma once

// The two end screens, built in code: "End Game" and "EndGameRageQuit".
void BuildEndGameScene();
void BuildEndGameRageQuitScene();

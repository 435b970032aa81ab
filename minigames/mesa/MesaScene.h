#pragma once
#include "minigames/mesa/MesaLayout.h"

// The "Mesa" scene: the table with its walls and holes, two balls at two of the spawn
// points, the round manager, the header and one icon per ball. Drawn through its own camera
// into a full-screen image above the quiz it is loaded over. The phone's tilt (arrow keys in
// the window) rolls the balls whatever the turn.
void BuildMesaScene();

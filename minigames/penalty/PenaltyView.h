#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

// The world of a penalty game seen above the quiz it is loaded over: an input camera ("Main
// Camera", drawing nothing) and a second one drawing the game's layer into a reference-size
// texture, shown stretched by a canvas of order 500 that the game adds its header to.
engine::Canvas* CreatePenaltyView(const std::string& name, engine::Vec3 cameraAt, float cameraSize, int drawLayer,
                                  engine::Color background);

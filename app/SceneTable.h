#pragma once
#include <string>

// The game's scenes by name. The app registers them all before the first frame.
void RegisterScenes();
// Where a run starts when no --scene is given: the logo scene.
std::string DefaultScene();
// Builds the demo screen (text, image, button, fading panel).
void BuildDemoScene();

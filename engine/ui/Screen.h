#pragma once
#include "engine/core/Math.h"

namespace engine {

// The shape of the screen the game draws to (the window, or the headless surface). The canvas
// always holds the whole 1080 x 1920 reference area and grows in the screen's longer
// direction, so a tall phone gets a taller canvas and a tablet a wider one; at 9:16 it is the
// reference area itself. Per engine; 1080 x 1920 until a renderer or a tool sets it.
class Screen {
public:
    static Vec2 Size();
    static void SetSize(int width, int height);
    // Height over width, in single precision.
    static float Ratio();
    // How far the shape is from 4:3 towards 16:9: (ratio - 1.33) / 0.44, the ratio in single
    // precision and the rest in double, back to single (4:3 portrait about 0, 16:9 about 1).
    static float AspectFactor();
    static float AspectFactor(float heightOverWidth);
    // The canvas in reference units (at least 1080 x 1920).
    static Vec2 CanvasSize();
};

}  // namespace engine

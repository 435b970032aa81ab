// Headless picture of two dressed avatars: rig_snapshot [out.png]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "tests/media/AvatarLineup.h"

// Builds, renders and saves the lineup in one go. An empty `left` is the sign that the rig did not
// load, so it is checked before Render(). The canvas is ours to free, whether or not saving
// worked.
int main(int argc, char** argv) {
    const char* out = argc > 1 ? argv[1] : "avatars.png";
    auto lineup = mediatest::AvatarLineup::Build();
    if (!lineup.left) {
        std::fprintf(stderr, "rig not found (set GAME_ASSETS_DIR)\n");
        return 1;
    }
    SDL_Surface* canvas = lineup.Render();
    const int rc = IMG_SavePNG(canvas, out);
    SDL_FreeSurface(canvas);
    if (rc != 0) {
        std::fprintf(stderr, "could not write %s: %s\n", out, SDL_GetError());
        return 1;
    }
    std::printf("wrote %s\n", out);
    return 0;
}

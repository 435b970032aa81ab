/*
 * Renders two rigs through the engine's camera and drawable components, saves a screenshot and
 * checks it by counting pixels that differ from the background. The skeletons exist only after
 * Initialize(), so dressing follows it, and some frames are stepped before the shot is taken. The
 * check shows that something is visible on both halves, not that the clothes are right.
 */
#include <SDL_image.h>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDrawable.h"
#include "engine/ui/Camera.h"
#include "tests/media/AvatarLineup.h"
#include "tests/support/PixelAt.h"
#include "tests/support/UiFixture.h"
#include "tests/support/Picture.h"

// The game's renderer draws two differently dressed rigs side by side.
class RigRenderTest : public testsupport::UiTest {};

TEST_F(RigRenderTest, TwoDressedAvatarsSideBySide) {
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->localPosition = {0, -150, 0};
    // Close enough to read the items.
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = 440;
    // The pixel check below compares against these same three bytes, so both places must change
    // together.
    cam->backgroundColor = engine::Color::FromRgb(0xE8EEF5);
    engine::SkeletonAnimation* sides[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* go = engine::GameObject::Create(i == 0 ? "Left" : "Right");
        go->localPosition = {i == 0 ? -120.f : 120.f, -260, 0};
        auto* sa = go->AddComponent<engine::SkeletonAnimation>();
        sa->skeletonDataAsset = "rigs/Avatar.json";
        sa->animationName = "Idle";
        sa->loop = true;
        sa->Initialize();
        // Dress() dereferences the skeleton further down, so an invalid one has to end the test
        // here.
        ASSERT_TRUE(sa->Valid());
        go->AddComponent<engine::SkeletonDrawable>();
        sides[i] = sa;
    }
    mediatest::Dress(*sides[0]->GetSkeleton(), "Avatar_Masculino",
                     {"Pele_Clara", "Cabelo_Moicano", "Camiseta_Listrada", "Oculos_Sol", "Colar_Ouro"});
    mediatest::Dress(*sides[1]->GetSkeleton(), "Avatar_Feminino",
                     {"Pele_Morena", "Cabelo_Cacheado", "Camiseta_Amarela", "Oculos_Redondo", "Colar_Perolas", "Chapeu_Palha"});
    Step(10);
    ASSERT_TRUE(Screenshot(testsupport::OutputPath("two_avatars.png")));
    SDL_Surface* shot = IMG_Load(testsupport::OutputPath("two_avatars.png").c_str());
    ASSERT_NE(shot, nullptr);
    // Something other than the background is drawn on each half.
    auto drawnIn = [&](int x0, int x1) {
        // Looks at one pixel in 64, on a grid of 8. More than 50 hits therefore stand for roughly
        // 3200 drawn pixels, too many for a few stray ones.
        int drawn = 0;
        for (int y = 0; y < shot->h; y += 8)
            for (int x = x0; x < x1; x += 8) {
                SDL_Color c = testsupport::PixelAt(shot, x, y);
                if (c.r != 0xE8 || c.g != 0xEE || c.b != 0xF5) ++drawn;
            }
        return drawn;
    };
    EXPECT_GT(drawnIn(0, shot->w / 2), 50);
    EXPECT_GT(drawnIn(shot->w / 2, shot->w), 50);
    SDL_FreeSurface(shot);
}

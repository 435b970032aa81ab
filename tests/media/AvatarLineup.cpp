/*
 * Builds a picture of two dressed avatars side by side: it loads the rig, dresses and poses two
 * skeletons, joins their draw lists and rasters them onto an SDL surface. Build has to come before
 * Render, which draws the list stored there.
 */
#include "tests/media/AvatarLineup.h"

#include <SDL.h>

#include "engine/skeleton/AnimationState.h"
#include "tests/media/DrawListRaster.h"

namespace mediatest {

void Dress(engine::Skeleton& s, const std::string& body, const std::vector<std::string>& items) {
    auto skin = std::make_shared<engine::Skin>("dressed");
    // Names that the rig lacks are skipped, so a misspelt item is simply absent from the picture.
    if (auto* b = s.FindSkin(body)) skin->AddSkin(*b);
    for (auto& name : items)
        if (auto* i = s.FindSkin(name)) skin->AddSkin(*i);
    s.SetSkin(skin);
    s.SetSlotsToSetupPose();
}

namespace {
// Dressing comes first because it resets the slots, which could undo what the animation applied.
// World transforms come last, so that they include the animated pose.
std::unique_ptr<engine::Skeleton> Posed(const std::shared_ptr<const engine::SkeletonData>& data, const std::string& body,
                                        const std::vector<std::string>& items, const std::string& anim, float at) {
    auto s = std::make_unique<engine::Skeleton>(data);
    Dress(*s, body, items);
    engine::AnimationState state(data);
    state.SetAnimation(0, anim, true);
    state.Update(at);
    state.Apply(*s);
    s->UpdateWorldTransform();
    return s;
}
}  // namespace

AvatarLineup AvatarLineup::Build() {
    AvatarLineup l;
    auto data = engine::SkeletonData::Load("rigs/Avatar.json");
    // After a failed load both skeletons are null and the draw list is empty.
    if (!data) return l;
    l.left = Posed(data, "Avatar_Masculino",
                   {"Pele_Clara", "Cabelo_Moicano", "Camiseta_Listrada", "Oculos_Sol", "Colar_Ouro"}, "Idle", 0.5f);
    l.right = Posed(data, "Avatar_Feminino",
                    {"Pele_Morena", "Cabelo_Cacheado", "Camiseta_Amarela", "Oculos_Redondo", "Colar_Perolas",
                     "Chapeu_Palha"},
                    "Right", 0.5f);
    l.draw = l.left->BuildDrawList(engine::Affine2D::FromTrs({-160, -180}, 0, {1, 1}));
    auto r = l.right->BuildDrawList(engine::Affine2D::FromTrs({160, -180}, 0, {1, 1}));
    l.draw.insert(l.draw.end(), r.begin(), r.end());
    return l;
}

void AvatarLineup::WorldToPixel(float wx, float wy, int& px, int& py) {
    // Uses the same transform as Render, then cuts off the fraction.
    engine::Vec2 p = DrawListRaster::WorldToPixels(WIDTH / 2.f, HEIGHT / 2.f).Apply({wx, wy});
    px = int(p.x);
    py = int(p.y);
}

SDL_Surface* AvatarLineup::Render() const {
    // The caller receives this surface and has to free it.
    SDL_Surface* canvas = NewCanvas(WIDTH, HEIGHT);
    Fill(canvas, engine::Color::FromRgb(0xDFF3FF));
    DrawListRaster raster;
    raster.Draw(canvas, draw, DrawListRaster::WorldToPixels(WIDTH / 2.f, HEIGHT / 2.f));
    return canvas;
}

}  // namespace mediatest

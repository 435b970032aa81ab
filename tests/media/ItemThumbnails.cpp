// Draws the catalog thumbnails from the rig: item_thumbnails OUT_DIR writes
// OUT_DIR/<item id>/{ThumbnailDefault,ThumbnailFemale,ThumbnailMale}.png for every item of
// assets/rigs/AvatarItems.json (the avatar in its default outfit wearing that item).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/JsonRead.h"
#include "engine/core/Resources.h"
#include "tests/media/AvatarLineup.h"
#include "tests/media/DrawListRaster.h"

namespace {
constexpr int SIZE = 96;
const char* DEFAULT_MALE[] = {"Pele_Media", "Cabelo_Curto", "Camiseta_Azul"};
const char* DEFAULT_FEMALE[] = {"Pele_Media", "Cabelo_Longo", "Camiseta_Azul"};

bool Draw(const std::shared_ptr<const engine::SkeletonData>& data, bool female, const std::string& itemSkin,
          const std::filesystem::path& out) {
    engine::Skeleton s(data);
    std::vector<std::string> skins;
    for (const char* d : female ? DEFAULT_FEMALE : DEFAULT_MALE) skins.push_back(d);
    skins.push_back(itemSkin);
    mediatest::Dress(s, female ? "Avatar_Feminino" : "Avatar_Masculino", skins);
    s.UpdateWorldTransform();
    auto draw = s.BuildDrawList(engine::Affine2D::FromTrs({0, -180}, 0, {1, 1}));
    SDL_Surface* canvas = mediatest::NewCanvas(SIZE, SIZE);
    mediatest::Fill(canvas, engine::Color::FromRgb(0xDFF3FF));
    mediatest::DrawListRaster raster;
    raster.Draw(canvas, draw, mediatest::DrawListRaster::WorldToPixels(SIZE / 2.f, SIZE / 2.f, SIZE / 400.f));
    std::filesystem::create_directories(out.parent_path());
    bool ok = IMG_SavePNG(canvas, out.string().c_str()) == 0;
    SDL_FreeSurface(canvas);
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: item_thumbnails OUT_DIR\n");
        return 2;
    }
    auto data = engine::SkeletonData::Load("rigs/Avatar.json");
    auto items = engine::Resources::LoadJson("rigs/AvatarItems.json");
    if (!data || !items) {
        std::fprintf(stderr, "rig not found (set GAME_ASSETS_DIR)\n");
        return 1;
    }
    engine::JsonSource src{"rigs/AvatarItems.json"};
    int written = 0;
    for (const auto& item : engine::JsonList(*items, "items", src)) {
        std::string id = engine::JsonRead<std::string>(item, "id", "", src);
        std::string male = engine::JsonRead<std::string>(item, "male", "", src);
        std::string female = engine::JsonRead<std::string>(item, "female", "", src);
        if (id.empty()) continue;
        std::filesystem::path dir = std::filesystem::path(argv[1]) / id;
        bool ok = Draw(data, false, male, dir / "ThumbnailDefault.png") && Draw(data, false, male, dir / "ThumbnailMale.png") &&
                  Draw(data, true, female, dir / "ThumbnailFemale.png");
        if (!ok) {
            std::fprintf(stderr, "could not write the pictures of %s\n", id.c_str());
            return 1;
        }
        written += 3;
    }
    std::printf("wrote %d thumbnails into %s\n", written, argv[1]);
    return 0;
}

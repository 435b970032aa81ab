// Draws the catalog pictures from the rig: item_thumbnails OUT_DIR writes, for every item of
// assets/rigs/AvatarItems.json, OUT_DIR/<item id>/{ThumbnailDefault,ThumbnailFemale,ThumbnailMale}.png
// (the avatar in its default outfit wearing that item) and the dressing pictures of each of its
// keys, drawn over the key's template frame on a transparent ground: "ItemDefault" (and
// "...Back", "...Left", "...Right") when both bodies wear the same skin, else "ItemMale" and
// "ItemFemale" with the same endings.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/JsonRead.h"
#include "engine/core/Resources.h"
#include "tests/media/AvatarLineup.h"
#include "tests/media/DrawListRaster.h"

namespace {
constexpr int SIZE = 96;
// Both outfits must have the same number of entries: Draw() picks one with ?: inside a range-for,
// which compiles only while the two arrays have the same type, length included.
const char* DEFAULT_MALE[] = {"Pele_Media", "Cabelo_Curto", "Camiseta_Azul"};
const char* DEFAULT_FEMALE[] = {"Pele_Media", "Cabelo_Longo", "Camiseta_Azul"};

// Dresses a fresh skeleton and saves it as a SIZE x SIZE picture, creating the folders on the way.
// Returns false when the PNG could not be written.
bool Draw(const std::shared_ptr<const engine::SkeletonData>& data, bool female, const std::string& itemSkin,
          const std::filesystem::path& out) {
    engine::Skeleton s(data);
    std::vector<std::string> skins;
    for (const char* d : female ? DEFAULT_FEMALE : DEFAULT_MALE) skins.push_back(d);
    // The item comes after the default outfit because, when skins are combined, a later one
    // replaces an earlier attachment under the same slot and name.
    skins.push_back(itemSkin);
    mediatest::Dress(s, female ? "Avatar_Feminino" : "Avatar_Masculino", skins);
    s.UpdateWorldTransform();
    auto draw = s.BuildDrawList(engine::Affine2D::FromTrs({0, -180}, 0, {1, 1}));
    SDL_Surface* canvas = mediatest::NewCanvas(SIZE, SIZE);
    mediatest::Fill(canvas, engine::Color::FromRgb(0xDFF3FF));
    mediatest::DrawListRaster raster;
    // 96 / 400 gives 0.24 pixels per unit, so the picture spans 400 world units around the origin.
    // The avatar's root at y -180 lands at 48 + 43.2 = 91.2, just above the lower edge.
    raster.Draw(canvas, draw, mediatest::DrawListRaster::WorldToPixels(SIZE / 2.f, SIZE / 2.f, SIZE / 400.f));
    std::filesystem::create_directories(out.parent_path());
    bool ok = IMG_SavePNG(canvas, out.string().c_str()) == 0;
    SDL_FreeSurface(canvas);
    return ok;
}
// Pixels per rig unit of the dressing pictures.
constexpr float PICTURE_SCALE = 2;
// Never a colour of the rig: marks the ground that becomes transparent.
constexpr Uint32 KEY = 0xFF00FF;

// Links an item category to one template and to the ending of the file drawn from it.
struct KeyOf {
    const char* category;
    const char* key;
    const char* ending;
};
// A category may have several rows and gets a picture for each: a shirt has a front, a left and a
// right one. `category` is matched against the item and `key` is looked up in the table's
// "templates".
const KeyOf KEYS[] = {
    {"Shirts", "Shirts", ""},     {"Shirts", "ShirtsL", "Left"},   {"Shirts", "ShirtsR", "Right"},
    {"Hairs", "Hairs", ""},       {"Hairs", "HairsBack", "Back"},  {"Hats", "Hats", ""},
    {"Hats", "HatsBack", "Back"}, {"Necklaces", "Necklaces", ""},  {"Glasses", "Glasses", ""},
    {"Skin", "Skin", ""},
};

// One attachment of an item skin, drawn over the template frame.
bool DrawPiece(const engine::SkeletonData& data, const std::string& skin, const nlohmann::json& tpl, const std::filesystem::path& out) {
    engine::JsonSource src{"template"};
    // The male slot and attachment names are used for whichever skin is passed in, female skins
    // included.
    const std::string slot = engine::JsonRead<std::string>(tpl, "slotMale", "", src);
    const std::string attachment = engine::JsonRead<std::string>(tpl, "attachmentMale", "", src);
    const auto* frame = engine::JsonFind(tpl, "frame");
    if (!frame) return false;
    // x and y are the frame's centre, not a corner; the view below moves that point to the middle
    // of the canvas.
    const float fx = engine::JsonRead<float>(*frame, "x", 0, src), fy = engine::JsonRead<float>(*frame, "y", 0, src);
    const float fw = engine::JsonRead<float>(*frame, "width", 0, src), fh = engine::JsonRead<float>(*frame, "height", 0, src);
    // The frame sets the picture's size: 30 x 40 rig units become 60 x 80 pixels.
    const int w = int(std::lround(fw * PICTURE_SCALE)), h = int(std::lround(fh * PICTURE_SCALE));
    const int slotIndex = data.FindSlot(slot);
    const engine::Skin* s = data.FindSkin(skin);
    // A frame without area, an unknown slot or an unknown skin counts as failure, and main() then
    // stops.
    if (w <= 0 || h <= 0 || slotIndex < 0 || !s) return false;
    engine::DrawList draw;
    // A skin with nothing under this slot and name is not a failure: the list stays empty and a
    // fully transparent picture is written.
    if (const engine::Attachment* a = s->GetAttachment(slotIndex, attachment)) {
        for (const auto& shape : a->shapes) {
            engine::DrawItem item;
            item.kind = shape.kind;
            // Shapes are placed by their own offset and rotation only, without any bone, so the
            // piece appears in the same space as the template frame.
            item.transform = engine::Affine2D::FromTrs({shape.x, shape.y}, shape.rotation, {1, 1});
            item.width = shape.width;
            item.height = shape.height;
            item.color = shape.color;
            item.imagePath = shape.imagePath;
            item.points = shape.points;
            draw.push_back(std::move(item));
        }
    }
    SDL_Surface* canvas = mediatest::NewCanvas(w, h);
    // The whole ground starts in the key colour and the piece is painted over it; what still has
    // that colour afterwards becomes transparent.
    mediatest::Fill(canvas, engine::Color::FromRgb(KEY));
    mediatest::DrawListRaster raster;
    // The frame's centre at the picture's centre.
    raster.Draw(canvas, draw,
                mediatest::DrawListRaster::WorldToPixels(w / 2.f, h / 2.f, PICTURE_SCALE) * engine::Affine2D::FromTrs({-fx, -fy}, 0, {1, 1}));
    // RGBA32 fixes the byte order as red, green, blue, alpha on any platform, which the indexing
    // of p[0] to p[3] below depends on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(canvas, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(canvas);
    if (!rgba) return false;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are reached through the pitch, since it may be larger than width * 4.
        auto* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            Uint8* p = row + x * 4;
            // Only an exact match is cleared. The colour bytes are zeroed along with alpha, so no
            // magenta remains under the transparent pixels.
            if (p[0] == 0xFF && p[1] == 0x00 && p[2] == 0xFF) p[0] = p[1] = p[2] = p[3] = 0;
        }
    }
    SDL_UnlockSurface(rgba);
    std::filesystem::create_directories(out.parent_path());
    bool ok = IMG_SavePNG(rgba, out.string().c_str()) == 0;
    SDL_FreeSurface(rgba);
    return ok;
}
}  // namespace

// Exits with 2 on wrong usage and with 1 when the rig is missing or a picture fails. It stops at
// the first failure and leaves the pictures written so far in place.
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
        // The id names the output folder, so an entry without one is passed over.
        if (id.empty()) continue;
        std::filesystem::path dir = std::filesystem::path(argv[1]) / id;
        // The default thumbnail is the male avatar again under another name. The && chain stops at
        // the first picture that cannot be written.
        bool ok = Draw(data, false, male, dir / "ThumbnailDefault.png") && Draw(data, false, male, dir / "ThumbnailMale.png") &&
                  Draw(data, true, female, dir / "ThumbnailFemale.png");
        if (!ok) {
            std::fprintf(stderr, "could not write the pictures of %s\n", id.c_str());
            return 1;
        }
        written += 3;
        const std::string category = engine::JsonRead<std::string>(item, "category", "", src);
        const auto* templates = engine::JsonFind(*items, "templates");
        for (const auto& k : KEYS) {
            // Rows of other categories are skipped, and so are keys without a template, which
            // leaves those pictures out without an error.
            if (category != k.category || !templates) continue;
            const auto* tpl = engine::JsonFind(*templates, k.key);
            if (!tpl) continue;
            bool drawn = true;
            // One skin for both bodies needs one picture per key, otherwise there are two. With
            // all three shirt templates present, a shirt with a shared skin yields 3 + 3 = 6
            // files, and one with separate skins 3 + 6 = 9.
            if (male == female) {
                drawn = DrawPiece(*data, male, *tpl, dir / ("ItemDefault" + std::string(k.ending) + ".png"));
                written += 1;
            } else {
                drawn = DrawPiece(*data, male, *tpl, dir / ("ItemMale" + std::string(k.ending) + ".png")) &&
                        DrawPiece(*data, female, *tpl, dir / ("ItemFemale" + std::string(k.ending) + ".png"));
                written += 2;
            }
            if (!drawn) {
                std::fprintf(stderr, "could not draw the %s picture of %s\n", k.key, id.c_str());
                return 1;
            }
        }
    }
    std::printf("wrote %d pictures into %s\n", written, argv[1]);
    return 0;
}

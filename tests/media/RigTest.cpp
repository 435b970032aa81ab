/*
 * Checks the shipped rig and its item table against what the rest of the program looks up by name,
 * then checks the drawn result. The first tests walk skins, slots, animations and templates as
 * data; the later ones pose a skeleton in the pie scene and sample pixels of the rendered lineup.
 * A name changed in the rig files has to be changed here as well.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <set>

#include "engine/core/Resources.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/media/AvatarLineup.h"
#include "tests/media/DrawListRaster.h"
#include "tests/support/EngineFixture.h"

namespace {
using engine::Skeleton;
using engine::SkeletonData;

// A function that returns a value cannot use ASSERT_TRUE, so this one only records the failure;
// each test asserts on the result before dereferencing it.
std::shared_ptr<const SkeletonData> Rig() {
    auto d = SkeletonData::Load("rigs/Avatar.json");
    EXPECT_TRUE(d);
    return d;
}

TEST(AvatarRigTest, HasTheBodySkinsSlotsPieSkinsAndNamedAnimations) {
    auto rig = Rig();
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->InitialSkinName(), "Avatar_Masculino");
    for (auto* skin : {"Avatar_Masculino", "Avatar_Feminino", "TOPO_Azul", "TOPO_Amarelo", "BOT_AZUL", "BOT_Amarelo"})
        EXPECT_TRUE(rig->FindSkin(skin)) << skin;
    // FindSlot() gives an index, and a negative one means the slot is absent; 0 is a valid slot.
    for (auto* slot : {"CabeloFrente", "CabeloTras", "Camisa", "CamisaE", "CamisaD", "Colar", "Oculos", "ChapeuFrente",
                       "ChapeuTras", "Pele"})
        EXPECT_GE(rig->FindSlot(slot), 0) << slot;
    for (auto* anim : {"Idle", "Wrong", "Right", "Yes", "No", "Pie", "Cena_Torta_PERDE", "Cena_Torta_VENCE", "Torta_Idle",
                       "Pisos_Acertou", "Pisos_errou"}) {
        auto a = rig->FindAnimation(anim);
        // Asserted, not expected, because the duration is read through the pointer on the next
        // line.
        ASSERT_TRUE(a) << anim;
        EXPECT_GT(a->duration, 0) << anim;
    }
}

TEST(AvatarRigTest, ItemTableNamesExistingSkinsAndTemplates) {
    auto rig = Rig();
    auto table = engine::Resources::LoadJson("rigs/AvatarItems.json");
    ASSERT_TRUE(rig && table);
    std::set<std::string> ids;
    for (auto& item : (*table)["items"]) {
        // insert() reports false for an id already in the set, so this catches duplicate ids.
        EXPECT_TRUE(ids.insert(item["id"].get<std::string>()).second);
        for (auto* g : {"male", "female"})
            EXPECT_TRUE(rig->FindSkin(item[g].get<std::string>())) << item[g];
    }
    // Each template attachment exists in its body skin, so a downloaded picture has a place, and
    // its frame holds every item's attachment of that slot (pictures are drawn over the frame).
    for (auto& [key, t] : (*table)["templates"].items()) {
        for (auto* g : {"Male", "Female"}) {
            const int slot = rig->FindSlot(t[std::string("slot") + g].get<std::string>());
            // The index is passed to GetAttachment() below, so a missing slot ends the test.
            ASSERT_GE(slot, 0) << key;
            const std::string body = t[std::string("skin") + g].get<std::string>();
            const std::string name = t[std::string("attachment") + g].get<std::string>();
            ASSERT_TRUE(rig->FindSkin(body)) << key << " " << body;
            EXPECT_TRUE(rig->FindSkin(body)->GetAttachment(slot, name)) << key << " " << body;
            const auto& f = t["frame"];
            // The frame is stored as centre and size: x 5 with width 60 spans -25 to 35.
            const float x0 = f["x"].get<float>() - f["width"].get<float>() / 2, x1 = x0 + f["width"].get<float>();
            const float y0 = f["y"].get<float>() - f["height"].get<float>() / 2, y1 = y0 + f["height"].get<float>();
            for (const auto& skin : rig->Skins()) {
                const auto* a = skin.GetAttachment(slot, name);
                // Most items do not touch a given slot; a skin without shapes there has nothing
                // that could stick out of the frame.
                if (!a || a->shapes.empty()) continue;
                const engine::Rect b = a->Bounds();
                EXPECT_TRUE(b.x >= x0 && b.y >= y0 && b.x + b.w <= x1 && b.y + b.h <= y1) << key << " " << skin.Name();
            }
        }
    }
}

TEST(AvatarRigTest, PieSceneShowsTheCreamOnlyWithThePieSkin) {
    auto rig = Rig();
    ASSERT_TRUE(rig);
    // Each call poses a new skeleton, so no state carries over between the three checks. The skin
    // is combined by hand from the body and, if asked for, the pie skin.
    auto creamDrawn = [&](bool withPieSkin, float at) {
        Skeleton s(rig);
        auto final = std::make_shared<engine::Skin>("final");
        final->AddSkin(*s.FindSkin("Avatar_Feminino"));
        if (withPieSkin) final->AddSkin(*s.FindSkin("BOT_AZUL"));
        s.SetSkin(final);
        engine::AnimationState state(rig);
        state.SetAnimation(0, "Cena_Torta_PERDE", false);
        // A single update jumps straight to the moment of interest, and Apply() must follow it for
        // the pose to reach the skeleton before the list is built.
        state.Update(at);
        state.Apply(s);
        for (auto& i : s.BuildDrawList())
            if (i.slot == "TortaRosto") return true;
        return false;
    };
    // The cream needs both the right moment and the skin: it is absent at 0.5 s, present at 1.2 s,
    // and absent at 1.2 s when the pie skin is not worn.
    EXPECT_FALSE(creamDrawn(true, 0.5f));
    EXPECT_TRUE(creamDrawn(true, 1.2f));
    EXPECT_FALSE(creamDrawn(false, 1.2f));
}

TEST(AvatarRigTest, TwoAvatarsDressedDifferentlyRenderSideBySide) {
    auto lineup = mediatest::AvatarLineup::Build();
    ASSERT_TRUE(lineup.left && lineup.right);
    SDL_Surface* canvas = lineup.Render();
    ASSERT_TRUE(canvas);
    // Each face shows its own skin tone (forehead, clear of hair and glasses).
    auto at = [&](float wx, float wy) {
        int x, y;
        mediatest::AvatarLineup::WorldToPixel(wx, wy, x, y);
        return mediatest::PixelAt(canvas, x, y);
    };
    // Colour channels run from 0 to 1, so 0.02 allows a difference of about 5 steps out of 255.
    auto near = [](engine::Color a, uint32_t rgb) {
        auto b = engine::Color::FromRgb(rgb);
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    // Points are written as avatar position plus an offset: -160 + 40 and -180 + 168 + 30 give
    // world (-120, 18). The right face is sampled at the mirrored point (120, 18), so both samples
    // lie towards the middle of the picture.
    EXPECT_TRUE(near(at(-160 + 40, -180 + 168 + 30), 0xF3CDA6));  // light skin, left cheek area
    EXPECT_TRUE(near(at(160 - 40, -180 + 168 + 30), 0xA8693C));   // darker skin on the right
    EXPECT_TRUE(near(at(160, -180 + 60), 0xF6C915));              // yellow shirt
    EXPECT_TRUE(near(at(0, 150), 0xDFF3FF));                      // background between them
    const auto out = std::string(::testing::TempDir()) + "media_avatars.png";
    // The picture goes to the test's temporary folder, where it can be looked at after a failure.
    EXPECT_EQ(IMG_SavePNG(canvas, out.c_str()), 0);
    SDL_FreeSurface(canvas);
}

}  // namespace

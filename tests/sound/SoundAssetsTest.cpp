/*
 * Tests the path from an authored sound entry to a playing clip: the library that turns JSON into
 * assets, the manager that plays them and the component that asks for a sound by name. The shipped
 * library is checked against the two id lists below, while the parsing and pitch tests use small
 * JSON texts of their own. The plays are read back from the recording device of the fixture, so a
 * test that plays something first needs a manager.
 */
#include <nlohmann/json.hpp>

#include "foundation/sound/PlaySound.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "foundation/sound/SoundPropertyLibrary.h"
#include "tests/sound/SoundFixture.h"

namespace {
using Keldrun::SoundManagerStruct;
using Keldrun::SoundPropertyLibrary;
using soundtest::SoundTest;

// Every id a screen plays, by folder.
const char* const MUSIC[] = {"Music_Menu", "Music_Gameplay", "Music_VornaOuQuelta", "Music_Prova",
                             "Music_Prova_Tensao", "Music_Pisos", "Music_Torta", "Music_EndGame"};
// A new sound used by a screen should be added here or to MUSIC, so that a missing asset shows up
// in this test. The list also decides which loop setting is expected: true for music, false here.
const char* const SFX[] = {
    "Bruvo_Perguntas", "Bruvo_Correta", "Bruvo_Errada_Perguntas", "Bruvo_Quelta", "Bruvo_Ultima_Etapa",
    "Bruvo_Vai_Pagar", "Bruvo_Inicio_Minigame", "Tempo_Esgotado", "Torta", "GenericButton", "Bt_Config",
    "Bt_Avatar", "Bt_Jogar_Ranking", "Bt_Salvar", "Bt_Resposta", "Muda_Genero", "Exata", "Errada",
    "Sound_Vorna", "Sound_Quelta", "Sound_Paga", "Torta_Splash", "Won_Maze", "Contagem", "1", "2", "3", "4",
    "5", "SFX_Bolha_Big", "SFX_Bolha_Small", "SFX_Bolha_Bomb", "SFX_Bolhas_Introducao", "Shock", "Hole",
    "MacaColeta", "MacaDrop", "Raquete_Impacto", "Bola_Acerto", "Tile_Quebra", "Tile_0", "Tile_1", "Tile_2",
    "Tile_3", "Tile_4"};

TEST_F(SoundTest, EveryGameIdHasAnAuthoredAssetWithAClipAndAGroup) {
    auto& lib = SoundPropertyLibrary::Default();
    auto mixer = engine::Audio::Mixer();
    // An ASSERT inside a lambda leaves only the lambda, so a broken id ends its own checks and the
    // loops go on with the next one. The trace adds the id to the failure message.
    auto check = [&](const char* folder, const char* id, bool loops) {
        SCOPED_TRACE(id);
        auto asset = lib.Load(folder, id, mixer.get());
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->name, id);
        ASSERT_FALSE(asset->Audio.empty());
        EXPECT_GT(asset->Audio[0]->Length(), 0);
        ASSERT_TRUE(asset->Group);
        EXPECT_EQ(asset->Loop, loops);
        EXPECT_FALSE(asset->Disable);
        EXPECT_LE(asset->Min, asset->Max);
    };
    for (auto* id : MUSIC) check(SoundPropertyLibrary::MUSIC_FOLDER, id, true);
    for (auto* id : SFX) check(SoundPropertyLibrary::SFX_FOLDER, id, false);
    // Voice lines and effects share one folder, but each entry's kind sends it to its own mixer
    // group.
    EXPECT_EQ(lib.Load(SoundPropertyLibrary::SFX_FOLDER, "Bruvo_Correta", mixer.get())->Group->Name(), "Voice");
    EXPECT_EQ(lib.Load(SoundPropertyLibrary::SFX_FOLDER, "Exata", mixer.get())->Group->Name(), "Effects");
    EXPECT_TRUE(lib.Load(SoundPropertyLibrary::SFX_FOLDER, "SFX_Bolha_Small", mixer.get())->ComboPitchInfluence);
    EXPECT_FALSE(log.HasErrors());
}

// Five entries go in and three come out. "../Hack" is dropped for its id, and "Sneaky" for its
// second clip "a/b", although its first one is fine: one bad clip name rejects the whole entry.
TEST_F(SoundTest, LibraryReadsTheFlagsAndLeavesOutIdsThatAreNotPlainNames) {
    auto j = nlohmann::json::parse(R"({"sounds": [
        {"id": "Hit", "kind": "effect", "clips": ["Hit_A", "Hit_B"], "random": true, "randomPitch": true,
         "min": 0.8, "max": 1.2, "comboPitchInfluence": true, "disable": true, "description": "two hits"},
        {"id": "Theme", "kind": "music"},
        {"id": "Line", "kind": "voice", "loop": true},
        {"id": "../Hack", "kind": "effect"},
        {"id": "Sneaky", "kind": "effect", "clips": ["ok", "a/b"]}
    ]})");
    std::string error;
    auto lib = SoundPropertyLibrary::FromJson(j, &error);
    // A rejected entry is reported through the error text while the rest of the library is still
    // returned, so a non-empty error does not mean an empty library.
    EXPECT_NE(error.find("not a plain name"), std::string::npos);
    ASSERT_EQ(lib.Entries().size(), 3u);
    auto mixer = engine::Audio::Mixer();
    auto hit = lib.Load("Sfx", "Hit", mixer.get());
    ASSERT_TRUE(hit);
    ASSERT_EQ(hit->Audio.size(), 2u);
    EXPECT_EQ(hit->Audio[1]->name, "Hit_B");
    EXPECT_TRUE(hit->Random && hit->RandomPitch && hit->ComboPitchInfluence && hit->Disable && !hit->Loop);
    EXPECT_FLOAT_EQ(hit->Min, 0.8f);
    EXPECT_FLOAT_EQ(hit->Max, 1.2f);
    EXPECT_EQ(hit->Description, "two hits");
    EXPECT_EQ(hit->Group->Name(), "Effects");
    // "Theme" sets no loop flag, so looping here comes from its kind, music.
    auto theme = lib.Load("Music", "Theme", mixer.get());
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->Loop);
    EXPECT_EQ(theme->Group->Name(), "Music");
    // An id is found only in the folder that fits its kind; asking for music among the effects
    // gives null.
    EXPECT_FALSE(lib.Load("Sfx", "Theme", mixer.get()));
    EXPECT_EQ(lib.Load("Sfx", "Line", mixer.get())->Group->Name(), "Voice");

    // Empty names, slashes of both kinds, control characters and two dots in a row are refused. A
    // single dot is allowed, which is why "a.b" passes and "x..y" does not.
    for (auto* id : {"", "a/b", "a\\b", "..", "x..y", "tab\there"}) EXPECT_FALSE(SoundPropertyLibrary::IsPlainId(id)) << id;
    for (auto* id : {"Tile_3", "3", "Music_Prova_Tensao", "a.b"}) EXPECT_TRUE(SoundPropertyLibrary::IsPlainId(id)) << id;
}

// A scripted source: float draws return the top of the range.
class TopRandom : public engine::IRandom {
public:
    // Whole-number draws give the bottom of the range instead, so an index drawn from 0 up comes
    // out as 0.
    int Range(int lo, int) override { return lo; }
    float Range(float, float hi) override { return hi; }
};

TEST_F(SoundTest, AuthoredRandomPitchIsDrawnOnceFromItsRange) {
    auto* m = MakeManager();
    auto lib = SoundPropertyLibrary::FromJson(nlohmann::json::parse(
        R"({"sounds": [{"id": "Hit", "randomPitch": true, "min": 0.9, "max": 1.1}]})"));
    // The manager keeps a plain pointer to a local library, so it must be set before the sound is
    // played and taken back before the function ends.
    m->library = &lib;
    engine::Random::Set(std::make_shared<TopRandom>());
    SoundManagerStruct::PlaySound("Hit");
    auto plays = device->PlaysOf("Hit");
    ASSERT_EQ(plays.size(), 1u);
    // The scripted draw returns the upper end of 0.9 to 1.1, so the expected pitch is exactly 1.1.
    // Three frames later the source must still have it.
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.1f);
    Step(3);
    EXPECT_FLOAT_EQ(m->clipSources[0]->Pitch(), 1.1f);
    m->library = nullptr;  // `lib` goes out of scope
}

TEST_F(SoundTest, PlaySoundComponentPlaysOnAwakeOrWhenAskedAndIgnoresAnEmptyName) {
    MakeManager();
    Register("Screen", [](engine::Scene&) {
        auto add = [](const char* obj, const char* name, bool onAwake, bool music) {
            // The fields are filled in after AddComponent has returned, so the component must not
            // read them before that.
            auto* p = engine::GameObject::Create(obj)->AddComponent<Keldrun::PlaySound>();
            p->Name = name;
            p->PlayOnAwake = onAwake;
            p->isMusic = music;
        };
        add("Click", "Bt_Config", true, false);
        add("Theme", "Music_EndGame", true, true);
        add("Later", "Exata", false, false);
        add("Empty", "", true, false);
    });
    LoadNow("Screen");
    EXPECT_EQ(device->PlaysOf("Bt_Config").size(), 1u);
    EXPECT_EQ(device->PlaysOf("Music_EndGame").size(), 1u);
    EXPECT_TRUE(device->PlaysOf("Exata").empty());
    // Of the four objects only "Click" and "Theme" play on load: "Later" was not told to, and
    // "Empty" has no name.
    EXPECT_EQ(device->EntriesOf(soundtest::Kind::Play).size(), 2u);

    engine::GameObject::Find("Later")->GetComponent<Keldrun::PlaySound>()->Play();
    EXPECT_EQ(device->PlaysOf("Exata").size(), 1u);
    engine::GameObject::Find("Empty")->GetComponent<Keldrun::PlaySound>()->Play();
    // "Later" raised the count from two to three. Playing the empty name adds nothing and logs no
    // error either.
    EXPECT_EQ(device->EntriesOf(soundtest::Kind::Play).size(), 3u);
    EXPECT_FALSE(log.HasErrors());
}

}  // namespace

/*
 * Tests sound from AudioSource through the mixer down to the output device. Sources play into a
 * recording device, whose Play, Volume, Pitch, Stop and Finish entries are compared while
 * StepSeconds moves the clock. Mixer levels reach running voices as a gain kept apart from the
 * source's own volume. Two tests open the default device under a changed environment variable;
 * others cover mixer loading, the sound table and WAV files in a temporary asset folder.
 */
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/SoundTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "tests/support/AudioFixture.h"

namespace {
using engine::AudioClip;
using engine::AudioSource;
using Kind = engine::RecordingAudioDevice::Kind;

class AudioTest : public testsupport::RecordingAudioTest {
protected:
    // The clip is silent because its length is what the timing checks need. The group is looked up
    // by name, so it has to exist in the current mixer.
    AudioSource* Source(float seconds, std::string group = "Effects") {
        auto* go = engine::GameObject::Create("Sound");
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(AudioClip::Silence("clip", seconds));
        s->SetOutputAudioMixerGroup(engine::Audio::Mixer()->FindGroup(group));
        return s;
    }
};

TEST_F(AudioTest, DelayedSourcePlaysOnTheVirtualClockAndEndsAfterLengthOverPitch) {
    auto* s = Source(0.5f);
    s->SetPitch(2);
    s->PlayDelayed(1.5f);
    EXPECT_TRUE(s->IsPlaying());  // waiting counts as playing
    StepSeconds(1.49);
    EXPECT_TRUE(device->PlaysOf("clip").empty());
    // One 60 Hz frame: 1.49 + 0.0167 s passes the 1.5 s mark, so the play is recorded now, up to a
    // frame late.
    StepSeconds(1.0 / 60);
    auto plays = device->PlaysOf("clip");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_NEAR(plays[0].time, 1.5, 1.0 / 60 + 1e-6);
    EXPECT_FLOAT_EQ(plays[0].pitch, 2);
    EXPECT_EQ(plays[0].group, "Effects");
    // 0.5 s of clip at double speed: over at 1.75 s.
    StepSeconds(1.74 - clock->Now());
    EXPECT_TRUE(s->IsPlaying());
    StepSeconds(0.02);
    EXPECT_FALSE(s->IsPlaying());
    // A clip that runs out is recorded as Finish, and Stop is left for a source that is cut off.
    EXPECT_EQ(device->EntriesOf(Kind::Finish).size(), 1u);
    EXPECT_TRUE(device->EntriesOf(Kind::Stop).empty());
}

TEST_F(AudioTest, DelayAndLengthRunOnRealTimeWhileTheGameIsPaused) {
    auto* s = Source(0.2f);
    engine::Time::SetTimeScale(0);
    s->PlayDelayed(0.5f);
    // The delay ends at 0.5 s and the clip about 0.2 s later. Stepping to 0.55 s and then 0.75 s
    // lands just behind both, although a time scale of 0 stops game time.
    StepSeconds(0.55);
    EXPECT_EQ(device->PlaysOf("clip").size(), 1u);
    StepSeconds(0.2);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, RecordsStopVolumeAndPitchAndStopsWhenDisabledOrDestroyed) {
    auto* s = Source(10);
    s->SetLoop(true);
    s->Play();
    s->SetVolume(0.25f);
    s->SetVolume(0.25f);  // no change, nothing recorded
    s->SetPitch(1.5f);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    std::vector<Kind> kinds;
    for (auto& e : device->Entries()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Play, Kind::Volume, Kind::Pitch, Kind::Stop}));
    EXPECT_FLOAT_EQ(device->Entries()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(device->Entries()[2].pitch, 1.5f);

    device->Clear();
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_EQ(device->EntriesOf(Kind::Stop).size(), 1u);
    auto* t = Source(10);
    t->Play();
    engine::Destroy(t->gameObject());
    // Lets the destroy take effect. The count is then 2, because the Stop from deactivating the
    // first source is still in the list.
    Step();
    EXPECT_EQ(device->EntriesOf(Kind::Stop).size(), 2u);
}

TEST_F(AudioTest, SnapshotSwitchAndExposedVolumesReachRunningVoices) {
    auto mixer = engine::Audio::Mixer();
    auto* music = Source(10, "Music");
    music->SetLoop(true);
    music->Play();
    ASSERT_TRUE(mixer->TransitionToSnapshot("Paused"));
    EXPECT_EQ(mixer->CurrentSnapshot(), "Paused");
    Step();
    auto volumes = device->EntriesOf(Kind::Volume);
    ASSERT_EQ(volumes.size(), 1u);
    // -12 dB is a factor of about 0.25. It arrives as gain while the source's own volume stays 1,
    // so neither overwrites the other.
    EXPECT_NEAR(volumes[0].gain, engine::AudioMixer::DbToLinear(-12), 1e-5);
    EXPECT_FLOAT_EQ(volumes[0].volume, 1);

    // An unknown snapshot changes nothing.
    EXPECT_FALSE(mixer->TransitionToSnapshot("Nope"));
    EXPECT_EQ(mixer->CurrentSnapshot(), "Paused");

    // An exposed parameter overrides the snapshot until cleared; the master scales all.
    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -6));
    ASSERT_TRUE(mixer->SetFloat("MasterVolume", -6));
    Step();
    // Decibels add up along the path: -6 for the music and -6 for the master make -12, or about
    // 0.5 times 0.5 in linear terms. If the snapshot's -12 still counted for the music, the sum
    // would be -18.
    EXPECT_NEAR(device->Entries().back().gain, engine::AudioMixer::DbToLinear(-12), 1e-4);
    float db = 0;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -6);
    EXPECT_FALSE(mixer->SetFloat("Nope", 0));
    // The overrides outrank a snapshot, so they are cleared before the switch to Muted; otherwise
    // the music's -6 would stay in force.
    mixer->ClearFloat("MusicVolume");
    mixer->ClearFloat("MasterVolume");
    mixer->FindSnapshot("Muted")->TransitionTo();
    Step();
    EXPECT_FLOAT_EQ(device->Entries().back().gain, 0);
}

// FromJson refuses an empty group list and a snapshot that names an unknown group, and puts that
// name in the error. LoadOrDefault returns the built-in groups instead, so its caller still gets a
// usable mixer.
TEST_F(AudioTest, InvalidMixerFallsBackToTheBuiltInGroups) {
    std::string error;
    EXPECT_FALSE(engine::AudioMixer::FromJson(nlohmann::json::parse(R"({"groups": []})"), &error));
    EXPECT_FALSE(engine::AudioMixer::FromJson(
        nlohmann::json::parse(R"({"groups": [{"name": "Master"}], "snapshots": {"S": {"Ghost": -3}}})"), &error));
    EXPECT_NE(error.find("Ghost"), std::string::npos);
    auto m = engine::AudioMixer::LoadOrDefault("audio/none.json");
    for (auto* g : {"Master", "Music", "Effects", "Voice"}) EXPECT_TRUE(m->FindGroup(g)) << g;
    EXPECT_EQ(m->FindGroup("Voice")->Parent(), m->Master());
}

// Runs with SDL_AUDIODRIVER set to `value` (unset when nullopt), then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : key(name) {
        // Copied into a string before the change, because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) previous = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // No previous value means the variable was unset before, so it is removed rather than set
        // to an empty string.
        if (previous) setenv(key, previous->c_str(), 1);
        else unsetenv(key);
    }

private:
    // Not copied: the name has to outlive the object, as a string literal does.
    const char* key;
    std::optional<std::string> previous;
};

TEST_F(AudioTest, FallsBackToTheSilentDeviceWhenNoAudioDeviceOpens) {
    // Set before the device is opened, because SDL reads the driver name when it starts audio. The
    // unknown name makes that fail, and the silent device becomes the current one.
    ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
    auto dev = engine::Audio::OpenDefaultDevice();
    ASSERT_TRUE(dev);
    EXPECT_EQ(dev->Name(), "silent");
    EXPECT_EQ(engine::Audio::Device(), dev);
    EXPECT_TRUE(log.Contains("sound is silent"));
    // Sources behave the same on it.
    auto* s = Source(0.1f);
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    StepSeconds(0.15);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, SdlDeviceOpensOnTheDummyDriverAndPlaysSources) {
    // SDL's dummy driver needs no sound hardware, so the SDL device can be tested on a machine
    // without any.
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    auto dev = engine::Audio::OpenDefaultDevice();
    ASSERT_TRUE(dev);
    EXPECT_EQ(dev->Name(), "sdl-mixer");
    auto* s = engine::GameObject::Create("Sound")->AddComponent<AudioSource>();
    s->SetClip(engine::SoundTable::Default().Clip("Exata"));
    s->SetPitch(1.25f);
    s->Play();
    s->SetVolume(0.5f);
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    engine::Audio::Reset();  // closes the device
}

TEST_F(AudioTest, SoundTableListsTheGamesIdsAndEveryIdGetsAClip) {
    auto& table = engine::SoundTable::Default();
    std::set<std::string> ids;
    for (auto& e : table.Entries()) {
        EXPECT_TRUE(ids.insert(e.id).second) << "listed twice: " << e.id;
        EXPECT_TRUE(engine::Audio::Mixer()->FindGroup(e.group)) << e.id << " plays through unknown group " << e.group;
    }
    struct Want {
        const char* id;
        engine::SoundKind kind;
        bool loop;
    };
    for (auto& w : {Want{"Music_Menu", engine::SoundKind::Music, true}, Want{"Music_EndGame", engine::SoundKind::Music, true},
                    Want{"Bruvo_Perguntas", engine::SoundKind::Voice, false}, Want{"Torta", engine::SoundKind::Voice, false},
                    Want{"Torta_Splash", engine::SoundKind::Effect, false}, Want{"Tile_Quebra", engine::SoundKind::Effect, false},
                    Want{"5", engine::SoundKind::Effect, false}, Want{"GenericButton", engine::SoundKind::Effect, false}}) {
        auto* e = table.Find(w.id);
        ASSERT_TRUE(e) << w.id;
        EXPECT_EQ(e->kind, w.kind) << w.id;
        EXPECT_EQ(e->loop, w.loop) << w.id;
        auto clip = table.Clip(w.id);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->Length(), 0.05f) << w.id;
    }
    EXPECT_NE(table.Clip("Exata")->samples, table.Clip("Errada")->samples);
    // Not listed: still a short tone, the same each time.
    auto a = table.Clip("Tile_17");
    EXPECT_GT(a->Length(), 0);
    // Compares the clips themselves: the second lookup has to return the first one's clip, not
    // build another.
    EXPECT_EQ(a, table.Clip("Tile_17"));
    EXPECT_EQ(engine::SoundTable::ToneForId("x").notes, engine::SoundTable::ToneForId("x").notes);
}

// A 16-bit stereo WAV at 22050 Hz, written by hand.
void WriteWav(const std::filesystem::path& p, int frames) {
    std::ofstream out(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Two channels of 2 bytes make 4 bytes a frame. 11025 frames give 44100 data bytes, and the
    // RIFF size below becomes 44136, as it leaves out the file's first 8 bytes.
    const uint32_t dataBytes = uint32_t(frames) * 4;
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(22050);
    u32(22050 * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (int i = 0; i < frames; ++i) {
        u16(1000);
        u16(3000);
    }
}

TEST_F(AudioTest, LoadsWavAssetsAsMonoAndRefusesMissingOnes) {
    const auto old = engine::Resources::Root();
    // The process id keeps parallel runs from sharing, and deleting, one folder.
    const auto dir = std::filesystem::temp_directory_path() / ("media_wav_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "audio" / "Sfx");
    WriteWav(dir / "audio" / "Sfx" / "Beep.wav", 11025);
    std::ofstream(dir / "audio" / "Sfx" / "Junk.wav") << "not a wav";
    engine::Resources::SetRoot(dir);
    auto clip = AudioClip::Load("audio/Sfx/Beep.wav");
    auto junk = AudioClip::Load("audio/Sfx/Junk.wav");
    auto missing = AudioClip::Load("audio/Sfx/None.wav");
    auto escape = AudioClip::Load("../etc/passwd");
    // The root is restored and the folder removed before the first ASSERT, since a failed ASSERT
    // leaves the function at once.
    engine::Resources::SetRoot(old);
    std::filesystem::remove_all(dir);

    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate, 22050);
    // 11025 frames at 22050 a second last 0.5 s.
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-3);
    EXPECT_NEAR(clip->samples[100], 2000, 2);  // the two channels averaged
    EXPECT_FALSE(junk);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(escape);
}

}  // namespace

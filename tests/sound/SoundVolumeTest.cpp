/*
 * Follows the music, effect and voice volumes between the preference store, the manager's fields
 * and the playing sources. A manager reads the stored values as it is made and writes back what it
 * settled on, so a test must fill the store first. One command sets the music volume and another
 * sets effects and voices together. The music source takes a new volume at once; effects and
 * voices take it in the next frame.
 */
#include "engine/core/Preferences.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "tests/sound/SoundFixture.h"

namespace {
using Keldrun::SoundManager;
using Keldrun::SoundManagerStruct;
using soundtest::Kind;
using soundtest::SoundTest;

class SoundVolumeTest : public SoundTest {
protected:
    // Gives -1 when the key is missing or holds something other than a float. As -1 lies outside
    // 0..1, it cannot be mistaken for a volume, and a match also proves the stored type.
    float Stored(const char* key) {
        auto* v = prefs->Find(key);
        return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : -1.f;
    }
    // Closes the engine and starts a new one on the same preference store.
    void Restart() { RestartEngine(); }
};

TEST_F(SoundVolumeTest, WithNothingStoredAllThreeStartAtOneAndAreStored) {
    // The static getters are asked before a manager exists, so they must supply the default
    // themselves.
    EXPECT_FLOAT_EQ(SoundManager::GetMusicVolume(), 1);
    EXPECT_FLOAT_EQ(SoundManager::GetAudioVolume(), 1);
    auto* m = MakeManager();
    EXPECT_FLOAT_EQ(m->musicVolume, 1);
    EXPECT_FLOAT_EQ(m->audioVolume, 1);
    EXPECT_FLOAT_EQ(m->voiceVolume, 1);
    EXPECT_FLOAT_EQ(Stored("META_MUSICCONFIG"), 1);
    EXPECT_FLOAT_EQ(Stored("META_AUDIOCONFIG"), 1);
    EXPECT_FLOAT_EQ(Stored("META_VOICECONFIG"), 1);
    EXPECT_GT(prefs->SaveCount(), 0);
}

TEST_F(SoundVolumeTest, EachStoredVolumeIsReadOnItsOwn) {
    struct Case {
        std::vector<std::pair<const char*, engine::IPreferenceStore::Value>> stored;
        float music, audio, voice;
    };
    // Missing and zero are different things: a key that is not stored gives 1, while a stored 0
    // stays 0. The whole number 2 is read as a number as well and is clamped to 1.
    const Case cases[] = {
        // Only the music volume stored: effects and voices are not silenced.
        {{{"META_MUSICCONFIG", 0.5f}}, 0.5f, 1, 1},
        {{{"META_MUSICCONFIG", 0.2f}, {"META_AUDIOCONFIG", 0.4f}, {"META_VOICECONFIG", 0.6f}}, 0.2f, 0.4f, 0.6f},
        {{{"META_AUDIOCONFIG", 0.f}}, 1, 0, 1},
        // Out of range: clamped to 0..1.
        {{{"META_MUSICCONFIG", 5.f}, {"META_AUDIOCONFIG", -1.f}, {"META_VOICECONFIG", 2}}, 1, 0, 1},
        // A number kept as text still reads.
        {{{"META_MUSICCONFIG", std::string("0.25")}}, 0.25f, 1, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.music);
        // The previous row's manager stored its own volumes; left in place, they would be read as
        // this row's input.
        prefs->DeleteAll();
        for (auto& [key, value] : c.stored) prefs->Set(key, value);
        auto* m = MakeManager();
        EXPECT_FLOAT_EQ(m->musicVolume, c.music);
        EXPECT_FLOAT_EQ(m->audioVolume, c.audio);
        EXPECT_FLOAT_EQ(m->voiceVolume, c.voice);
        // What is written back is the clamped float, not the value that was found: -1 in the store
        // becomes 0.
        EXPECT_FLOAT_EQ(Stored("META_AUDIOCONFIG"), c.audio);
        EXPECT_FLOAT_EQ(Stored("META_VOICECONFIG"), c.voice);
        EXPECT_FLOAT_EQ(SoundManager::GetAudioVolume(), c.audio);
        engine::Destroy(m->gameObject());
        Step();
    }
}

TEST_F(SoundVolumeTest, CommandedVolumesAreClampedBeforeTheyAreStored) {
    // Each pair is the value sent and the value kept. NaN fails every ordered comparison, so it
    // gets its own row; it ends as full volume.
    const std::pair<float, float> cases[] = {{3.f, 1.f}, {-2.f, 0.f}, {std::nanf(""), 1.f}, {0.3f, 0.3f}};
    auto* m = MakeManager();
    for (auto [sent, kept] : cases) {
        SCOPED_TRACE(sent);
        SoundManagerStruct::ChangeMusicVolume(sent);
        SoundManagerStruct::ChangeSoundVolume(sent);
        EXPECT_FLOAT_EQ(m->musicVolume, kept);
        EXPECT_FLOAT_EQ(m->musicsSource->Volume(), kept);
        EXPECT_FLOAT_EQ(Stored("META_MUSICCONFIG"), kept);
        EXPECT_FLOAT_EQ(Stored("META_AUDIOCONFIG"), kept);
        // Only the music and sound commands were sent: the sound command stores the voice volume
        // too.
        EXPECT_FLOAT_EQ(Stored("META_VOICECONFIG"), kept);
    }
}

TEST_F(SoundVolumeTest, SwitchingSoundOffMutesMusicAtOnceTheRestNextFrameAndSurvivesARestart) {
    auto* m = MakeManager();
    // Both clips loop, so their sources are still in the lists after the steps below.
    Effect(m, "Loop", 1, true);
    Effect(m, "Speech", 1, true);
    SoundManagerStruct::PlayMusic("Music_Menu");
    SoundManagerStruct::PlaySound("Loop");
    SoundManagerStruct::PlayVoice("Speech");
    Step();
    // From here the device holds only the volume changes that the switch causes.
    device->Clear();

    // What the settings switch sends when turned off.
    SoundManagerStruct::ChangeSoundVolume(0);
    SoundManagerStruct::ChangeMusicVolume(0);
    EXPECT_FLOAT_EQ(m->musicsSource->Volume(), 0);
    EXPECT_FLOAT_EQ(m->clipSources[0]->Volume(), 1);
    EXPECT_FLOAT_EQ(m->voiceSources[0]->Volume(), 1);
    auto volumes = device->EntriesOf(Kind::Volume);
    // One entry, for the music: the effect and the voice still play at 1 until the next frame is
    // stepped.
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].clip, "Music_Menu");
    Step();
    EXPECT_FLOAT_EQ(m->clipSources[0]->Volume(), 0);
    EXPECT_FLOAT_EQ(m->voiceSources[0]->Volume(), 0);
    EXPECT_FLOAT_EQ(SoundManager::GetAudioVolume(), 0);  // the switch reads "off"
    EXPECT_FLOAT_EQ(SoundManager::GetMusicVolume(), 0);

    // The restart closes the engine that `m` belonged to, so from here on only `again` may be
    // used.
    Restart();
    auto* again = MakeManager();
    EXPECT_FLOAT_EQ(again->musicVolume, 0);
    EXPECT_FLOAT_EQ(again->audioVolume, 0);
    EXPECT_FLOAT_EQ(again->voiceVolume, 0);
    device->Clear();
    SoundManagerStruct::PlayMusic("Music_Menu");
    SoundManagerStruct::PlaySound("GenericButton");
    // A sound started while the switch is off must begin at 0; lowering it a frame later would be
    // heard.
    for (auto& e : device->EntriesOf(Kind::Play)) EXPECT_FLOAT_EQ(e.volume, 0) << e.clip;

    // And back on.
    SoundManagerStruct::ChangeSoundVolume(1);
    SoundManagerStruct::ChangeMusicVolume(1);
    EXPECT_FLOAT_EQ(again->musicsSource->Volume(), 1);
    EXPECT_FLOAT_EQ(Stored("META_VOICECONFIG"), 1);
}

}  // namespace

/*
 * Drives a sound manager through the static command struct and through direct calls, then compares
 * three records: what the test device logged (starts, stops, volumes), the manager's own source
 * lists, and the captured log lines. A command needs a living, enabled manager to hear it, so each
 * test makes one before it sends anything. Starts and stops reach the device at once, while
 * followed volumes, changed pitches and the removal of finished players take a stepped frame. That
 * is why some checks stand directly after a call and others after a step.
 */
#include <cmath>

#include "foundation/framework/DataEvent.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "tests/sound/SoundFixture.h"

namespace {
using Keldrun::SoundManager;
using Keldrun::SoundManagerStruct;
using soundtest::Kind;
using soundtest::SoundTest;
using engine::LogLevel;

// The game's own ids, from the authored assets: music loops, effects and voices are short.
TEST_F(SoundTest, MusicAlreadyPlayingIsNotRestartedAndAnotherMusicReplacesIt) {
    auto* m = MakeManager();
    SoundManagerStruct::PlayMusic("Music_Menu");
    Step(30);
    // The same id is asked for again while it plays. One recorded play and no stop show that the
    // running source was left alone, not stopped and started from the beginning.
    SoundManagerStruct::PlayMusic("Music_Menu");
    Step(30);
    auto plays = device->PlaysOf("Music_Menu");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].group, "Music");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(Count(Kind::Stop, "Music_Menu"), 0u);
    EXPECT_EQ(m->newMusics.size(), 1u);  // loaded once, then found in the cache

    SoundManagerStruct::PlayMusic("Music_Torta");
    EXPECT_EQ(Count(Kind::Stop, "Music_Menu"), 1u);
    EXPECT_EQ(device->PlaysOf("Music_Torta").size(), 1u);
    EXPECT_EQ(m->musicsSource->Clip()->name, "Music_Torta");

    // Stopped music of the same id starts again when asked for.
    m->StopAll();
    // The play count goes from 1 to 2, so leaving music alone depends on it still playing, not
    // merely on the id matching the last one.
    SoundManagerStruct::PlayMusic("Music_Torta");
    EXPECT_EQ(device->PlaysOf("Music_Torta").size(), 2u);
    EXPECT_FALSE(log.HasErrors());
}

TEST_F(SoundTest, AdditiveMusicLoopsBesideTheMainMusicUntilTheNextMusicCommand) {
    auto* m = MakeManager();
    // The two volumes differ on purpose: with equal values the checks below could not tell which
    // of them the layer is using.
    m->OnChangeMusicVolume(0.25f);
    m->OnChangeAudioVolume(0.5f);
    SoundManagerStruct::PlayMusic("Music_Menu");
    // An additive layer gets its own entry in musicSources, while the main music stays on
    // musicsSource.
    m->PlayMusic("Music_Prova_Tensao", true);
    ASSERT_EQ(m->musicSources.size(), 1u);
    auto layer = device->PlaysOf("Music_Prova_Tensao");
    ASSERT_EQ(layer.size(), 1u);
    EXPECT_TRUE(layer[0].loop);
    EXPECT_FLOAT_EQ(layer[0].volume, 0.5f);  // starts at the effect volume...
    Step();
    EXPECT_FLOAT_EQ(m->musicSources[0]->Volume(), 0.25f);  // ...and follows the music volume
    EXPECT_EQ(Count(Kind::Stop, "Music_Menu"), 0u);

    // Music_Menu is already the main music, so it is not played again (its count stays 1), yet the
    // layer is still removed. Dropping the layers must therefore happen even when the main music
    // needs no change.
    SoundManagerStruct::PlayMusic("Music_Menu");  // not additive: the layer goes
    EXPECT_TRUE(m->musicSources.empty());
    EXPECT_EQ(Count(Kind::Stop, "Music_Prova_Tensao"), 1u);
    EXPECT_EQ(device->PlaysOf("Music_Menu").size(), 1u);
}

TEST_F(SoundTest, VoicesAndEffectsFollowTheirAdditiveRules) {
    auto* m = MakeManager();
    // Five-second clips, and this test steps no frames, so a source that leaves a list was stopped
    // by a command and did not just reach its end.
    Effect(m, "LongA", 5);
    Effect(m, "LongB", 5);
    SoundManagerStruct::PlaySound("LongA");
    SoundManagerStruct::PlaySound("LongB", false);  // effects always play beside the others
    EXPECT_EQ(m->clipSources.size(), 2u);

    SoundManagerStruct::PlayVoice("Bruvo_Perguntas");
    SoundManagerStruct::PlayVoice("Bruvo_Correta", true);
    EXPECT_EQ(m->voiceSources.size(), 2u);
    EXPECT_EQ(device->PlaysOf("Bruvo_Correta")[0].group, "Voice");
    SoundManagerStruct::PlayVoice("Bruvo_Vai_Pagar");  // not additive: the other voices stop
    EXPECT_EQ(Count(Kind::Stop, "Bruvo_Perguntas"), 1u);
    EXPECT_EQ(Count(Kind::Stop, "Bruvo_Correta"), 1u);
    // An assert, because the next line indexes element 0, which must not happen on an empty list.
    ASSERT_EQ(m->voiceSources.size(), 1u);
    EXPECT_EQ(m->audioVoiceProperties[0]->name, "Bruvo_Vai_Pagar");

    EXPECT_EQ(Count(Kind::Stop, "LongA") + Count(Kind::Stop, "LongB"), 0u);
    EXPECT_EQ(m->clipSources.size(), 2u);

    // A direct, non-additive effect clears the effects (not the voices).
    m->PlaySound("Exata");
    // LongA was started through the command struct and is still cleared by the direct call. What
    // counts is how the new effect arrives, not how the old ones were started. The one source left
    // is the new effect.
    EXPECT_EQ(Count(Kind::Stop, "LongA"), 1u);
    EXPECT_EQ(m->clipSources.size(), 1u);
    EXPECT_EQ(m->voiceSources.size(), 1u);
}

// Every row must leave the device without a single entry; the rows differ in what is logged. A
// path-like id gives the refusal line and no "Not found" line, since one line per row is allowed,
// so a refusal ends the handling of that command.
TEST_F(SoundTest, MissingDisabledAndRefusedIdsPlayNothing) {
    auto* m = MakeManager();
    // This sound exists and is found, but it is disabled: it stays silent without an error, which
    // is the row with the empty line.
    Effect(m, "Muted", 1)->Disable = true;
    struct Case {
        SoundManagerStruct command;
        std::string line;  // the error line, empty for none
    };
    using A = SoundManagerStruct::SoundActions;
    const Case cases[] = {
        {{A::Sound, "Nope", 0, true}, "SoundManager: Sound Nope Not found"},
        {{A::Voice, "Nope", 0, false}, "SoundManager: Sound Nope Not found"},
        {{A::Music, "Nope", 0, false}, "SoundManager: Music Nope Not found"},
        // Effects and music live in separate folders.
        {{A::Music, "Exata", 0, false}, "SoundManager: Music Exata Not found"},
        {{A::Sound, "Music_Menu", 0, true}, "SoundManager: Sound Music_Menu Not found"},
        {{A::Sound, "", 0, true}, "SoundManager: Sound  Not found"},
        {{A::Sound, "Muted", 0, true}, ""},
        {{A::Sound, "../Sfx/Exata", 0, true}, "SoundManager: refused sound id that is not a plain name: ../Sfx/Exata"},
        {{A::Music, "Music/Music_Menu", 0, false},
         "SoundManager: refused sound id that is not a plain name: Music/Music_Menu"},
        {{A::Voice, "Sfx\\Torta", 0, false}, "SoundManager: refused sound id that is not a plain name: Sfx\\Torta"},
        {{A::Sound, "..", 0, true}, "SoundManager: refused sound id that is not a plain name: .."},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.command.Name);
        // The log is cleared so that the count of one line is per row. The device is not cleared,
        // so its check covers the earlier rows as well.
        log.Clear();
        SoundManagerStruct::Trigger(c.command);
        // A frame is run before checking, so that a sound that would start or leave an entry late
        // is caught too.
        Step();
        EXPECT_TRUE(device->Entries().empty());
        if (c.line.empty()) {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_TRUE(HasLine(LogLevel::Error, c.line));
            EXPECT_EQ(log.Lines().size(), 1u);
        }
    }
    EXPECT_TRUE(m->clipSources.empty() && m->voiceSources.empty());
    EXPECT_TRUE(m->newMusics.empty());
    EXPECT_EQ(m->newSfxs.size(), 1u);  // only the authored one: misses are not cached
}

// An unknown snapshot name is logged and changes nothing: after "Loud" the mixer still reports
// "Paused" from the command before.
TEST_F(SoundTest, SnapshotCommandSwitchesTheMixerOrLogsTheUnknownName) {
    MakeManager();
    auto mixer = engine::Audio::Mixer();
    SoundManagerStruct::ChangeSnapshot("Paused");
    EXPECT_EQ(mixer->CurrentSnapshot(), "Paused");
    SoundManagerStruct::ChangeSnapshot("Loud");
    EXPECT_EQ(mixer->CurrentSnapshot(), "Paused");
    EXPECT_TRUE(HasLine(LogLevel::Error, "SoundManager: mixer not found with this string - Loud"));
}

TEST_F(SoundTest, ComboPitchFollowsTheClampedIndexAndIsSkippedWithoutPitches) {
    const float base = std::pow(2.f, -4.f / 12.f);  // ~0.794
    EXPECT_NEAR(base, 0.794f, 5e-4f);
    struct Case {
        std::vector<float> pitches;
        int index;
        float expected;
        int clampedIndex;
    };
    // In the expected values an entry p gives the pitch 2^((p - 4) / 12), so 0 gives about 0.794
    // and 12 about 1.587. The index is clamped to the list: 5 with one entry becomes 0, -3 becomes
    // 0, and 7 with two entries becomes 1. An empty list has nothing to clamp to, so index 3 stays
    // as it is.
    const Case cases[] = {
        {{0}, 0, base, 0},
        {{0}, 5, base, 0},
        {{0, 12}, -3, base, 0},
        {{0, 12}, 7, std::pow(2.f, 8.f / 12.f), 1},
        {{}, 3, 1.f, 3},  // no pitches: the sound keeps its own pitch
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto* m = MakeManager();
        m->comboPitches = c.pitches;
        m->comboPitch = c.index;
        Effect(m, "Pop", 2)->ComboPitchInfluence = true;
        // The control: it shares the manager and the pitches but lacks the influence flag, so its
        // pitch must stay 1.
        Effect(m, "Plain", 2);
        device->Clear();
        SoundManagerStruct::PlaySound("Pop");
        SoundManagerStruct::PlaySound("Plain");
        auto start = device->PlaysOf("Pop");
        ASSERT_EQ(start.size(), 1u);
        EXPECT_NEAR(start[0].pitch, c.expected, 1e-4f);  // already right when the voice starts
        Step();
        // The clamped index is written back to the field itself, so later changes start from a
        // valid position.
        EXPECT_EQ(m->comboPitch, c.clampedIndex);
        ASSERT_EQ(m->clipSources.size(), 2u);
        EXPECT_NEAR(m->clipSources[0]->Pitch(), c.expected, 1e-4f);
        EXPECT_FLOAT_EQ(m->clipSources[1]->Pitch(), 1.f);
        // The index may change while the sound plays; the next frame follows it.
        if (c.pitches.size() > 1) {
            m->comboPitch = 0;
            Step();
            EXPECT_NEAR(m->clipSources[0]->Pitch(), base, 1e-4f);
        }
        // A manager made while another one lives removes itself, so this one must be gone, with a
        // frame run to finish that, before the next row makes its own.
        engine::Destroy(m->gameObject());
        Step();
    }
}

TEST_F(SoundTest, DelayedEffectStartsOnTheVirtualClockAndCountsAsPlayingWhileItWaits) {
    auto* m = MakeManager();
    Effect(m, "3", 0.2f);
    m->PlaySound("3", true, -1, 1.5f);
    StepSeconds(1.49);
    EXPECT_TRUE(device->PlaysOf("3").empty());
    EXPECT_EQ(m->clipSources.size(), 1u);  // waiting, not dropped as stopped
    // One more frame of about 0.0167 s brings the wait from 1.49 s to about 1.507 s, just past the
    // delay of 1.5 s.
    StepSeconds(1.0 / 60);
    auto plays = device->PlaysOf("3");
    ASSERT_EQ(plays.size(), 1u);
    // A sound can start only when a frame runs, so up to one frame of lateness is allowed.
    EXPECT_NEAR(plays[0].time, 1.5, 1.0 / 60 + 1e-6);
    StepSeconds(0.3);
    EXPECT_TRUE(m->clipSources.empty());
}

// Entry i of clipSources and entry i of audioSoundProperties describe the same player. The two
// lists are compared in each frame, so a removal that touches one list only, or another index in
// the second, shows up in the frame where it happens.
TEST_F(SoundTest, FinishedPlayersLeaveBothParallelListsFromAnyPosition) {
    auto* m = MakeManager();
    // Lengths out of order, so players end in the middle, at the front and at the back.
    const float lengths[] = {0.5f, 0.1f, 0.9f, 0.3f, 0.7f};
    for (int i = 0; i < 5; ++i) {
        const std::string id = "E" + std::to_string(i);
        Effect(m, id, lengths[i]);
        SoundManagerStruct::PlaySound(id);
    }
    auto* voice = Effect(m, "V", 0.4f).get();
    SoundManagerStruct::PlayVoice("V");
    // One player removed from the outside (its component destroyed).
    engine::Destroy(m->clipSources[3].Get());
    // At 60 frames a second 70 frames last about 1.17 s, longer than the longest clip of 0.9 s.
    // With E3 destroyed the list is E0, E1, E2, E4: E1 then leaves from the middle, E0 from the
    // front, E4 from the back and E2 last.
    for (int frame = 0; frame < 70; ++frame) {
        Step();
        // The loop below indexes the second list by the size of the first, so a mismatch has to
        // end the test here.
        ASSERT_EQ(m->clipSources.size(), m->audioSoundProperties.size());
        for (size_t i = 0; i < m->clipSources.size(); ++i)
            EXPECT_EQ(m->clipSources[i]->Clip()->name, m->audioSoundProperties[i]->name);
    }
    EXPECT_TRUE(m->clipSources.empty());
    EXPECT_TRUE(m->voiceSources.empty() && m->audioVoiceProperties.empty());
    // The sound's properties outlive its player: removing the player drops the list entry, not the
    // authored data behind this raw pointer.
    EXPECT_EQ(voice->name, "V");
    // Five effects and one voice, each started once.
    EXPECT_EQ(device->EntriesOf(Kind::Play).size(), 6u);
}

TEST_F(SoundTest, StopSoundStopsEveryPlayerOfThatSoundAndStopAllStopsEverything) {
    auto* m = MakeManager();
    Effect(m, "Loop", 1, true);
    Effect(m, "Other", 1, true);
    auto multi = Effect(m, "Multi", 1, true);
    multi->Random = true;
    multi->Audio.push_back(engine::AudioClip::Silence("Multi_2", 1));
    // A seeded source makes the choice between the two clips repeatable. The checks add up both
    // clip names, so they hold for whatever split the seed gives.
    engine::Random::Set(std::make_shared<engine::SeededRandom>(7));
    for (int i = 0; i < 2; ++i) SoundManagerStruct::PlaySound("Loop");
    SoundManagerStruct::PlaySound("Other");
    for (int i = 0; i < 6; ++i) SoundManagerStruct::PlaySound("Multi");
    EXPECT_EQ(device->PlaysOf("Multi").size() + device->PlaysOf("Multi_2").size(), 6u);

    m->StopSound("Loop");
    EXPECT_EQ(Count(Kind::Stop, "Loop"), 2u);
    m->StopSound("Multi");  // a random sound: every one of its clips
    EXPECT_EQ(Count(Kind::Stop, "Multi") + Count(Kind::Stop, "Multi_2"), 6u);
    // Of the 2 + 1 + 6 = 9 sources started, 2 and then 6 were stopped, which leaves one.
    ASSERT_EQ(m->clipSources.size(), 1u);
    EXPECT_EQ(m->audioSoundProperties[0]->name, "Other");
    // Stopping a sound that has no player is reported as information, not as an error.
    m->StopSound("Ghost");
    EXPECT_TRUE(HasLine(LogLevel::Info, "Sound Not Found: Ghost"));

    // Together with the "Other" effect still running, this gives StopAll one source of each kind:
    // effect, main music, music layer and voice.
    SoundManagerStruct::PlayMusic("Music_Menu");
    m->PlayMusic("Music_Pisos", true);
    SoundManagerStruct::PlayVoice("Bruvo_Quelta");
    m->StopAll();
    EXPECT_EQ(Count(Kind::Stop, "Other"), 1u);
    EXPECT_EQ(Count(Kind::Stop, "Music_Menu"), 1u);
    EXPECT_EQ(Count(Kind::Stop, "Music_Pisos"), 1u);
    EXPECT_EQ(Count(Kind::Stop, "Bruvo_Quelta"), 1u);
    // The three lists are emptied, but musicsSource stays with the manager and is only stopped, so
    // it can still be read on the next line.
    EXPECT_TRUE(m->clipSources.empty() && m->voiceSources.empty() && m->musicSources.empty());
    EXPECT_FALSE(m->musicsSource->IsPlaying());
    Step();  // discarded players are gone for good: nothing more reaches the device
    const size_t entries = device->Entries().size();
    Step(10);
    EXPECT_EQ(device->Entries().size(), entries);
}

TEST_F(SoundTest, FirstManagerIsKeptAcrossLoadsAndACopyRemovesItself) {
    // Authored in the first scene: fields are set before it wakes.
    Register("Boot", [this](engine::Scene&) { MakeManager()->transpose = 0; });
    // Loading this scene makes a second manager while the first one is alive.
    Register("Menu", [this](engine::Scene&) { MakeManager("Copy"); });
    LoadNow("Boot");
    auto* m = SoundManager::Instance();
    ASSERT_TRUE(m);
    EXPECT_FLOAT_EQ(m->transpose, 0);
    SoundManagerStruct::PlayMusic("Music_Menu");
    LoadNow("Menu");
    EXPECT_EQ(SoundManager::Instance(), m);
    // A copy that stayed registered would make one command play its sound twice.
    EXPECT_EQ(Keldrun::DataEvent::Count<SoundManagerStruct>(), 1u);
    EXPECT_TRUE(m->musicsSource->IsPlaying());  // the music goes on across the load
    EXPECT_EQ(Count(Kind::Stop, "Music_Menu"), 0u);
    SoundManagerStruct::PlaySound("GenericButton");
    EXPECT_EQ(device->PlaysOf("GenericButton").size(), 1u);

    // Disabled, it hears nothing.
    m->SetEnabled(false);
    SoundManagerStruct::PlaySound("GenericButton");
    EXPECT_EQ(device->PlaysOf("GenericButton").size(), 1u);
    m->SetEnabled(true);
    // The count goes to 2 and not 3: the command sent while the manager was disabled is lost, not
    // kept for later.
    SoundManagerStruct::PlaySound("GenericButton");
    EXPECT_EQ(device->PlaysOf("GenericButton").size(), 2u);
}

}  // namespace

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/PersistentSingleton.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "foundation/sound/SoundPropertyScriptable.h"

namespace Keldrun {

class SoundPropertyLibrary;

// Plays the run's music, effects and presenter voices, and keeps the three stored volumes.
// Nobody calls it directly: raise a SoundManagerStruct (SoundManagerStruct::PlaySound(...)).
// Put it in the first scene of the run; the first instance lives across scene loads.
class SoundManager : public engine::PersistentSingleton<SoundManager> {
public:
    static constexpr const char* MUSIC_KEY = "META_MUSICCONFIG";
    static constexpr const char* AUDIO_KEY = "META_AUDIOCONFIG";
    static constexpr const char* VOICE_KEY = "META_VOICECONFIG";

    // Authored. The caches also fill up as sounds are first played.
    std::vector<std::shared_ptr<SoundPropertyScriptable>> newMusics;
    std::vector<std::shared_ptr<SoundPropertyScriptable>> newSfxs;
    std::shared_ptr<engine::AudioMixer> mixer;     // null: the engine's mixer
    engine::Ref<engine::AudioSource> musicsSource;  // empty: made on Awake
    const SoundPropertyLibrary* library = nullptr;  // where uncached assets come from; null: the default
    int comboPitch = 0;  // index into comboPitches
    std::vector<float> comboPitches{0, 2, 4, 5, 7, 9, 11, 12};  // semitones: a major scale
    float transpose = -4;  // semitones

    float audioVolume = 1;
    float musicVolume = 1;
    float voiceVolume = 1;

    // Parallel lists: each playing effect (voice) and its asset at the same index.
    std::vector<engine::Ref<engine::AudioSource>> clipSources;
    std::vector<std::shared_ptr<SoundPropertyScriptable>> audioSoundProperties;
    std::vector<engine::Ref<engine::AudioSource>> voiceSources;
    std::vector<std::shared_ptr<SoundPropertyScriptable>> audioVoiceProperties;
    std::vector<engine::Ref<engine::AudioSource>> musicSources;  // additive music

    // Stored volumes, 1 when never stored. The sound switches show "on" while GetAudioVolume > 0.
    static float GetMusicVolume();
    static float GetAudioVolume();

    void PlayMusic(const std::string& music, bool additive = false);
    // `pitch` is unused; kept for callers.
    void PlaySound(const std::string& sound, bool additive = false, int pitch = -1, float delay = 0);
    void PlayVoice(const std::string& sound, bool additive = false, int pitch = -1, float delay = 0);
    void SnapshotTransition(const std::string& snapshot);
    void OnChangeMusicVolume(float value);
    void OnChangeAudioVolume(float value);
    void OnChangeVoiceVolume(float value);

    void StopAll();
    void StopAdditiveMusic();
    void StopAdditiveSounds();
    void StopAdditiveVoice();
    void StopSound(const std::string& sound);

    // 2 ^ ((comboPitches[comboPitch] + transpose) / 12), with comboPitch clamped into the
    // array; false (and `pitch` untouched) when there are no combo pitches.
    bool ComboPitch(float& pitch) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    virtual void Initialize();

private:
    void OnSoundCommand(const SoundManagerStruct& command);
    std::shared_ptr<SoundPropertyScriptable> GetSoundProperty(const std::string& id, bool music);
    static std::shared_ptr<const engine::AudioClip> GetClip(const SoundPropertyScriptable& asset);
    void Play(const std::string& sound, bool additive, float delay, std::vector<engine::Ref<engine::AudioSource>>& sources,
              std::vector<std::shared_ptr<SoundPropertyScriptable>>& properties, float volume);
    void UpdatePlayers(std::vector<engine::Ref<engine::AudioSource>>& sources,
                       std::vector<std::shared_ptr<SoundPropertyScriptable>>& properties, float volume);
    static void StopAndDiscard(std::vector<engine::Ref<engine::AudioSource>>& sources,
                               std::vector<std::shared_ptr<SoundPropertyScriptable>>* properties, size_t i);
    engine::AudioSource* NewPlayer();
    static void Store(const char* key, float value);
};

}  // namespace Keldrun

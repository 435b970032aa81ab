/*
 * Plays music, effects and voices by id and keeps their volumes in the preferences. Commands
 * arrive as SoundManagerStruct events while the component is enabled. A play call checks the id,
 * gets its asset from a cache or the library and starts a new AudioSource, except that main music
 * reuses one lasting source. Update then goes over the running players each frame, applies volume
 * and combo pitch, and destroys those that have stopped. Effects and voices keep each player's
 * asset at the same index of a second list, so both lists must change together.
 */
#include "foundation/sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/sound/SoundPropertyLibrary.h"

namespace Keldrun {

using engine::AudioSource;
using engine::Ref;
using Sources = std::vector<Ref<AudioSource>>;
using Properties = std::vector<std::shared_ptr<SoundPropertyScriptable>>;

namespace {

// Ids are names, never paths: one with a separator or ".." is refused before any lookup.
bool Refused(const std::string& id) {
    // An empty id is not refused here and goes on to the normal lookup.
    if (id.empty() || SoundPropertyLibrary::IsPlainId(id)) return false;
    // Control characters become '?' to keep the message on one line. The cast matters where char
    // is signed: bytes from 0x80 up would be negative there and be replaced too.
    std::string shown = id;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    engine::Log::Error("SoundManager: refused sound id that is not a plain name: " + shown);
    return true;
}

// Additive music has no asset list and passes null for properties.
void RemoveAt(Sources& sources, Properties* properties, size_t i) {
    sources.erase(sources.begin() + long(i));
    if (properties && i < properties->size()) properties->erase(properties->begin() + long(i));
}

// Volumes are 0..1 whatever the store or a command holds; not a number reads as the default.
float Volume(float v) { return std::isnan(v) ? 1.f : std::clamp(v, 0.f, 1.f); }

}  // namespace

// Both getters read the stored preference, not the live member, and give 1 when nothing is stored.
float SoundManager::GetMusicVolume() { return Volume(engine::Preferences::GetFloat(MUSIC_KEY, 1.f)); }
float SoundManager::GetAudioVolume() { return Volume(engine::Preferences::GetFloat(AUDIO_KEY, 1.f)); }

void SoundManager::Awake() {
    if (!ClaimInstance()) return;
    if (!mixer) mixer = engine::Audio::Mixer();
    // Must exist before Initialize, which puts the stored music volume on it.
    if (!musicsSource) musicsSource = gameObject()->AddComponent<AudioSource>();
    Initialize();
}

void SoundManager::Initialize() {
    clipSources.clear();
    audioSoundProperties.clear();
    voiceSources.clear();
    audioVoiceProperties.clear();
    musicSources.clear();
    // Each key on its own: a store that holds only the music volume must not mute the rest.
    OnChangeMusicVolume(engine::Preferences::GetFloat(MUSIC_KEY, 1.f));
    // The handlers also write the clamped value back, so a stored 1.7 becomes 1 in the store.
    OnChangeAudioVolume(engine::Preferences::GetFloat(AUDIO_KEY, 1.f));
    OnChangeVoiceVolume(engine::Preferences::GetFloat(VOICE_KEY, 1.f));
}

void SoundManager::OnEnable() {
    if (Instance() != this) return;  // a later copy that is on its way out
    DataEvent::Register<SoundManagerStruct>(DataEvent::Handler<SoundManagerStruct>::Bind(this, &SoundManager::OnSoundCommand));
}

void SoundManager::OnDisable() {
    // No handle is kept from OnEnable, so removal relies on a second Bind of the same object and
    // method matching the first.
    DataEvent::Unregister<SoundManagerStruct>(DataEvent::Handler<SoundManagerStruct>::Bind(this, &SoundManager::OnSoundCommand));
}

void SoundManager::OnSoundCommand(const SoundManagerStruct& command) {
    using Action = SoundManagerStruct::SoundActions;
    switch (command.SoundAction) {
        // A music command replaces the main track; additive music needs a direct call to
        // PlayMusic.
        case Action::Music: PlayMusic(command.Name, false); break;
        case Action::Sound: PlaySound(command.Name, command.IsAdditive, -1, 0); break;
        case Action::Voice: PlayVoice(command.Name, command.IsAdditive, -1, 0); break;
        case Action::Snapshot: SnapshotTransition(command.Name); break;
        case Action::ChangeMusicVolume: OnChangeMusicVolume(command.Volume); break;
        case Action::ChangSoundVolume:
            // One command sets two volumes, effects and voices, each stored under its own key.
            OnChangeAudioVolume(command.Volume);
            OnChangeVoiceVolume(command.Volume);
            break;
    }
}

void SoundManager::Store(const char* key, float value) {
    engine::Preferences::SetFloat(key, value);
    engine::Preferences::Save();
}

void SoundManager::OnChangeMusicVolume(float value) {
    value = Volume(value);
    musicVolume = value;
    // Set directly because Update refreshes only the additive music players.
    if (auto* main = musicsSource.Get()) main->SetVolume(value);
    Store(MUSIC_KEY, value);
}

// Running effects and voices take the new volume on the next frame.
void SoundManager::OnChangeAudioVolume(float value) {
    value = Volume(value);
    audioVolume = value;
    Store(AUDIO_KEY, value);
}

void SoundManager::OnChangeVoiceVolume(float value) {
    value = Volume(value);
    voiceVolume = value;
    Store(VOICE_KEY, value);
}

void SoundManager::SnapshotTransition(const std::string& snapshot) {
    if (!mixer || !mixer->TransitionToSnapshot(snapshot))
        engine::Log::Error("SoundManager: mixer not found with this string - " + snapshot);
}

std::shared_ptr<SoundPropertyScriptable> SoundManager::GetSoundProperty(const std::string& id, bool music) {
    // Separate caches let a piece of music and an effect share an id. Failed lookups are not
    // cached, so an unknown id asks the library again each time.
    auto& cache = music ? newMusics : newSfxs;
    for (auto& asset : cache)
        if (asset && asset->name == id) return asset;
    const SoundPropertyLibrary& lib = library ? *library : SoundPropertyLibrary::Default();
    auto asset = lib.Load(music ? SoundPropertyLibrary::MUSIC_FOLDER : SoundPropertyLibrary::SFX_FOLDER, id, mixer.get());
    if (asset) cache.push_back(asset);
    return asset;
}

std::shared_ptr<const engine::AudioClip> SoundManager::GetClip(const SoundPropertyScriptable& asset) {
    if (asset.Audio.empty()) return nullptr;
    // Needs a Range with an exclusive upper end: three clips must give index 0, 1 or 2.
    if (asset.Random) return asset.Audio[size_t(engine::Random::Range(0, int(asset.Audio.size())))];
    return asset.Audio.front();
}

// Converts semitones to a playback factor, 2^(n/12). An entry of 12 with transpose 0 gives 2, one
// octave up; an entry of 3 with transpose -3 gives 1. With an empty table it returns false and
// leaves pitch untouched.
bool SoundManager::ComboPitch(float& pitch) const {
    if (comboPitches.empty()) return false;
    // Update clamps the member too, but a sound may start between a change to comboPitch and the
    // next frame.
    const int i = std::clamp(comboPitch, 0, int(comboPitches.size()) - 1);
    pitch = std::pow(2.f, (comboPitches[size_t(i)] + transpose) / 12.f);
    return true;
}

AudioSource* SoundManager::NewPlayer() { return gameObject()->AddComponent<AudioSource>(); }

void SoundManager::PlayMusic(const std::string& music, bool additive) {
    if (Refused(music)) return;
    auto asset = GetSoundProperty(music, true);
    if (!asset) {
        engine::Log::Error("SoundManager: Music " + music + " Not found");
        return;
    }
    if (asset->Disable) return;
    auto clip = GetClip(*asset);
    if (additive) {
        AudioSource* player = NewPlayer();
        player->SetClip(clip);
        player->SetOutputAudioMixerGroup(asset->Group);
        // Additive music loops whatever the asset's Loop says.
        player->SetLoop(true);
        player->SetVolume(audioVolume);  // the next frame sets the music volume
        player->Play();
        musicSources.emplace_back(player);
        return;
    }
    StopAdditiveMusic();
    AudioSource* main = musicsSource.Get();
    if (!main) return;
    // Compares clips, so asking for the track already playing does not restart it. An asset with
    // Random set may pick another clip and so switch tracks on the same id.
    if (main->Clip() != clip) {
        main->Stop();
        main->SetClip(clip);
        main->SetVolume(musicVolume);
        main->SetOutputAudioMixerGroup(asset->Group);
        main->SetLoop(asset->Loop);
        main->Play();
    } else if (!main->IsPlaying()) {
        // Same music, but stopped (StopAll, or a one-shot that ended): start it again.
        main->Play();
    }
}

// The pitch argument is ignored; pitch comes from the asset's random range or the combo table.
void SoundManager::PlaySound(const std::string& sound, bool additive, int /*pitch*/, float delay) {
    Play(sound, additive, delay, clipSources, audioSoundProperties, audioVolume);
}

// Voices share the effects' path and are looked up in the effects folder, but have their own lists
// and volume.
void SoundManager::PlayVoice(const std::string& sound, bool additive, int /*pitch*/, float delay) {
    Play(sound, additive, delay, voiceSources, audioVoiceProperties, voiceVolume);
}

void SoundManager::Play(const std::string& sound, bool additive, float delay, Sources& sources, Properties& properties,
                        float volume) {
    if (Refused(sound)) return;
    auto asset = GetSoundProperty(sound, false);
    if (!asset) {
        engine::Log::Error("SoundManager: Sound " + sound + " Not found");
        return;
    }
    // Checked before the stop below, so a disabled sound does not cut off those already running.
    if (asset->Disable) return;
    // Stops only players in the same list: a new effect never silences a voice.
    if (!additive)
        for (size_t i = sources.size(); i-- > 0;) StopAndDiscard(sources, &properties, i);

    AudioSource* player = NewPlayer();
    player->SetLoop(asset->Loop);
    player->SetVolume(volume);
    player->SetClip(GetClip(*asset));
    player->SetOutputAudioMixerGroup(asset->Group);
    if (asset->RandomPitch) player->SetPitch(engine::Random::Range(asset->Min, asset->Max));
    // Also set before the start: a device may only apply pitch when a voice starts.
    float combo = 1;
    // Comes after the random pitch, so the combo pitch wins when an asset asks for both.
    if (asset->ComboPitchInfluence && ComboPitch(combo)) player->SetPitch(combo);
    if (delay > 0)
        player->PlayDelayed(delay);
    else
        player->Play();
    sources.emplace_back(player);
    properties.push_back(asset);
}

void SoundManager::Update() {
    // Keeps the member itself in range: with five entries, a comboPitch of 9 goes back to 4.
    if (!comboPitches.empty()) comboPitch = std::clamp(comboPitch, 0, int(comboPitches.size()) - 1);
    UpdatePlayers(clipSources, audioSoundProperties, audioVolume);
    UpdatePlayers(voiceSources, audioVoiceProperties, voiceVolume);
    for (size_t i = musicSources.size(); i-- > 0;) {
        AudioSource* player = musicSources[i].Get();
        if (player) player->SetVolume(musicVolume);
        if (!player || !player->IsPlaying()) StopAndDiscard(musicSources, nullptr, i);
    }
}

// From the last to the first, by index, so that removing a stopped player is safe.
void SoundManager::UpdatePlayers(Sources& sources, Properties& properties, float volume) {
    for (size_t i = sources.size(); i-- > 0;) {
        AudioSource* player = sources[i].Get();
        if (player) player->SetVolume(volume);
        // A player destroyed elsewhere reads as null; its entry must still be removed to keep the
        // lists aligned.
        if (!player || !player->IsPlaying()) {
            StopAndDiscard(sources, &properties, i);
            continue;
        }
        float combo = 1;
        // Applied every frame, so sounds already running follow a change of comboPitch or
        // transpose.
        if (i < properties.size() && properties[i] && properties[i]->ComboPitchInfluence && ComboPitch(combo))
            player->SetPitch(combo);
    }
}

void SoundManager::StopAndDiscard(Sources& sources, Properties* properties, size_t i) {
    if (AudioSource* player = sources[i].Get()) {
        // Stopped explicitly, so silence does not depend on when Destroy takes effect.
        player->Stop();
        engine::Destroy(player);
    }
    RemoveAt(sources, properties, i);
}

void SoundManager::StopAdditiveMusic() {
    for (size_t i = musicSources.size(); i-- > 0;) StopAndDiscard(musicSources, nullptr, i);
}

void SoundManager::StopAdditiveSounds() {
    for (size_t i = clipSources.size(); i-- > 0;) StopAndDiscard(clipSources, &audioSoundProperties, i);
}

void SoundManager::StopAdditiveVoice() {
    for (size_t i = voiceSources.size(); i-- > 0;) StopAndDiscard(voiceSources, &audioVoiceProperties, i);
}

void SoundManager::StopAll() {
    StopAdditiveSounds();
    StopAdditiveVoice();
    StopAdditiveMusic();
    // The main source is kept along with its clip, while the additive players above are destroyed.
    if (AudioSource* main = musicsSource.Get()) main->Stop();
}

// Finds players by clip, not by id, so effects from another asset that shares the clip stop too.
// Voices and music are not searched.
void SoundManager::StopSound(const std::string& sound) {
    if (Refused(sound)) return;
    auto asset = GetSoundProperty(sound, false);
    if (!asset) {
        engine::Log::Info("Sound Not Found: " + sound);
        return;
    }
    // Mirrors GetClip: a Random asset may have started any of its clips, any other asset only the
    // first.
    auto isAssetClip = [&](const std::shared_ptr<const engine::AudioClip>& clip) {
        if (!clip || asset->Audio.empty()) return false;
        if (!asset->Random) return clip == asset->Audio.front();
        return std::find(asset->Audio.begin(), asset->Audio.end(), clip) != asset->Audio.end();
    };
    for (size_t i = clipSources.size(); i-- > 0;) {
        AudioSource* player = clipSources[i].Get();
        if (!player || !isAssetClip(player->Clip())) continue;
        player->SetLoop(false);
        StopAndDiscard(clipSources, &audioSoundProperties, i);
    }
}

}  // namespace Keldrun

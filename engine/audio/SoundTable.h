#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class SoundKind { Music, Effect, Voice };

// One sound id the game plays: its kind, mixer group, loop flag and the placeholder tone
// made for it while the game ships no recorded audio.
struct SoundEntry {
    std::string id;
    SoundKind kind = SoundKind::Effect;
    std::string group;  // mixer group name
    bool loop = false;
    ToneSpec tone;
};

// The table of sound ids (assets/audio/sounds.json) and their clips: a WAV at
// "audio/Music/<id>.wav" or "audio/Sfx/<id>.wav" when one exists, else the generated tone.
class SoundTable {
public:
    static const char* const ASSET;  // "audio/sounds.json"

    // The table read from ASSET once (empty with an error line when unreadable).
    static SoundTable& Default();
    // A sound without a text id is left out; a mistyped member takes its default. Each is
    // logged naming `sourceName`; `error` gets a summary when sounds were left out.
    static SoundTable FromJson(const nlohmann::json& j, std::string* error = nullptr,
                               const std::string& sourceName = ASSET);
    static constexpr float MAX_TONE_HZ = 20000.f;
    static constexpr float MAX_NOTE_SECONDS = 10.f;
    static constexpr float MAX_TONE_SECONDS = 60.f;

    const SoundEntry* Find(const std::string& id) const;
    const std::vector<SoundEntry>& Entries() const { return entries; }

    // The clip for an id (cached). Ids missing from the table get a short tone derived from
    // the id, so that a new sound is heard before it is listed.
    std::shared_ptr<const AudioClip> Clip(const std::string& id);
    // A deterministic tone for any id: two notes of a pentatonic scale picked by its hash.
    static ToneSpec ToneForId(const std::string& id);
    // The folder of an id's WAV: "Music" for music, "Sfx" for effects and voices.
    static const char* FolderOf(SoundKind kind);

private:
    std::vector<SoundEntry> entries;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips;
};

}  // namespace engine

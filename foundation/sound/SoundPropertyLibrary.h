#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/sound/SoundPropertyScriptable.h"

namespace engine {
class AudioMixer;
}

namespace Keldrun {

// The authored sound assets (assets/audio/sounds.json), in two folders: "Music" for music,
// "Sfx" for effects and voices. The sound manager loads an asset from here the first time
// an id is played and keeps it in its own cache.
class SoundPropertyLibrary {
public:
    static constexpr const char* MUSIC_FOLDER = "Music";
    static constexpr const char* SFX_FOLDER = "Sfx";

    // What the file says about one sound; clips and group are resolved by Load.
    struct Entry {
        std::string id;
        std::string folder;
        std::string group;
        std::vector<std::string> clips;
        bool comboPitchInfluence = false;
        bool random = false;
        bool loop = false;
        bool disable = false;
        bool randomPitch = false;
        float min = 1;
        float max = 1;
        std::string description;
    };

    // Read from the engine's sound table asset once; empty (with an error line) when unreadable.
    static const SoundPropertyLibrary& Default();
    // Entries without a text id, or whose id or clip ids are not plain names, are left out and
    // named in `error`; a mistyped member takes its default with a log line naming `sourceName`.
    static SoundPropertyLibrary FromJson(const nlohmann::json& j, std::string* error = nullptr,
                                         const std::string& sourceName = "audio/sounds.json");
    // Pitch range a sound may ask for (the audio source's own limits).
    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 3.f;

    // A sound id is a plain name: never a path. Refuses empty ids, separators ('/' and '\'),
    // ".." and control characters.
    static bool IsPlainId(const std::string& id);

    const Entry* Find(const std::string& folder, const std::string& id) const;
    const std::vector<Entry>& Entries() const { return entries; }
    // A fresh asset for the id in that folder, with its clips and its group of `mixer`;
    // null when the folder has no such id.
    std::shared_ptr<SoundPropertyScriptable> Load(const std::string& folder, const std::string& id,
                                                  const engine::AudioMixer* mixer) const;

private:
    std::vector<Entry> entries;
};

}  // namespace Keldrun

/*
 * Turns the sound table's JSON into checked entries and builds playable assets from them on
 * request. FromJson filters the entries as it reads, so Find and Load only meet plain ids. Load
 * then resolves the clip ids through the engine's sound table and the group through the caller's
 * mixer. Default parses the asset on first use and shares that one library afterwards.
 */
#include "foundation/sound/SoundPropertyLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundTable.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Keldrun {

// A single dot is fine: "ui.click" passes, while "a..b" and "sfx/hit" are refused.
bool SoundPropertyLibrary::IsPlainId(const std::string& id) {
    if (id.empty() || id.find("..") != std::string::npos) return false;
    // The unsigned type matters: as signed chars, the bytes of non-ASCII UTF-8 letters would be
    // negative, fall below 0x20 and get the id refused.
    for (unsigned char c : id)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

const SoundPropertyLibrary& SoundPropertyLibrary::Default() {
    // The lambda runs on the first call only, so a failed load leaves the library empty for the
    // rest of the run.
    static const SoundPropertyLibrary library = [] {
        const char* asset = engine::SoundTable::ASSET;
        auto j = engine::Resources::LoadJson(asset);
        if (!j) {
            engine::Log::Error(std::string("Sound assets missing: ") + asset);
            return SoundPropertyLibrary{};
        }
        std::string error;
        SoundPropertyLibrary lib = FromJson(*j, &error);
        if (!error.empty()) engine::Log::Error(std::string("Sound assets ") + asset + ": " + error);
        return lib;
    }();
    return library;
}

// One bad entry does not end the read: it is noted and skipped, and the others are kept. When
// `error` is given it is overwritten with the notes joined by "; ", so an empty string means
// nothing was left out.
SoundPropertyLibrary SoundPropertyLibrary::FromJson(const nlohmann::json& j, std::string* error,
                                                   const std::string& sourceName) {
    SoundPropertyLibrary lib;
    std::string problems;
    auto note = [&](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };
    const engine::JsonSource file{sourceName};
    const auto* sounds = engine::JsonFind(j, "sounds");
    if (!sounds || !sounds->is_array()) {
        file.Problem("sounds", sounds ? "is not a list" : "is missing", "no sounds");
        note("no list of sounds");
        if (error) *error = problems;
        return lib;
    }
    for (size_t i = 0; i < sounds->size(); ++i) {
        const auto& s = (*sounds)[i];
        const auto source = file.Entry(i);
        auto id = engine::JsonRequire<std::string>(s, "id", source);
        if (!id) {
            note("sound " + std::to_string(i) + " skipped, it has no text id");
            continue;
        }
        Entry e;
        e.id = std::move(*id);
        const std::string kind = engine::JsonRead<std::string>(s, "kind", "effect", source);
        const bool music = kind == "music";
        e.folder = music ? MUSIC_FOLDER : SFX_FOLDER;
        // The default follows the kind: a voice without a group gets "Voice" though it lives in
        // the Sfx folder, and an unknown kind is treated as an effect.
        e.group = engine::JsonRead<std::string>(s, "group", music ? "Music" : kind == "voice" ? "Voice" : "Effects", source);
        // A sound that lists no clips uses its own id as its single clip id.
        e.clips = engine::JsonReadList<std::string>(s, "clips", {e.id}, source);
        e.comboPitchInfluence = engine::JsonRead(s, "comboPitchInfluence", false, source);
        e.random = engine::JsonRead(s, "random", false, source);
        e.loop = engine::JsonRead(s, "loop", music, source);
        e.disable = engine::JsonRead(s, "disable", false, source);
        e.randomPitch = engine::JsonRead(s, "randomPitch", false, source);
        e.min = engine::JsonReadInRange(s, "min", 1.f, MIN_PITCH, MAX_PITCH, source);
        e.max = engine::JsonReadInRange(s, "max", 1.f, MIN_PITCH, MAX_PITCH, source);
        e.description = engine::JsonRead<std::string>(s, "description", "", source);
        bool plain = IsPlainId(e.id);
        // One clip id that is not plain drops the whole sound, not just that clip.
        for (auto& c : e.clips) plain = plain && IsPlainId(c);
        if (!plain) {
            note("sound skipped, its id or a clip id is not a plain name");
            continue;
        }
        lib.entries.push_back(std::move(e));
    }
    if (error) *error = problems;
    return lib;
}

// The folder is part of the key, so "Music" and "Sfx" may both hold the same id. Of duplicates in
// one folder the first in file order wins. The pointer refers into this library's own list and
// must not outlive it.
const SoundPropertyLibrary::Entry* SoundPropertyLibrary::Find(const std::string& folder, const std::string& id) const {
    for (auto& e : entries)
        if (e.folder == folder && e.id == id) return &e;
    return nullptr;
}

std::shared_ptr<SoundPropertyScriptable> SoundPropertyLibrary::Load(const std::string& folder, const std::string& id,
                                                                   const engine::AudioMixer* mixer) const {
    const Entry* e = Find(folder, id);
    if (!e) return nullptr;
    auto asset = std::make_shared<SoundPropertyScriptable>();
    asset->name = e->id;
    for (auto& clip : e->clips) asset->Audio.push_back(engine::SoundTable::Default().Clip(clip));
    // Without a mixer the group stays null and a named group is still reported below; the asset is
    // returned either way.
    asset->Group = mixer ? mixer->FindGroup(e->group) : nullptr;
    if (!asset->Group && !e->group.empty())
        engine::Log::Warning("SoundManager: mixer group " + e->group + " of " + e->id + " not found");
    asset->ComboPitchInfluence = e->comboPitchInfluence;
    asset->Random = e->random;
    asset->Loop = e->loop;
    asset->Disable = e->disable;
    asset->RandomPitch = e->randomPitch;
    asset->Min = e->min;
    asset->Max = e->max;
    asset->Description = e->description;
    return asset;
}

}  // namespace Keldrun

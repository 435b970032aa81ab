#include "foundation/sound/SoundPropertyLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundTable.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Keldrun {

bool SoundPropertyLibrary::IsPlainId(const std::string& id) {
    if (id.empty() || id.find("..") != std::string::npos) return false;
    for (unsigned char c : id)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

const SoundPropertyLibrary& SoundPropertyLibrary::Default() {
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

SoundPropertyLibrary SoundPropertyLibrary::FromJson(const nlohmann::json& j, std::string* error) {
    SoundPropertyLibrary lib;
    std::string problems;
    auto note = [&](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };
    try {
        for (auto& s : j.at("sounds")) {
            Entry e;
            e.id = s.at("id").get<std::string>();
            const std::string kind = s.value("kind", std::string("effect"));
            const bool music = kind == "music";
            e.folder = music ? MUSIC_FOLDER : SFX_FOLDER;
            e.group = s.value("group", std::string(music ? "Music" : kind == "voice" ? "Voice" : "Effects"));
            e.clips = s.value("clips", std::vector<std::string>{e.id});
            e.comboPitchInfluence = s.value("comboPitchInfluence", false);
            e.random = s.value("random", false);
            e.loop = s.value("loop", music);
            e.disable = s.value("disable", false);
            e.randomPitch = s.value("randomPitch", false);
            e.min = s.value("min", 1.f);
            e.max = s.value("max", 1.f);
            e.description = s.value("description", std::string());
            bool plain = IsPlainId(e.id);
            for (auto& c : e.clips) plain = plain && IsPlainId(c);
            if (!plain) {
                note("sound skipped, its id or a clip id is not a plain name");
                continue;
            }
            lib.entries.push_back(std::move(e));
        }
    } catch (const std::exception& ex) {
        note(ex.what());
        lib.entries.clear();
    }
    if (error) *error = problems;
    return lib;
}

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

/*
 * Turns a JSON description into a tree of volume groups and named snapshots, and works out the
 * gain a source hears. The mixer owns groups and snapshots; their links to parents and back to the
 * mixer are weak, so they form no ownership cycle. Applying a snapshot writes a dB value into each
 * group, while an exposed parameter sets a separate override that wins until cleared. Gain() reads
 * whichever is in force at the time of the call, so sources must ask again to notice a change.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

// MIN_DB and below is true silence, not a tiny gain. 0 dB gives 1, -20 dB gives 0.1 and 20 dB
// gives 10.
float AudioMixer::DbToLinear(float db) { return db <= MIN_DB ? 0.f : std::pow(10.f, db / 20.f); }

float AudioMixer::LinearToDb(float linear) {
    // 0.0001 is exactly -80 dB; the early return also keeps log10 away from zero and negative
    // input.
    return linear <= 0.0001f ? MIN_DB : std::max(MIN_DB, 20.f * std::log10(linear));
}

// Decibels add where gains multiply: a group at -20 dB under a parent at -20 dB gives 0.1 * 0.1 =
// 0.01. The walk stops early once a silent group makes the product 0. Parents are held weakly, so
// they count only while something, normally the mixer, keeps them alive.
float AudioMixerGroup::Gain() const {
    float g = AudioMixer::DbToLinear(VolumeDb());
    // Parents are made before children, so this chain ends.
    for (auto p = Parent(); p && g > 0; p = p->Parent()) g *= AudioMixer::DbToLinear(p->VolumeDb());
    return g;
}

void AudioMixerSnapshot::TransitionTo(float) {
    // Does nothing once the mixer is gone.
    if (auto m = mixer.lock()) m->Apply(*this);
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& j, std::string* error,
                                                 const std::string& sourceName) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioMixer> {
        if (error) *error = why;
        return nullptr;
    };
    const JsonSource file{sourceName};
    const auto* groups = JsonFind(j, "groups");
    // At least one group is required, because the first one becomes the master.
    if (!groups || !groups->is_array() || groups->empty()) return fail("a mixer needs a list of groups");
    auto m = std::make_shared<AudioMixer>();
    for (size_t i = 0; i < groups->size(); ++i) {
        const auto& g = (*groups)[i];
        const auto source = file.Entry(i);
        const auto* nameValue = JsonFind(g, "name");
        auto name = nameValue ? JsonAs<std::string>(*nameValue) : std::nullopt;
        if (!name) return fail("a group needs a name");
        auto group = std::make_shared<AudioMixerGroup>();
        group->name = std::move(*name);
        if (m->FindGroup(group->name)) return fail("group " + group->name + " appears twice");
        if (auto parent = JsonRead<std::string>(g, "parent", "", source); !parent.empty()) {
            // Only groups already in the list can be found, so a parent must be listed earlier. A
            // group cannot name itself either, which rules out cycles.
            group->parent = m->FindGroup(parent);
            if (!group->Parent()) return fail("group " + group->name + " comes before its parent");
        } else if (!m->groups.empty()) {
            // A group that names no parent hangs under the first group. The first group itself
            // stays without one, as the list is still empty when it is read.
            group->parent = m->groups.front();
        }
        group->exposedParameter = JsonRead<std::string>(g, "exposed", "", source);
        m->groups.push_back(std::move(group));
    }
    if (const auto* s = JsonFind(j, "snapshots")) {
        if (!s->is_object()) return fail("snapshots must be an object");
        for (auto& [name, vols] : s->items()) {
            auto snap = std::make_unique<AudioMixerSnapshot>();
            snap->name = name;
            snap->mixer = m;
            if (!vols.is_object()) return fail("snapshot " + name + " must be an object");
            const auto source = file.Entry(name);
            for (auto& [group, db] : vols.items()) {
                // An unknown group rejects the whole mixer, while a bad volume below costs only
                // that one entry.
                if (!m->FindGroup(group)) return fail("snapshot " + name + " names unknown group " + group);
                // A volume that is no number of dB leaves its group at the snapshot's 0 dB.
                auto volume = JsonAs<float>(db);
                if (!volume || *volume > MAX_DB) {
                    source.Problem(group, "is not a volume in dB up to " + std::to_string(int(MAX_DB)), USING_DEFAULT);
                    continue;
                }
                // Too quiet is raised without a message: -100 becomes -80. Too loud, such as 25,
                // was reported and skipped above.
                snap->volumes[group] = std::max(*volume, MIN_DB);
            }
            m->snapshots.push_back(std::move(snap));
        }
    }
    std::string initial = JsonRead<std::string>(j, "initialSnapshot", "", file);
    // Must come after all snapshots are read, since it looks one up by name. With no initial
    // snapshot the groups stay at 0 dB and the current name stays empty.
    if (!initial.empty() && !m->TransitionToSnapshot(initial)) return fail("initial snapshot " + initial + " does not exist");
    return m;
}

std::shared_ptr<AudioMixer> AudioMixer::CreateDefault() {
    // The text is parsed once, but each call builds a new mixer, so changes to one default mixer
    // do not show in another. The last three groups name no parent and so land under Master.
    static const nlohmann::json def = nlohmann::json::parse(R"({
        "groups": [{"name": "Master", "exposed": "MasterVolume"},
                   {"name": "Music", "exposed": "MusicVolume"},
                   {"name": "Effects", "exposed": "EffectsVolume"},
                   {"name": "Voice", "exposed": "VoiceVolume"}],
        "snapshots": {"Default": {}},
        "initialSnapshot": "Default"})");
    return FromJson(def);
}

std::shared_ptr<AudioMixer> AudioMixer::LoadOrDefault(const std::string& assetPath) {
    if (auto j = Resources::LoadJson(assetPath)) {
        std::string error;
        if (auto m = FromJson(*j, &error, assetPath)) return m;
        Log::Warning("Audio mixer " + assetPath + " is invalid (" + error + "); using the default mixer");
    }
    return CreateDefault();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
    for (auto& g : groups)
        if (g->name == name) return g;
    return nullptr;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) {
    for (auto& s : snapshots)
        if (s->name == name) return s.get();
    return nullptr;
}

std::vector<std::string> AudioMixer::SnapshotNames() const {
    std::vector<std::string> out;
    for (auto& s : snapshots) out.push_back(s->name);
    return out;
}

bool AudioMixer::TransitionToSnapshot(const std::string& name) {
    auto* s = FindSnapshot(name);
    if (!s) return false;
    Apply(*s);
    return true;
}

// Visits every group, not just those the snapshot names, so nothing lingers from the previous one.
// If Music was at -20 dB and the new snapshot leaves it out, it returns to 0 dB. Overrides are
// left alone and keep winning.
void AudioMixer::Apply(const AudioMixerSnapshot& s) {
    for (auto& g : groups) {
        auto it = s.volumes.find(g->name);
        g->snapshotDb = it == s.volumes.end() ? 0.f : it->second;
    }
    current = s.name;
}

AudioMixerGroup* AudioMixer::ExposedGroup(const std::string& parameter) const {
    // Groups that expose nothing store an empty parameter name, so an empty query would otherwise
    // match the first of them.
    if (parameter.empty()) return nullptr;
    for (auto& g : groups)
        if (g->exposedParameter == parameter) return g.get();
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
    auto* g = ExposedGroup(parameter);
    if (!g) return false;
    // Stored apart from the snapshot's value, which snapshot changes go on updating underneath.
    g->overrideDb = std::max(db, MIN_DB);
    g->hasOverride = true;
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
    auto* g = ExposedGroup(parameter);
    if (!g) return false;
    // The volume in force, which is the snapshot's when no override is set.
    db = g->VolumeDb();
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
    auto* g = ExposedGroup(parameter);
    if (!g) return false;
    // The group goes straight to the value of the latest snapshot, even if that was applied while
    // the override was active.
    g->hasOverride = false;
    return true;
}

}  // namespace engine

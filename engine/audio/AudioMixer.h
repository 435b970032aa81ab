#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AudioMixer;

// A bus sources play through. Its volume (decibels) comes from the mixer's snapshot unless
// an exposed parameter overrides it; the gain heard is the product down from "Master".
class AudioMixerGroup {
public:
    const std::string& Name() const { return name; }
    std::shared_ptr<AudioMixerGroup> Parent() const { return parent.lock(); }
    float VolumeDb() const { return hasOverride ? overrideDb : snapshotDb; }
    // Linear gain of this group and its parents (0 at or below -80 dB).
    float Gain() const;

private:
    friend class AudioMixer;
    std::string name;
    std::weak_ptr<AudioMixerGroup> parent;
    std::string exposedParameter;
    float snapshotDb = 0;
    float overrideDb = 0;
    bool hasOverride = false;
};

// A named set of group volumes; switching to it is immediate.
class AudioMixerSnapshot {
public:
    const std::string& Name() const { return name; }
    const std::map<std::string, float>& Volumes() const { return volumes; }
    // Switches at once (`seconds` is accepted for callers that pass a fade time).
    void TransitionTo(float seconds = 0);

private:
    friend class AudioMixer;
    std::string name;
    std::map<std::string, float> volumes;  // group -> dB; groups not named are at 0 dB
    std::weak_ptr<AudioMixer> mixer;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float MIN_DB = -80.f;
    // Loudest a snapshot may set a group.
    static constexpr float MAX_DB = 20.f;
    static float DbToLinear(float db);
    static float LinearToDb(float linear);

    // {"groups": [{"name", "parent", "exposed"}], "snapshots": {name: {group: dB}},
    //  "initialSnapshot": name}. Null and `error` set when invalid.
    // A mistyped optional member (parent, exposed, a volume, initialSnapshot) takes its default
    // with a log line naming `sourceName`.
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& j, std::string* error = nullptr,
                                                const std::string& sourceName = "audio mixer");
    // Master with Music, Effects and Voice under it; snapshot "Default".
    static std::shared_ptr<AudioMixer> CreateDefault();
    // The asset at `assetPath`, or the default mixer (with a warning) when it is missing or invalid.
    static std::shared_ptr<AudioMixer> LoadOrDefault(const std::string& assetPath);

    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
    std::shared_ptr<AudioMixerGroup> Master() const { return groups.empty() ? nullptr : groups.front(); }
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return groups; }
    AudioMixerSnapshot* FindSnapshot(const std::string& name);
    std::vector<std::string> SnapshotNames() const;
    // False when there is no snapshot of that name (nothing changes).
    bool TransitionToSnapshot(const std::string& name);
    const std::string& CurrentSnapshot() const { return current; }

    // Exposed parameters: a group volume in dB by parameter name; overrides the snapshot
    // until cleared. False when no group exposes `parameter`.
    bool SetFloat(const std::string& parameter, float db);
    bool GetFloat(const std::string& parameter, float& db) const;
    bool ClearFloat(const std::string& parameter);

private:
    friend class AudioMixerSnapshot;
    void Apply(const AudioMixerSnapshot& s);
    AudioMixerGroup* ExposedGroup(const std::string& parameter) const;

    std::vector<std::shared_ptr<AudioMixerGroup>> groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots;
    std::string current;
};

}  // namespace engine

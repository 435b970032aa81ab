#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skin.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachmentName;  // setup pose; empty shows nothing
    Color color{};
};

// Shared, read-only description of a rig: bones, slots in draw order, skins, animations.
// Loaded from JSON (see docs/ARCHITECTURE.md, "Media"). Skeletons copy its skins, so
// nothing a skeleton does changes the data.
class SkeletonData {
public:
    // Loads (and caches) a rig by asset path; null and an error line when missing or invalid.
    static std::shared_ptr<const SkeletonData> Load(const std::string& assetPath);
    // Parses a rig; null and `error` set when it is not a valid rig.
    static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& j, std::string* error = nullptr);
    static void ClearCache();

    const std::string& Name() const { return name; }
    const std::vector<BoneData>& Bones() const { return bones; }
    const std::vector<SlotData>& Slots() const { return slots; }
    const std::vector<Skin>& Skins() const { return skins; }
    int FindBone(const std::string& boneName) const;
    int FindSlot(const std::string& slotName) const;
    const Skin* FindSkin(const std::string& skinName) const;
    // The skin named "default": attachments every skin falls back to (may be null).
    const Skin* DefaultSkin() const { return FindSkin("default"); }
    const std::string& InitialSkinName() const { return initialSkin; }
    std::shared_ptr<const Animation> FindAnimation(const std::string& animationName) const;
    std::vector<std::string> AnimationNames() const;

private:
    std::string name;
    std::string initialSkin;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::map<std::string, std::shared_ptr<const Animation>> animations;
};

}  // namespace engine

#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Affine2D.h"
#include "engine/skeleton/DrawItem.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct Bone {
    int index = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
    Affine2D world;                                            // after UpdateWorldTransform
};

struct Slot {
    int index = 0;
    std::string attachmentName;  // empty: shows nothing
    Color color{};
};

// One posed instance of a rig. It owns copies of every skin of its data, so changing an
// attachment of this skeleton's skins never dresses another skeleton of the same data.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data; }

    // This skeleton's own copy of a data skin (null when the data has none of that name).
    Skin* FindSkin(const std::string& name);
    const Skin* FindSkin(const std::string& name) const;
    // Wears the named skin of this skeleton; false (and nothing changes) when there is none.
    bool SetSkin(const std::string& name);
    // Wears any skin, for example one made with `Skin::AddSkin`; null wears none.
    void SetSkin(std::shared_ptr<Skin> skin);
    Skin* GetSkin() const { return skin.get(); }
    std::shared_ptr<Skin> GetSkinShared() const { return skin; }

    // What the slot shows for `name`: the worn skin's attachment, else the default skin's.
    const Attachment* GetAttachment(int slotIndex, const std::string& name) const;
    // Sets the attachment name a slot shows; empty hides it. False when the slot is unknown
    // or no skin holds that name for it.
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }
    void UpdateWorldTransform();

    std::vector<Bone>& Bones() { return bones; }
    std::vector<Slot>& Slots() { return slots; }
    const std::vector<Slot>& Slots() const { return slots; }
    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);

    // Posed shapes in draw order, placed by `root` (the owner's world transform).
    DrawList BuildDrawList(const Affine2D& root = {}) const;

private:
    std::shared_ptr<const SkeletonData> data;
    std::map<std::string, std::shared_ptr<Skin>> ownSkins;
    std::shared_ptr<Skin> skin;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
};

}  // namespace engine

/*
 * Holds one posable instance of shared skeleton data: bones and slots carry the current pose, and
 * the data supplies the setup values and the hierarchy. A pose is first written into the local
 * bone values and slots, then UpdateWorldTransform combines the bones down the hierarchy, and
 * BuildDrawList resolves each slot's attachment into drawable items. BuildDrawList reads the
 * stored world transforms, so skipping the update draws the previous bone pose.
 */
#include "engine/skeleton/Skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> d) : data(std::move(d)) {
    // Each skeleton gets its own Skin objects, so replacing an attachment in one does not alter
    // the shared data's skin. If two skins share a name, the later one is kept.
    for (auto& s : data->Skins()) ownSkins[s.Name()] = std::make_shared<Skin>(s);
    bones.resize(data->Bones().size());
    // The indices must be set before the setup pose is applied, because they select each bone's
    // and slot's data.
    for (size_t i = 0; i < bones.size(); ++i) bones[i].index = int(i);
    slots.resize(data->Slots().size());
    for (size_t i = 0; i < slots.size(); ++i) slots[i].index = int(i);
    SetToSetupPose();
    if (!data->InitialSkinName().empty()) SetSkin(data->InitialSkinName());
    UpdateWorldTransform();
}

Skin* Skeleton::FindSkin(const std::string& name) {
    auto it = ownSkins.find(name);
    return it == ownSkins.end() ? nullptr : it->second.get();
}

const Skin* Skeleton::FindSkin(const std::string& name) const {
    auto it = ownSkins.find(name);
    return it == ownSkins.end() ? nullptr : it->second.get();
}

bool Skeleton::SetSkin(const std::string& name) {
    auto it = ownSkins.find(name);
    // An unknown name leaves the current skin in place.
    if (it == ownSkins.end()) return false;
    SetSkin(it->second);
    return true;
}

// The skin need not be one of ownSkins, and null leaves only the default skin for lookups. Slots
// store attachment names, so the new skin takes effect at the next lookup without touching them.
void Skeleton::SetSkin(std::shared_ptr<Skin> s) { skin = std::move(s); }

const Attachment* Skeleton::GetAttachment(int slotIndex, const std::string& name) const {
    if (name.empty() || slotIndex < 0 || size_t(slotIndex) >= slots.size()) return nullptr;
    // The active skin wins, and "default" fills in whatever it lacks, so a skin may hold just the
    // attachments that differ.
    if (skin)
        if (auto* a = skin->GetAttachment(slotIndex, name)) return a;
    if (auto* def = FindSkin("default")) return def->GetAttachment(slotIndex, name);
    return nullptr;
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    // An empty name is accepted and hides the slot; a name that resolves in neither skin is
    // refused and the slot stays unchanged.
    if (!attachmentName.empty() && !GetAttachment(slot->index, attachmentName)) return false;
    slot->attachmentName = attachmentName;
    return true;
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones) {
        const BoneData& bd = data->Bones()[size_t(b.index)];
        b.x = bd.x;
        b.y = bd.y;
        b.rotation = bd.rotation;
        b.scaleX = bd.scaleX;
        b.scaleY = bd.scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& s : slots) {
        const SlotData& sd = data->Slots()[size_t(s.index)];
        s.attachmentName = sd.attachmentName;
        s.color = sd.color;
    }
}

void Skeleton::UpdateWorldTransform() {
    // Parents come before their children in the data (checked when loading).
    for (auto& b : bones) {
        const int parent = data->Bones()[size_t(b.index)].parent;
        // A parent at (10, 0) turned 90 degrees puts a child with local position (5, 0) at world
        // (10, 5). A child visited before its parent would use the parent's old transform.
        Affine2D local = Affine2D::FromTrs({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        b.world = parent >= 0 ? bones[size_t(parent)].world * local : local;
    }
}

Bone* Skeleton::FindBone(const std::string& name) {
    int i = data->FindBone(name);
    return i < 0 ? nullptr : &bones[size_t(i)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    int i = data->FindSlot(name);
    return i < 0 ? nullptr : &slots[size_t(i)];
}

DrawList Skeleton::BuildDrawList(const Affine2D& root) const {
    DrawList out;
    for (auto& slot : slots) {
        const Attachment* a = GetAttachment(slot.index, slot.attachmentName);
        // A slot with an empty or unresolved name, or with no opacity left, adds no items.
        if (!a || slot.color.a <= 0) continue;
        const SlotData& sd = data->Slots()[size_t(slot.index)];
        const Affine2D boneWorld = root * bones[size_t(sd.bone)].world;
        for (auto& shape : a->shapes) {
            DrawItem item;
            item.kind = shape.kind;
            // Read right to left: shape to bone, bone to skeleton, then root. The shape's size
            // stays in width and height, so its scale here is 1.
            item.transform = boneWorld * Affine2D::FromTrs({shape.x, shape.y}, shape.rotation, {1, 1});
            item.width = shape.width;
            item.height = shape.height;
            item.color = {slot.color.r * shape.color.r, slot.color.g * shape.color.g, slot.color.b * shape.color.b,
                          slot.color.a * shape.color.a};
            item.imagePath = shape.imagePath;
            item.image = shape.image;
            item.points = shape.points;
            item.slot = sd.name;
            item.attachment = slot.attachmentName;
            out.push_back(std::move(item));
        }
    }
    return out;
}

}  // namespace engine

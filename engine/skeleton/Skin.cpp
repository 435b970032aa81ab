/*
 * Stores attachments in a map ordered by slot index and then name, which setting, lookup, removal
 * and merging all share.
 */
#include "engine/skeleton/Skin.h"

namespace engine {

void Skin::SetAttachment(int slotIndex, const std::string& attachmentName, Attachment attachment) {
    attachments[{slotIndex, attachmentName}] = std::move(attachment);
}

// The pointer refers into the map: it survives other insertions but not removal of its entry, nor
// Clear.
const Attachment* Skin::GetAttachment(int slotIndex, const std::string& attachmentName) const {
    auto it = attachments.find({slotIndex, attachmentName});
    return it == attachments.end() ? nullptr : &it->second;
}

bool Skin::RemoveAttachment(int slotIndex, const std::string& attachmentName) {
    return attachments.erase({slotIndex, attachmentName}) > 0;
}

void Skin::AddSkin(const Skin& other) {
    if (&other == this) return;
    for (auto& [key, a] : other.attachments) attachments[key] = a;
}

std::vector<Skin::Entry> Skin::Attachments() const {
    std::vector<Entry> out;
    out.reserve(attachments.size());
    // Entries borrow their attachments, so use the list before changing the skin.
    for (auto& [key, a] : attachments) out.push_back({key.first, key.second, &a});
    return out;
}

}  // namespace engine

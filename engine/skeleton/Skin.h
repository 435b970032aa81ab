#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/Attachment.h"

namespace engine {

// Maps (slot index, attachment name) to an attachment. Slots name the attachment they want;
// the skin decides what that name looks like, so swapping skins re-dresses the skeleton.
class Skin {
public:
    explicit Skin(std::string skinName) : name(std::move(skinName)) {}

    const std::string& Name() const { return name; }
    void SetAttachment(int slotIndex, const std::string& attachmentName, Attachment attachment);
    const Attachment* GetAttachment(int slotIndex, const std::string& attachmentName) const;
    bool RemoveAttachment(int slotIndex, const std::string& attachmentName);
    // Adds every attachment of `other`; where both hold a key, `other`'s replaces this one's.
    void AddSkin(const Skin& other);
    void Clear() { attachments.clear(); }
    size_t Count() const { return attachments.size(); }

    struct Entry {
        int slotIndex;
        std::string name;
        const Attachment* attachment;
    };
    // In slot order, then by name.
    std::vector<Entry> Attachments() const;

private:
    std::string name;
    std::map<std::pair<int, std::string>, Attachment> attachments;
};

}  // namespace engine

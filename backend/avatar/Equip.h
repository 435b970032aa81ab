#pragma once
#include <string>

#include "backend/StoreTypes.h"
#include "engine/core/Math.h"

// Where one equipment key's picture goes, per gender: the slot, and the attachment of a body
// skin that the picture replaces. `frame` is the picture's place in the slot's bone space
// (the template region); without one the picture covers the template attachment's bounds.
struct Equip {
    std::string SkeletonDataAsset;
    StoreTypes Type = StoreTypes::Shirts;
    std::string Material;
    std::string SlotMale, SlotFemale;
    std::string TemplateSkinMale, TemplateSkinFemale;
    std::string TemplateAttachmentMale, TemplateAttachmentFemale;
    bool hasFrame = false;
    engine::Rect frame;
};

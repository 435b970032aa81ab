/*
 * Chooses which of a catalog item's tagged pictures dresses an equipment key, and keeps the
 * picture source that avatars share. Pick gets the key's three tags from TagsOf, tries the
 * preferred tag and then falls back to the one for the gender. Shared and SetShared read and write
 * the same engine slot.
 */
#include "backend/avatar/AvatarPictures.h"

#include "foundation/framework/EngineScoped.h"

namespace {
const AvatarPictures::Tags FRONT{"ItemDefault", "ItemMale", "ItemFemale"};
const AvatarPictures::Tags BACK{"ItemDefaultBack", "ItemMaleBack", "ItemFemaleBack"};
const AvatarPictures::Tags LEFT{"ItemDefaultLeft", "ItemMaleLeft", "ItemFemaleLeft"};
const AvatarPictures::Tags RIGHT{"ItemDefaultRight", "ItemMaleRight", "ItemFemaleRight"};

std::shared_ptr<IAvatarImages>& Slot() { return Keldrun::EngineSlot<AvatarImages, std::shared_ptr<IAvatarImages>>::Slot(); }
}  // namespace

const AvatarPictures::Tags* AvatarPictures::TagsOf(StoreTypes key) {
    switch (key) {
        case StoreTypes::Shirts:
        case StoreTypes::Hairs:
        case StoreTypes::Necklaces:
        case StoreTypes::Hats:
        case StoreTypes::Glasses:
        case StoreTypes::Skin: return &FRONT;
        case StoreTypes::HairsBack:
        case StoreTypes::HatsBack: return &BACK;
        case StoreTypes::ShirtsL: return &LEFT;
        case StoreTypes::ShirtsR: return &RIGHT;
        // Null is how a key is marked as having no pictures: HasRule turns it into false and Pick
        // into a blank Choice.
        default: return nullptr;
    }
}

AvatarPictures::Choice AvatarPictures::Pick(const Norv::Backend::CatalogItemRecord& item, StoreTypes key, GenreTypes genre) {
    const Tags* tags = TagsOf(key);
    if (!tags) return {};
    for (const auto& image : item.Images)
        if (image.Tag == tags->preferred) {
            if (image.HasUrl) return {image.Tag, image.Url};
            break;
        }
    // With FRONT tags, Avatar_Masculino falls back to "ItemMale"; every other value, `none`
    // included, takes "ItemFemale".
    const char* fallback = genre == GenreTypes::Avatar_Masculino ? tags->male : tags->female;
    for (const auto& image : item.Images)
        if (image.Tag == fallback) return {image.Tag, image.HasUrl ? image.Url : std::string()};
    return {};
}

std::shared_ptr<IAvatarImages> AvatarImages::Shared() { return Slot(); }
void AvatarImages::SetShared(std::shared_ptr<IAvatarImages> images) { Slot() = std::move(images); }

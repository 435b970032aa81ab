#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/BackendRecords.h"
#include "backend/PlayerAvatar.h"
#include "backend/StoreTypes.h"
#include "backend/avatar/AvatarPictures.h"
#include "backend/avatar/GenreTypes.h"
#include "backend/avatar/TemplatesEquip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonAnimation.h"

// Dresses one avatar skeleton with catalog items: each recorded item's picture for the avatar's
// gender goes, over its key's template attachment, into this skeleton's own body skin.
class AvatarEquip : public engine::Component {
public:
    using Item = Norv::Backend::CatalogItemRecord;

    engine::Ref<TemplatesEquip> templatesEquip;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    // Null: AvatarImages::Shared().
    std::shared_ptr<IAvatarImages> images;

    // Records `item` under its key (a shirt also under both sleeves, hair and hats also under
    // their back keys); `Genre` takes the gender from the last character of `aux` and wears
    // that body. Unless silent, redraws.
    void Equip(StoreTypes type, const std::optional<Item>& item, const std::string& aux = {}, bool isSilent = false);
    // Asks again for every recorded item's picture; each arrives later and is put in place
    // only while its key still holds that item with that gender.
    void UpdateEquip();
    PlayerAvatar GetEquips() const;

    GenreTypes Genre() const { return _genre; }
    const std::map<StoreTypes, std::optional<Item>>& Equippables() const { return _equippables; }

    // What the last redraw asked for, per key (tools and tests).
    struct Asked {
        std::string itemId;
        std::string tag;
        std::string url;
    };
    const std::map<StoreTypes, Asked>& LastAsked() const { return lastAsked; }
    // Pictures asked for and not yet arrived.
    int PendingPictures() const { return pending; }
    // Pictures put in place so far.
    int AppliedPictures() const { return applied; }

private:
    void Record(StoreTypes key, const std::optional<Item>& item);
    void Apply(StoreTypes key, const std::string& itemId, GenreTypes genre, const std::shared_ptr<const engine::RuntimeImage>& picture,
               const std::string& error);
    engine::Skeleton* SkeletonOf() const;

    std::map<StoreTypes, std::optional<Item>> _equippables;
    GenreTypes _genre = GenreTypes::Avatar_Masculino;
    std::map<StoreTypes, Asked> lastAsked;
    int pending = 0;
    int applied = 0;
};

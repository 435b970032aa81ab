/*
 * Keeps a map of the item worn under each key and turns it into pictures on the skeleton. Equip
 * writes the map, UpdateEquip walks it and requests one picture per usable key, and Apply puts
 * each picture in place when it arrives. Since answers come back later, Apply checks them against
 * the map and the current gender before touching the skin. GetEquips reads the same map back into
 * a player record.
 */
#include "backend/avatar/AvatarEquip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/Skin.h"

namespace {
std::string KeyName(StoreTypes key) { return std::to_string(int(key)); }
}  // namespace

engine::Skeleton* AvatarEquip::SkeletonOf() const {
    auto* sa = skeletonAnimation.Get();
    return sa && sa->Valid() ? sa->GetSkeleton() : nullptr;
}

void AvatarEquip::Record(StoreTypes key, const std::optional<Item>& item) { _equippables[key] = item; }

// A silent call only records, so a caller can set several items and then redraw once with
// UpdateEquip.
void AvatarEquip::Equip(StoreTypes type, const std::optional<Item>& item, const std::string& aux, bool isSilent) {
    switch (type) {
        // Each key has its own template and picture, so one shirt is stored three times and
        // requested separately for the body and each sleeve.
        case StoreTypes::Shirts:
            Record(StoreTypes::ShirtsL, item);
            Record(StoreTypes::ShirtsR, item);
            Record(StoreTypes::Shirts, item);
            break;
        case StoreTypes::Hairs:
            Record(StoreTypes::HairsBack, item);
            Record(StoreTypes::Hairs, item);
            break;
        case StoreTypes::Hats:
            Record(StoreTypes::HatsBack, item);
            Record(StoreTypes::Hats, item);
            break;
        case StoreTypes::Genre: {
            // An empty or unknown silhouette leaves the body and the recorded entry alone, yet the
            // redraw below still runs unless the call is silent.
            if (aux.empty()) break;
            auto genre = GenreFromSilhouette(aux);
            if (!genre) {
                // Outside data: only "0" and "1" name a body; the avatar keeps its own.
                engine::Log::Warning("[Avatar] silhouette '" + ShortForLog(aux) + "' names no gender; the avatar keeps its body");
                break;
            }
            if (auto* sk = SkeletonOf()) sk->SetSkin(GenreName(*genre));
            _genre = *genre;
            Record(StoreTypes::Genre, item);
            break;
        }
        default: Record(type, item); break;
    }
    if (!isSilent) UpdateEquip();
}

// Without templates or a valid skeleton nothing is requested, but the records stay and a later
// call can draw them.
void AvatarEquip::UpdateEquip() {
    auto* tpl = templatesEquip.Get();
    auto* sk = SkeletonOf();
    if (!tpl || !sk) return;
    auto source = images ? images : AvatarImages::Shared();
    for (const auto& [key, item] : _equippables) {
        const ::Equip* e = tpl->Find(key);
        // A key recorded without an item is skipped, so its slot is not cleared and goes on
        // showing what it had.
        if (!e || !item) continue;
        const bool female = _genre != GenreTypes::Avatar_Masculino;
        const std::string& slot = female ? e->SlotFemale : e->SlotMale;
        if (slot.empty() || sk->Data().FindSlot(slot) < 0) continue;
        const auto choice = AvatarPictures::Pick(*item, key, _genre);
        // Noted before the address is tested, so LastAsked also shows items for which no picture
        // address was found.
        lastAsked[key] = {item->Id, choice.tag, choice.url};
        if (choice.url.empty()) continue;
        if (!source) {
            engine::Log::Warning("[Avatar] no picture source; key " + KeyName(key) + " keeps its look");
            continue;
        }
        // Counted before the request, so the count stays right even if the answer comes before
        // Fetch returns. The callback carries the item id and gender of this moment for Apply to
        // compare.
        ++pending;
        engine::Ref<AvatarEquip> self(this);
        source->Fetch(choice.url, [self, key = key, id = item->Id, genre = _genre](std::shared_ptr<const engine::RuntimeImage> picture,
                                                                              const std::string& error) {
            if (auto* me = self.Get()) me->Apply(key, id, genre, picture, error);
        });
    }
}

void AvatarEquip::Apply(StoreTypes key, const std::string& itemId, GenreTypes genre,
                        const std::shared_ptr<const engine::RuntimeImage>& picture, const std::string& error) {
    // Comes before every early return, because dropped and failed pictures have arrived too. If
    // item B replaces A while A is loading, pending goes from 2 to 1 when A is dropped and to 0
    // when B is applied.
    if (pending > 0) --pending;
    // A late picture of an item or body the key no longer wears is dropped.
    auto it = _equippables.find(key);
    if (it == _equippables.end() || !it->second || it->second->Id != itemId || genre != _genre) return;
    if (!picture) {
        engine::Log::Warning("[Avatar] picture of key " + KeyName(key) + " (item " + ShortForLog(itemId) + ") failed: " + error +
                             "; the slot keeps its look");
        return;
    }
    auto* tpl = templatesEquip.Get();
    auto* sk = SkeletonOf();
    const ::Equip* e = tpl ? tpl->Find(key) : nullptr;
    if (!e || !sk) return;
    const bool female = _genre != GenreTypes::Avatar_Masculino;
    const std::string& slot = female ? e->SlotFemale : e->SlotMale;
    const std::string& skinName = female ? e->TemplateSkinFemale : e->TemplateSkinMale;
    const std::string& attachmentName = female ? e->TemplateAttachmentFemale : e->TemplateAttachmentMale;
    const int slotIndex = sk->Data().FindSlot(slot);
    // The template is read from the rig's data and the result written to the avatar's own skin, so
    // each dressing starts from the unchanged template and not from the previous picture.
    const engine::Skin* templateSkin = sk->Data().FindSkin(skinName);
    const engine::Attachment* templateAttachment = templateSkin ? templateSkin->GetAttachment(slotIndex, attachmentName) : nullptr;
    // The avatar's own copy of the skin: dressing one avatar never dresses another of the same rig.
    engine::Skin* own = sk->FindSkin(skinName);
    if (slotIndex < 0 || !own || !templateAttachment) {
        engine::Log::Warning("[Avatar] template of key " + KeyName(key) + " has no attachment '" + attachmentName + "' in skin '" +
                             skinName + "'");
        return;
    }
    engine::Attachment made;
    if (e->hasFrame) {
        made.name = templateAttachment->name;
        engine::Shape s;
        s.kind = engine::ShapeKind::Image;
        // The frame gives a corner and a size while the shape is placed by its centre: x 10 with
        // width 40 gives 30.
        s.x = e->frame.x + e->frame.w / 2;
        s.y = e->frame.y + e->frame.h / 2;
        s.width = e->frame.w;
        s.height = e->frame.h;
        s.color = engine::Color::White();
        s.image = picture;
        made.shapes.push_back(std::move(s));
    } else {
        made = templateAttachment->WithImage(picture);
    }
    // The replaced attachment (and its picture) goes with this call.
    own->SetAttachment(slotIndex, attachmentName, std::move(made));
    // Has to follow the swap; a reset made earlier would still work with the old attachment.
    sk->SetSlotsToSetupPose();
    ++applied;
}

// Keys never recorded keep the defaults of PlayerAvatar, while a key recorded without an item
// gives an empty id. Sleeve and back keys are passed over because they repeat the main item. The
// silhouette comes from the gender, as Genre may be recorded with no item.
PlayerAvatar AvatarEquip::GetEquips() const {
    PlayerAvatar a;
    for (const auto& [key, item] : _equippables) {
        const std::string id = item ? item->Id : std::string();
        switch (key) {
            case StoreTypes::Shirts: a.shirt = id; break;
            case StoreTypes::Hairs: a.hair = id; break;
            case StoreTypes::Necklaces: a.necklace = id; break;
            case StoreTypes::Hats: a.hat = id; break;
            case StoreTypes::Glasses: a.glasses = id; break;
            case StoreTypes::Skin: a.skinColor = id; break;
            case StoreTypes::Genre: a.silhouette = std::to_string(int(_genre)); break;
            default: break;
        }
    }
    return a;
}

/*
 * Turns a PlayerAvatar record into calls on AvatarEquip. Equip sets the name and body at once and
 * asks the catalog for its items; the answer reaches Dress, which looks up each id and records the
 * items before a single redraw. A request counter ties each answer to the record it was asked for.
 */
#include "backend/avatar/AvatarInit.h"

#include "backend/GameController.h"
#include "backend/PlayerBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
// Ties a catalog category to the record member that holds its id, so Dress can treat all parts in
// one loop. The name is used only in log messages.
struct Field {
    StoreTypes category;
    std::string PlayerAvatar::*id;
    const char* defaultId;
    const char* name;
};
// Genre has no row because Equip applies the silhouette itself, without the catalog.
const Field FIELDS[] = {
    {StoreTypes::Glasses, &PlayerAvatar::glasses, PlayerAvatar::DEFAULT_GLASSES, "glasses"},
    {StoreTypes::Hairs, &PlayerAvatar::hair, PlayerAvatar::DEFAULT_HAIR, "hair"},
    {StoreTypes::Hats, &PlayerAvatar::hat, PlayerAvatar::DEFAULT_HAT, "hat"},
    {StoreTypes::Necklaces, &PlayerAvatar::necklace, PlayerAvatar::DEFAULT_NECKLACE, "necklace"},
    {StoreTypes::Shirts, &PlayerAvatar::shirt, PlayerAvatar::DEFAULT_SHIRT, "shirt"},
    {StoreTypes::Skin, &PlayerAvatar::skinColor, PlayerAvatar::DEFAULT_SKIN_COLOR, "skinColor"},
};

// The result points into the given map, so it must be used while that map is alive.
const AvatarEquip::Item* FindItem(const std::map<StoreTypes, std::vector<AvatarEquip::Item>>& items, StoreTypes category,
                                  const std::string& id) {
    auto it = items.find(category);
    if (it == items.end()) return nullptr;
    for (const auto& item : it->second)
        if (item.Id == id) return &item;
    return nullptr;
}
}  // namespace

// An owner that dresses the avatar itself must clear isActive before this runs, as AvatarManager
// does.
void AvatarInit::Awake() {
    if (isActive) Init("");
}

void AvatarInit::Init(const std::string& playerName) { Equip(PlayerBehaviour::GetPlayerEquips(), playerName); }

void AvatarInit::Equip(const PlayerAvatar& avatar, const std::string& avatarName) {
    auto* equip = avatarEquip.Get();
    // Set before the check below, so the name is kept even when there is nothing to dress.
    SetNickname(avatarName);
    if (!equip) return;
    // Not silent: items already worn are requested again for the new body while the catalog loads.
    equip->Equip(StoreTypes::Genre, std::nullopt, avatar.silhouette);
    lastAsked = avatar;
    answered = false;
    // Only the latest record asked for dresses this avatar, whatever order the answers take.
    const uint64_t mine = ++request;
    auto games = catalog ? catalog : Norv::Backend::GameController::Instance();
    engine::Ref<AvatarInit> self(this);
    games->LoadAllItems(
        [self, mine, avatar](const Norv::Backend::GameController::ItemsByType& items) {
            auto* me = self.Get();
            if (!me || me->request != mine) return;
            me->Dress(avatar, items);
        },
        [self](const Norv::Backend::BackendError& e) {
            // The body already set stays, and CatalogAnswered remains false.
            if (self.Get()) engine::Log::Warning("[Avatar] no catalog (" + e.ErrorMessage + "); the avatar keeps its look");
        });
}

void AvatarInit::Dress(const PlayerAvatar& avatar, const std::map<StoreTypes, std::vector<AvatarEquip::Item>>& items) {
    auto* equip = avatarEquip.Get();
    if (!equip) return;
    answered = true;
    ++dressings;
    for (const auto& f : FIELDS) {
        const std::string& id = avatar.*(f.id);
        const AvatarEquip::Item* item = FindItem(items, f.category, id);
        if (!item) {
            // An id the catalog lacks wears its category's default, so no earlier wearer's item stays.
            engine::Log::Warning(std::string("[Avatar] ") + f.name + " '" + ShortForLog(id) +
                                 "' is not in the catalog; wearing the default item");
            item = FindItem(items, f.category, f.defaultId);
            if (!item) {
                engine::Log::Warning(std::string("[Avatar] the catalog has no default ") + f.name + "; that part keeps its look");
                continue;
            }
        }
        // Silent, so the six parts share the one redraw after the loop instead of starting one
        // each.
        equip->Equip(f.category, *item, {}, true);
    }
    equip->UpdateEquip();
}

void AvatarInit::UpdateEquip() {
    if (auto* equip = avatarEquip.Get()) equip->UpdateEquip();
}

void AvatarInit::SetNickname(const std::string& avatarName) {
    nickname = avatarName;
    if (auto* t = textName.Get()) t->SetPlainText(avatarName);
}

void AvatarInit::SetNicknameStatus(bool status) {
    // Kept apart from the label, so NicknameShown answers even when there is no label.
    nicknameShown = status;
    if (auto* t = textName.Get()) t->gameObject()->SetActive(status);
}

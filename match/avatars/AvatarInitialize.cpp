/*
 * Translates a player's avatar ids into part names for the equip system, and builds the widget
 * that shows them. CreateWidget links the parts: AvatarInitialize holds the equip system, which
 * holds the skeleton animation. Start dresses the widget from the current player if isActive is
 * set; other avatars come in through DeserializeAvatar, whose overloads both end in Equip.
 */
#include "match/avatars/AvatarInitialize.h"

#include "backend/PlayerBehaviour.h"
#include "backend/avatar/TemplatesEquip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/RectTransform.h"


namespace {
std::string Without(std::string text, const std::string& part) {
    // The search restarts at the front after each cut, so a match formed by the joined ends goes
    // too: "aabb" without "ab" ends up empty. An empty part would match forever, hence the check.
    for (size_t at = text.find(part); !part.empty() && at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
    return text;
}
}  // namespace

void AvatarInitialize::Start() {
    if (isActive) DeserializeAvatar(PlayerBehaviour::GetPlayerEquips());
}

// True means the requests were made, not that a part was found for each.
bool AvatarInitialize::Equip(const PlayerAvatar& avatar) {
    auto* e = equipSystem.Get();
    if (!e) return false;
    const std::string silhouette = Without(avatar.silhouette, "default_silhouette_");
    // The gender is checked first, so a record that cannot dress leaves the widget as it was.
    if (!GenreFromSilhouette(silhouette)) {
        engine::Log::Warning("[Avatar] silhouette '" + ShortForLog(avatar.silhouette) + "' names no gender");
        return false;
    }
    // "default_skin_2" becomes "pele_2"; an id without the prefix just gets "pele_" in front.
    e->Equip(EquipTypes::ColorSkin, "pele_" + Without(avatar.skinColor, "default_skin_"));
    e->Equip(EquipTypes::Genre, silhouette);
    e->Equip(EquipTypes::TShirt, avatar.shirt);
    // One shirt id fills three slots: "x" asks for "x", "x_D" and "x_E". Hair and hat add a back
    // part with "_T".
    e->Equip(EquipTypes::TShirtD, avatar.shirt + "_D");
    e->Equip(EquipTypes::TShirtE, avatar.shirt + "_E");
    e->Equip(EquipTypes::Hair, avatar.hair);
    e->Equip(EquipTypes::BackHair, avatar.hair + "_T");
    e->Equip(EquipTypes::Glasses, avatar.glasses);
    e->Equip(EquipTypes::Hat, avatar.hat);
    e->Equip(EquipTypes::BackHat, avatar.hat + "_T");
    e->Equip(EquipTypes::Necklace, avatar.necklace);
    return true;
}

void AvatarInitialize::DeserializeAvatar(const PlayerAvatar& avatar) {
    if (!Equip(avatar)) engine::Log::Warning("Erro ao carregar o avatar");
}

void AvatarInitialize::DeserializeAvatar(const std::vector<std::string>& equips) {
    // The list is positional: hair, skin color, silhouette, shirt. A short list leaves the
    // remaining fields at their defaults, and entries past the fourth are ignored.
    PlayerAvatar a;
    if (equips.size() > 0) a.hair = equips[0];
    if (equips.size() > 1) a.skinColor = equips[1];
    if (equips.size() > 2) a.silhouette = equips[2];
    if (equips.size() > 3) a.shirt = equips[3];
    DeserializeAvatar(a);
}

AvatarInitialize* AvatarInitialize::CreateWidget(engine::GameObject* parent, const std::string& name, engine::Vec2 size, bool isBot) {
    auto* go = engine::CreateUiObject(name, parent);
    engine::RectTransform::Of(go)->sizeDelta = size;
    // Built inactive, so every part wakes with its fields set.
    const bool wasActive = go->ActiveSelf();
    go->SetActive(false);
    auto* sa = go->AddComponent<engine::SkeletonAnimation>();
    sa->skeletonDataAsset = TemplatesEquip::RIG;
    sa->animationName = "Idle";
    sa->loop = true;
    sa->unscaledTime = true;
    sa->Initialize();
    auto* graphic = go->AddComponent<engine::SkeletonGraphic>();
    graphic->raycastTarget = false;
    auto* system = go->AddComponent<Avatar_EquipSystem>();
    system->skeletonGraphic = engine::Ref<engine::SkeletonAnimation>(sa);
    system->isBot = isBot;
    auto* init = go->AddComponent<AvatarInitialize>();
    init->equipSystem = engine::Ref<Avatar_EquipSystem>(system);
    // Puts back the earlier state instead of forcing the object on. This must stay after the last
    // field is set.
    go->SetActive(wasActive);
    return init;
}

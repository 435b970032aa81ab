/*
 * Sets a widget avatar's name label and records its equipment. Equip treats gender apart from
 * other types: gender switches the body skin, while other types become hooks built from the
 * template collection. Both paths end in UpdateSkin, which puts the skeleton's slots back to their
 * setup pose.
 */
#include "match/avatars/Avatar_EquipSystem.h"

#include "backend/Controller.h"
#include "engine/core/Log.h"
#include "match/bots/BotControllerBase.h"

void Avatar_EquipSystem::OnEnable() {
    auto* label = txtName.Get();
    if (!label) return;
    if (isBot) {
        label->SetPlainText(BotControllerBase::GetBotName());
        return;
    }
    auto* controller = Norv::Game::VornaOuQuelta::Controllers::Controller::Instance();
    if (controller && controller->currentPlayer) label->SetPlainText(controller->currentPlayer->Name());
}

bool Avatar_EquipSystem::Equip(EquipTypes equipType, const std::string& equipName) {
    if (equipType == EquipTypes::Genre) {
        auto genre = GenreFromSilhouette(equipName);
        if (!genre) {
            engine::Log::Warning("[Avatar] silhouette '" + ShortForLog(equipName) + "' names no gender; the widget keeps its body");
            return false;
        }
        auto* sa = skeletonGraphic.Get();
        if (sa && sa->Valid()) sa->GetSkeleton()->SetSkin(GenreName(*genre));
        // Recorded even when no valid skeleton is attached, so Genre() reports the last accepted
        // gender either way.
        _tempGenre = *genre;
        UpdateSkin();
        return true;
    }
    auto hook = equipTemplatesCollection ? equipTemplatesCollection->GetEquipHook(equipType, equipName) : std::nullopt;
    if (!hook) return true;  // no template of that type: nothing to record or redraw
    bool matched = false;
    // An existing hook of this type gets only new attachment names, which keeps one hook per type:
    // equipping two shirts in turn leaves one TShirt hook naming the second.
    for (auto& h : _equipHooks) {
        if (h.type != equipType) continue;
        h.newAttachmentMale = hook->newAttachmentMale;
        h.newAttachmentFemale = hook->newAttachmentFemale;
        matched = true;
    }
    if (!matched) _equipHooks.push_back(*hook);
    for (const std::string* name : {&hook->newAttachmentMale, &hook->newAttachmentFemale}) _atlasRegions.emplace(*name, *name);
    UpdateSkin();
    return true;
}

void Avatar_EquipSystem::UpdateSkin() {
    auto* sa = skeletonGraphic.Get();
    if (sa && sa->Valid()) sa->GetSkeleton()->SetSlotsToSetupPose();
}

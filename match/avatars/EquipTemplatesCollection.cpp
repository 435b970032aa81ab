/*
 * Builds the fixed template list of the widget rig and answers lookups over it. A template is
 * found by type, then either turned into a hook with per-gender attachment names or used to step
 * through that type's item names.
 */
#include "match/avatars/EquipTemplatesCollection.h"

namespace {
// Gives both genders the same slot and attachment. The item lists stay empty, so GetEquip on a
// template made here returns an empty string.
EquipTemplate Make(EquipTypes type, const char* slot, const char* attachment) {
    EquipTemplate t;
    t.equipType = type;
    t.slotAttachmentMale = t.slotAttachmentFemale = slot;
    t.templateAttachmentMale = t.templateAttachmentFemale = attachment;
    t.templateAttachmentMaleD = t.templateAttachmentFemaleD = attachment;
    t.templateAttachmentMaleE = t.templateAttachmentFemaleE = attachment;
    return t;
}
}  // namespace

const EquipTemplatesCollection& EquipTemplatesCollection::Shipped() {
    // Initialised once, on the first call, and alive until exit, so callers may keep the returned
    // address, as Avatar_EquipSystem does by default.
    static const EquipTemplatesCollection shipped = [] {
        EquipTemplatesCollection c;
        c.equips = {
            Make(EquipTypes::ColorSkin, "Pele", "pele"),         Make(EquipTypes::Hair, "CabeloFrente", "cabelo_frente"),
            Make(EquipTypes::BackHair, "CabeloTras", "cabelo_tras"), Make(EquipTypes::TShirt, "Camisa", "camisa"),
            Make(EquipTypes::TShirtD, "CamisaD", "manga"),       Make(EquipTypes::TShirtE, "CamisaE", "manga"),
            Make(EquipTypes::Glasses, "Oculos", "oculos"),       Make(EquipTypes::Necklace, "Colar", "colar"),
            Make(EquipTypes::Hat, "ChapeuFrente", "chapeu_frente"), Make(EquipTypes::BackHat, "ChapeuTras", "chapeu_tras"),
        };
        return c;
    }();
    return shipped;
}

const EquipTemplate* EquipTemplatesCollection::GetEquipTemplate(EquipTypes type) const {
    for (const auto& t : equips)
        if (t.equipType == type) return &t;
    return nullptr;
}

std::optional<EquipHook> EquipTemplatesCollection::GetEquipHook(EquipTypes type, const std::string& equipName) const {
    const EquipTemplate* t = GetEquipTemplate(type);
    if (!t) return std::nullopt;
    EquipHook hook;
    hook.type = type;
    hook.slotMale = t->slotAttachmentMale;
    hook.slotFemale = t->slotAttachmentFemale;
    hook.templateAttachmentMale = t->templateAttachmentMale;
    hook.templateAttachmentFemale = t->templateAttachmentFemale;
    // These four types share one attachment between the genders; the others carry a gender prefix.
    // Hat "12" gives "12" twice, while TShirt "12" gives "0_12" for male and "1_12" for female.
    const bool plain = type == EquipTypes::Glasses || type == EquipTypes::Necklace || type == EquipTypes::Hat || type == EquipTypes::BackHat;
    hook.newAttachmentMale = plain ? equipName : "0_" + equipName;
    hook.newAttachmentFemale = plain ? equipName : "1_" + equipName;
    return hook;
}

int EquipTemplatesCollection::GetEquipIndex(EquipTypes type, const std::string& name) const {
    const EquipTemplate* t = GetEquipTemplate(type);
    if (!t) return 0;
    for (size_t i = 0; i < t->usedEquips.size(); ++i)
        if (t->usedEquips[i] == name) return int(i);
    // An unknown name yields the list size, one past the last index, so the result must be wrapped
    // or checked before it is used as an index.
    return int(t->usedEquips.size());
}

std::string EquipTemplatesCollection::GetEquip(const std::string& name, int direction, EquipTypes type) const {
    const EquipTemplate* t = GetEquipTemplate(type);
    if (!t || t->usedEquips.empty()) return {};  // nothing to pick from (Mod by 0 would index past the end)
    const int count = int(t->usedEquips.size());
    // Wraps in both directions. With three items, stepping +1 from index 2 gives 3 mod 3 = 0, and
    // -1 from index 0 gives 2. An unknown name counts as index 3, so direction 0 returns the first
    // item.
    return t->usedEquips[size_t(Mod(GetEquipIndex(type, name) + direction, count))];
}

std::string EquipTemplatesCollection::GetEquip(const std::string& name, EquipTypes type) const { return GetEquip(name, 0, type); }

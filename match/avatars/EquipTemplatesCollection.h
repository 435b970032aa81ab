#pragma once
#include <optional>
#include <string>
#include <vector>

// Equipment types of the widget avatars' older dressing.
enum class EquipTypes : int {
    Genre = 0,
    ColorSkin = 1,
    Hair = 2,
    TShirt = 3,
    Glasses = 4,
    Necklace = 5,
    Hat = 6,
    BackHair = 20,
    TShirtD = 21,  // right sleeve
    TShirtE = 22,  // left sleeve
    BackHat = 23,
};

// One type's slots and template attachments per gender, and its item names.
struct EquipTemplate {
    EquipTypes equipType = EquipTypes::Genre;
    std::string slotAttachmentMale, templateAttachmentMale, templateAttachmentMaleD, templateAttachmentMaleE;
    std::string slotAttachmentFemale, templateAttachmentFemale, templateAttachmentFemaleD, templateAttachmentFemaleE;
    std::vector<std::string> defaultEquips;
    std::vector<std::string> usedEquips;
};

// One recorded equipment of a widget avatar, with its attachment names for both genders.
struct EquipHook {
    EquipTypes type = EquipTypes::Genre;
    std::string slotMale, slotFemale;
    std::string templateSkinMale = "Avatar_Masculino";
    std::string templateSkinFemale = "Avatar_Feminino";
    std::string templateAttachmentMale, templateAttachmentFemale;
    std::string newAttachmentMale, newAttachmentFemale;
};

class EquipTemplatesCollection {
public:
    std::vector<EquipTemplate> equips;

    // The templates of the shipped avatar rig.
    static const EquipTemplatesCollection& Shipped();

    const EquipTemplate* GetEquipTemplate(EquipTypes type) const;
    // Nothing without a template of that type.
    std::optional<EquipHook> GetEquipHook(EquipTypes type, const std::string& equipName) const;

    // Lookups over a type's `usedEquips`.
    int GetEquipIndex(EquipTypes type, const std::string& name) const;
    std::string GetEquip(const std::string& name, int direction, EquipTypes type) const;
    std::string GetEquip(const std::string& name, EquipTypes type) const;
    std::string GetTShirt(const std::string& name, int direction) const { return GetEquip(name, direction, EquipTypes::TShirt); }
    std::string GetHair(const std::string& name, int direction) const { return GetEquip(name, direction, EquipTypes::Hair); }
    std::string GetHat(const std::string& name, int direction) const { return GetEquip(name, direction, EquipTypes::Hat); }
    std::string GetGlasses(const std::string& name, int direction) const { return GetEquip(name, direction, EquipTypes::Glasses); }
    std::string GetNecklace(const std::string& name, int direction) const { return GetEquip(name, direction, EquipTypes::Necklace); }
    int GetTShirtIndex(const std::string& name) const { return GetEquipIndex(EquipTypes::TShirt, name); }
    int GetHairIndex(const std::string& name) const { return GetEquipIndex(EquipTypes::Hair, name); }
    int GetHatIndex(const std::string& name) const { return GetEquipIndex(EquipTypes::Hat, name); }
    int GetGlassesIndex(const std::string& name) const { return GetEquipIndex(EquipTypes::Glasses, name); }
    int GetNecklaceIndex(const std::string& name) const { return GetEquipIndex(EquipTypes::Necklace, name); }

    // ((x mod m) + m) mod m; m = 0 gives x.
    static int Mod(int x, int m) { return m == 0 ? x : ((x % m) + m) % m; }
};

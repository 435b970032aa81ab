/*
 * Reads the templates that tell where each equipment key's picture goes on the avatar rig. Shipped
 * loads the JSON file once and passes it to FromJson, which checks each entry's name and shape
 * before reading its members. A bad entry is logged and skipped without stopping the others, while
 * a missing "templates" object gives an empty list. Find then searches a component's own Templates
 * list by type.
 */
#include "backend/avatar/TemplatesEquip.h"

#include "backend/avatar/AvatarPictures.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {
// Names must match exactly, case included. Addons, Genre and All are listed although they have no
// pictures, so that FromJson can report them as configuration errors and not as unknown names.
const std::pair<const char*, StoreTypes> KEYS[] = {
    {"Shirts", StoreTypes::Shirts},   {"Hairs", StoreTypes::Hairs},         {"Necklaces", StoreTypes::Necklaces},
    {"Hats", StoreTypes::Hats},       {"Glasses", StoreTypes::Glasses},     {"HairsBack", StoreTypes::HairsBack},
    {"HatsBack", StoreTypes::HatsBack}, {"ShirtsL", StoreTypes::ShirtsL},   {"ShirtsR", StoreTypes::ShirtsR},
    {"Addons", StoreTypes::Addons},   {"Genre", StoreTypes::Genre},         {"Skin", StoreTypes::Skin},
    {"All", StoreTypes::All},
};
}  // namespace

const Equip* TemplatesEquip::Find(StoreTypes type) const {
    for (const auto& e : Templates)
        if (e.Type == type) return &e;
    return nullptr;
}

std::vector<Equip> TemplatesEquip::FromJson(const nlohmann::json& j, const std::string& sourceName) {
    std::vector<Equip> out;
    const engine::JsonSource file{sourceName};
    const auto* templates = engine::JsonFind(j, "templates");
    if (!templates || !templates->is_object()) {
        file.Problem("templates", templates ? "is not an object" : "is missing", "no item is dressed with pictures");
        return out;
    }
    // One rig serves the whole document: the value is read once and copied into each Equip.
    const std::string rig = engine::JsonRead<std::string>(j, "rig", RIG, file);
    for (const auto& [name, entry] : templates->items()) {
        const engine::JsonSource source{sourceName + " template " + name};
        const StoreTypes* type = nullptr;
        // `value` is a reference into the static KEYS table, so the pointer kept in `type` stays
        // valid after the loop.
        for (const auto& [keyName, value] : KEYS)
            if (name == keyName) type = &value;
        if (!type) {
            // The name is still arbitrary text here, so it is shortened for the log; past this
            // check it equals one of the KEYS names and is printed whole.
            engine::Log::Error("[Avatar] " + sourceName + ": template '" + ShortForLog(name) + "' names no equipment key; left out");
            continue;
        }
        if (!AvatarPictures::HasRule(*type)) {
            engine::Log::Error("[Avatar] " + sourceName + ": template '" + name +
                               "' is for a key without pictures (configuration error); left out");
            continue;
        }
        if (!entry.is_object()) {
            engine::Log::Error("[Avatar] " + sourceName + ": template '" + name + "' is not an object; left out");
            continue;
        }
        Equip e;
        e.SkeletonDataAsset = rig;
        e.Type = *type;
        e.Material = engine::JsonRead<std::string>(entry, "material", "", source);
        e.SlotMale = engine::JsonRead<std::string>(entry, "slotMale", "", source);
        // The male slot is passed as the default for the female one, so it has to be read first;
        // an entry with only "slotMale" uses that slot for both genders. The attachment names
        // below work the same way, while the two skins have separate defaults.
        e.SlotFemale = engine::JsonRead<std::string>(entry, "slotFemale", e.SlotMale, source);
        e.TemplateSkinMale = engine::JsonRead<std::string>(entry, "skinMale", "Avatar_Masculino", source);
        e.TemplateSkinFemale = engine::JsonRead<std::string>(entry, "skinFemale", "Avatar_Feminino", source);
        e.TemplateAttachmentMale = engine::JsonRead<std::string>(entry, "attachmentMale", "", source);
        e.TemplateAttachmentFemale = engine::JsonRead<std::string>(entry, "attachmentFemale", e.TemplateAttachmentMale, source);
        if (const auto* f = engine::JsonFind(entry, "frame"); f && f->is_object()) {
            const float w = engine::JsonReadInRange<float>(*f, "width", 0, 0, 10000, source);
            const float h = engine::JsonReadInRange<float>(*f, "height", 0, 0, 10000, source);
            const float x = engine::JsonReadInRange<float>(*f, "x", 0, -10000, 10000, source);
            const float y = engine::JsonReadInRange<float>(*f, "y", 0, -10000, 10000, source);
            // Both sizes default to 0, so a frame lacking either one leaves hasFrame false, and
            // the picture covers the template attachment's bounds.
            if (w > 0 && h > 0) {
                e.hasFrame = true;
                // The JSON gives the centre and the Rect takes a corner: x 10, y 20, width 100,
                // height 40 becomes {-40, 0, 100, 40}.
                e.frame = {x - w / 2, y - h / 2, w, h};
            }
        }
        out.push_back(std::move(e));
    }
    return out;
}

const std::vector<Equip>& TemplatesEquip::Shipped() {
    // The static is filled on the first call, and a failed load is kept too: the list then stays
    // empty for the run and the error is logged once.
    static const std::vector<Equip> shipped = [] {
        auto json = engine::Resources::LoadJson(FILE);
        if (!json) {
            engine::Log::Error(std::string("[Avatar] ") + FILE + " missing or unreadable; avatars keep the rig's look");
            return std::vector<Equip>{};
        }
        return FromJson(*json, FILE);
    }();
    return shipped;
}

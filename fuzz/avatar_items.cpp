// The avatar dressing templates (rigs/AvatarItems.json): keys, slots, skins, attachments, frames.
#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "fuzz/FuzzSupport.h"
#include "backend/avatar/TemplatesEquip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string why;
    auto j = engine::ParseJsonLimited<nlohmann::json>(std::string(fuzz::AsText(data, size)), &why);
    if (!j) return 0;
    (void)TemplatesEquip::FromJson(*j, "fuzz");
    return 0;
}

// The avatar item table (rigs/AvatarItems.json): ids, categories and the pictures they name.
#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "fuzz/FuzzSupport.h"
#include "match/avatars/AvatarDressing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string why;
    auto j = engine::ParseJsonLimited<nlohmann::json>(std::string(fuzz::AsText(data, size)), &why);
    if (!j) return 0;
    (void)AvatarDressing::ItemsFromJson(*j, "fuzz");
    return 0;
}

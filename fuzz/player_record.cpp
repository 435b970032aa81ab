// The player record as stored in the user data and sent by the backend.
#include "backend/PlayerStruct.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (auto player = PlayerStruct::FromJson(std::string(fuzz::AsText(data, size)))) (void)player->ToJson();
    return 0;
}

// The remote settings (read from assets until the backend serves them).
#include "backend/Controller.h"
#include "fuzz/FuzzSupport.h"

using namespace Norv::Game::VornaOuQuelta::Controllers;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::WriteAsset("settings/remote_settings.json", fuzz::AsText(data, size));
    Controller::Settings->clear();
    if (Controller::LoadDefaultSettings())
        for (auto& [key, value] : Controller::Settings()) (void)Controller::GetIntSetting(key);
    return 0;
}

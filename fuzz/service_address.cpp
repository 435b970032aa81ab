// The question service's address: the settings file, then the address itself.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/http/Url.h"
#include "platform/questions/QuestionServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto text = fuzz::AsText(data, size);
    auto settings = nlohmann::json::parse(text, nullptr, false);
    // The same bytes play two roles: a settings document here, then the address itself below.
    if (!settings.is_discarded()) (void)platform::QuestionServiceSettings::Resolve(settings, nullptr);
    // c_str() needs this terminated copy. A zero byte in the input ends the address early there,
    // while Url::Parse gets the full text.
    const std::string address(text);
    (void)platform::QuestionServiceSettings::Resolve(std::nullopt, address.c_str());
    if (auto url = platform::Url::Parse(text)) (void)platform::JoinUrl(text, "/questions/random");
    return 0;
}

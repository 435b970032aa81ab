// The embedded question service's bank, loaded and served.
#include "fuzz/FuzzSupport.h"
#include "platform/http/Url.h"
#include "platform/questions/LocalQuestionService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::WriteAsset("questions/bank.json", fuzz::AsText(data, size));
    auto service = platform::LocalQuestionService::LoadFromAssets();
    // A bank that yields no service ends the run here. Otherwise one request goes straight to
    // Handle, with no HTTP client between, so the loaded bank also has to answer.
    if (!service) return 0;
    auto request = platform::HttpRequest::Get("local://questions/questions/random");
    if (auto url = platform::Url::Parse(request.url)) (void)service->Handle(request, *url);
    return 0;
}

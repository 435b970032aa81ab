// An answer of the question service as the game handles it: the status and the body from the
// input, through the HTTP client into the question service's checks.
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzSupport.h"
#include "match/questions/QuestionService.h"

using namespace Norv::VornaOuQuelta::Questions;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    const int status = size > 0 ? 100 + 2 * data[0] : 200;  // 100 to 610
    const std::string body(fuzz::AsText(data, size).substr(size > 0 ? 1 : 0));
    auto local = std::make_shared<platform::LocalTransport>();
    local->Register("fuzz", [&](const platform::HttpRequest&, const platform::Url&) {
        auto answer = platform::HttpResponse::Status(status, body);
        answer.headers.Set("Content-Type", "application/json");
        return answer;
    });
    auto client = std::make_shared<platform::HttpClient>(std::vector<std::shared_ptr<platform::IHttpTransport>>{local});
    QuestionService service(client, "local://fuzz", {1, 0, 1});
    service.SetDelayScheduler([](double, std::function<void()> then) { then(); });
    service.RequestQuestion([](const Question& q) { (void)ToJsonText(q); });
    fuzz::Frames(4);
    return 0;
}

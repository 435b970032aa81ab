#include "platform/questions/LocalQuestionService.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace platform {
namespace {
HttpResponse JsonAnswer(int status, const nlohmann::ordered_json& body) {
    HttpResponse r = HttpResponse::Status(status, body.dump());
    r.headers.Set("Content-Type", "application/json; charset=utf-8");
    return r;
}
}  // namespace

LocalQuestionService::LocalQuestionService(nlohmann::ordered_json bankJson, std::shared_ptr<engine::IRandom> rng)
    : bank(bankJson.is_array() ? std::move(bankJson) : nlohmann::ordered_json::array()), random(std::move(rng)) {}

std::shared_ptr<LocalQuestionService> LocalQuestionService::LoadFromAssets(const std::string& relative) {
    auto text = engine::Resources::LoadText(relative);
    if (!text) {
        engine::Log::Error("[Questions] Question bank not found: " + relative);
        return nullptr;
    }
    auto bank = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (bank.is_discarded() || !bank.is_array()) {
        engine::Log::Error("[Questions] Question bank is not a JSON array: " + relative);
        return nullptr;
    }
    return std::make_shared<LocalQuestionService>(std::move(bank));
}

HttpResponse LocalQuestionService::Handle(const HttpRequest& request, const Url& url) const {
    if (url.path != RANDOM_PATH) return JsonAnswer(404, {{"error", "Not found"}});
    if (request.method != HttpMethod::Get) return JsonAnswer(405, {{"error", "Method not allowed"}});
    if (bank.empty()) return JsonAnswer(503, {{"error", "No questions"}});
    const int count = int(bank.size());
    const int index = random ? random->Range(0, count) : engine::Random::Range(0, count);
    // A scripted random source out of range must not index past the bank.
    return JsonAnswer(200, bank[size_t(index >= 0 && index < count ? index : 0)]);
}

void LocalQuestionService::Install(const std::shared_ptr<LocalQuestionService>& service, LocalTransport& transport,
                                   const std::string& host) {
    transport.Register(host, [service](const HttpRequest& request, const Url& url) { return service->Handle(request, url); });
}

}  // namespace platform

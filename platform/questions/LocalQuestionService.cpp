/*
 * Serves random questions from a JSON bank over the local transport. LoadFromAssets reads and
 * parses the file, the constructor keeps the entries that pass its checks, and Install registers a
 * handler that passes requests to Handle. The bank does not change after construction, so Handle
 * only reads it. A bank with no entries left still makes a service, one that answers 503 to a
 * valid question request.
 */
#include "platform/questions/LocalQuestionService.h"

#include "engine/core/JsonText.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace platform {
namespace {
HttpResponse JsonAnswer(int status, const nlohmann::ordered_json& body) {
    // An entry built in memory may hold broken UTF-8; dump() would throw on it.
    HttpResponse r = HttpResponse::Status(status, engine::DumpJson(body));
    r.headers.Set("Content-Type", "application/json; charset=utf-8");
    return r;
}
}  // namespace

LocalQuestionService::LocalQuestionService(nlohmann::ordered_json bankJson, std::shared_ptr<engine::IRandom> rng,
                                           const EntryCheck& check, const std::string& sourceName)
    : bank(nlohmann::ordered_json::array()), random(std::move(rng)) {
    if (!bankJson.is_array()) return;
    const engine::JsonSource file{sourceName};
    for (size_t i = 0; i < bankJson.size(); ++i) {
        auto& entry = bankJson[i];
        std::string whyNot;
        // The flat check runs first, so check is only called with an object of plain members. A
        // refused entry is reported under its index in the source, not in the shorter bank.
        if (!IsFlatObject(entry, &whyNot) || (check && !check(entry, &whyNot))) {
            file.Entry(i).Problem(whyNot, "question left out");
            continue;
        }
        bank.push_back(std::move(entry));
    }
}

bool LocalQuestionService::IsFlatObject(const nlohmann::ordered_json& entry, std::string* whyNot) {
    if (!entry.is_object()) {
        if (whyNot) *whyNot = std::string("is ") + engine::JsonKind(entry) + ", not an object";
        return false;
    }
    // Only objects and arrays count as structured, so null and booleans pass as plain members.
    // {"a":1,"b":[2]} is refused because of b.
    for (auto& [name, value] : entry.items())
        if (value.is_structured()) {
            if (whyNot) *whyNot = "member '" + name + "' is " + engine::JsonKind(value) + ", not a text or a number";
            return false;
        }
    return true;
}

std::shared_ptr<LocalQuestionService> LocalQuestionService::LoadFromAssets(const std::string& relative,
                                                                           const EntryCheck& check) {
    auto text = engine::Resources::LoadText(relative);
    if (!text) {
        engine::Log::Error("[Questions] Question bank not found: " + relative);
        return nullptr;
    }
    std::string whyNot;
    auto bank = engine::ParseJsonLimited<nlohmann::ordered_json>(*text, &whyNot);
    if (!bank || !bank->is_array()) {
        // A parse failure adds its reason to the line; valid JSON that is not an array has none to
        // add.
        engine::Log::Error("[Questions] Question bank is not a JSON array: " + relative + (bank ? "" : " (" + whyNot + ")"));
        return nullptr;
    }
    return std::make_shared<LocalQuestionService>(std::move(*bank), nullptr, check, relative);
}

HttpResponse LocalQuestionService::Handle(const HttpRequest& request, const Url& url) const {
    // The path is tested before the method, so a POST to an unknown path gets 404, not 405. The
    // query is not part of url.path and does not affect the match.
    if (url.path != RANDOM_PATH) return JsonAnswer(404, {{"error", "Not found"}});
    if (request.method != HttpMethod::Get) return JsonAnswer(405, {{"error", "Method not allowed"}});
    if (bank.empty()) return JsonAnswer(503, {{"error", "No questions"}});
    // At least 1 here, so entry 0 exists as a fallback: with 5 entries, an index of -1 or 5 gives
    // entry 0.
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

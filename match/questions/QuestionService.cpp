/*
 * Fetches a random question over HTTP and tries again after a delay until a valid one arrives or
 * the attempts run out. RequestQuestion starts a chain: Attempt sends one GET, judges the answer
 * and, on failure, schedules itself again with the same Pending record. The service owns State;
 * the answer and delay callbacks hold it weakly, so a chain stops at its next step once the
 * service is gone. The two factories resolve the same configured address and differ in who sends
 * the GET: the given client or the NetworkController.
 */
#include "match/questions/QuestionService.h"

#include "backend/NetworkController.h"
#include "engine/core/Log.h"
#include "platform/questions/LocalQuestionService.h"
#include "platform/questions/QuestionServiceSettings.h"

namespace Norv::VornaOuQuelta::Questions {

// Kept on the heap behind a shared_ptr, so that a late answer or timer can find out through a
// weak_ptr whether the service still exists.
struct QuestionService::State {
    Getter get;
    std::string url;
    QuestionServiceOptions options;
    platform::DelayScheduler delay = platform::RealTimeDelay();
    std::function<void(const std::string&)> onGaveUp;
};

// One per RequestQuestion call and shared by its attempts, so requests under way at the same time
// count their attempts separately.
struct QuestionService::Pending {
    std::function<void(const Question&)> onQuestion;
    int attempts = 0;
};

// Delegates with an empty Getter so that the URL and options are set up in one place, then fills
// in the real one. The lambda shares ownership of the client, which therefore lives at least as
// long as State.
QuestionService::QuestionService(std::shared_ptr<platform::HttpClient> client, std::string baseUrl,
                                 QuestionServiceOptions options)
    : QuestionService(Getter{}, std::move(baseUrl), options) {
    if (!client) client = platform::HttpClient::Shared();
    state->get = [client](platform::HttpRequest request, std::function<void(const platform::HttpResponse&)> done) {
        client->Send(std::move(request), std::move(done));
    };
}

QuestionService::QuestionService(Getter get, std::string baseUrl, QuestionServiceOptions options)
    : state(std::make_shared<State>()) {
    state->get = std::move(get);
    state->url = platform::JoinUrl(baseUrl, RANDOM_PATH);
    // A negative count becomes 0, which still leaves the first attempt: -1 gives one attempt, 3
    // gives four.
    options.retries = std::max(0, options.retries);
    state->options = options;
}

QuestionService::~QuestionService() = default;

namespace {
// The configured base address; the embedded service goes on `client`'s local transport when
// it is the one chosen.
std::string ConfiguredBase(platform::HttpClient& client) {
    std::string base = platform::QuestionServiceSettings::Load();
    if (platform::QuestionServiceSettings::IsEmbedded(base)) {
        // Bank entries go through QuestionFromJson, the same rules that an HTTP body has to meet.
        // The transport is installed only when a bank was loaded; the base address is returned
        // either way.
        if (auto embedded = platform::LocalQuestionService::LoadFromAssets(
                platform::LocalQuestionService::BANK_PATH, [](const nlohmann::ordered_json& entry, std::string* whyNot) {
                    return QuestionFromJson(entry, whyNot).has_value();
                }))
            platform::LocalQuestionService::Install(embedded, client.Local());
    }
    return base;
}
}  // namespace

std::unique_ptr<QuestionService> QuestionService::CreateConfigured(std::shared_ptr<platform::HttpClient> client,
                                                                   QuestionServiceOptions options) {
    // Resolved before ConfiguredBase, which needs a real client to install on; the same client
    // must then send the requests, or they would miss the embedded service.
    if (!client) client = platform::HttpClient::Shared();
    std::string base = ConfiguredBase(*client);
    return std::make_unique<QuestionService>(std::move(client), std::move(base), options);
}

std::unique_ptr<QuestionService> QuestionService::CreateConfiguredOverBackend(std::shared_ptr<platform::HttpClient> client,
                                                                              QuestionServiceOptions options) {
    if (!client) client = platform::HttpClient::Shared();
    std::string base = ConfiguredBase(*client);
    // Looked up at each attempt: the facade is the running engine's.
    Getter get = [](platform::HttpRequest request, std::function<void(const platform::HttpResponse&)> done) {
        Norv::Backend::NetworkController::Instance().Get(std::move(request), std::move(done));
    };
    return std::make_unique<QuestionService>(std::move(get), std::move(base), options);
}

void QuestionService::SetOnGaveUp(std::function<void(const std::string&)> handler) { state->onGaveUp = std::move(handler); }
// An empty scheduler brings back the real-time delay, so Attempt can call it without a check.
void QuestionService::SetDelayScheduler(platform::DelayScheduler scheduler) {
    state->delay = scheduler ? std::move(scheduler) : platform::RealTimeDelay();
}
const std::string& QuestionService::RequestUrl() const { return state->url; }

void QuestionService::RequestQuestion(std::function<void(const Question&)> onQuestion) {
    auto pending = std::make_shared<Pending>();
    pending->onQuestion = std::move(onQuestion);
    Attempt(state, std::move(pending));
}

// Static and given a weak State, so neither a waiting retry nor an open request prolongs the
// service's life. The attempt is counted when it is sent, not when it fails.
void QuestionService::Attempt(std::weak_ptr<State> weak, std::shared_ptr<Pending> pending) {
    auto self = weak.lock();
    if (!self) return;
    ++pending->attempts;
    platform::HttpPolicy policy;
    policy.timeoutSeconds = self->options.timeoutSeconds;  // retries are ours: a bad body retries too
    auto request = platform::HttpRequest::Get(self->url, policy);
    request.maxBodyBytes = self->options.maxBodyBytes;
    // Runs where the body arrived (a worker for the network); only the record comes back.
    request.parse = [](std::string_view body, std::string& whyNot) -> std::any {
        if (auto question = ParseQuestion(body, &whyNot)) return *question;
        return {};
    };
    self->get(
        std::move(request),
        [weak, pending](const platform::HttpResponse& response) {
            // Locked again because the service may have gone while the request was out. The strong
            // reference then keeps State alive to the end of this callback, even if a handler
            // destroys the service.
            auto self = weak.lock();
            if (!self) return;
            std::string reason;
            // The order matters: a status means something only if an answer came, and the body is
            // looked at only after a success status.
            if (!response.Answered()) {
                reason = std::string(platform::ToString(response.error)) + ": " + response.errorText;
            } else if (!response.Succeeded()) {
                reason = "HTTP " + std::to_string(response.status);
            } else if (const auto* question = response.Parsed<Question>()) {
                if (pending->onQuestion) pending->onQuestion(*question);
                return;
            } else {
                reason = "body is not a valid question (" + response.parseError + ")";
            }
            // With 3 retries the total is 4: failures are logged as 1/4 to 4/4, the first three
            // schedule another attempt, and the fourth falls through to the gave-up handler.
            const int total = self->options.retries + 1;
            engine::Log::Warning("[Questions] Question request failed (attempt " + std::to_string(pending->attempts) +
                                 "/" + std::to_string(total) + "): " + reason);
            if (pending->attempts < total) {
                self->delay(self->options.retryDelaySeconds, [weak, pending] { Attempt(weak, pending); });
                return;
            }
            engine::Log::Error("[Questions] Gave up on a question after " + std::to_string(total) + " attempts: " + reason);
            if (self->onGaveUp) {
                auto handler = self->onGaveUp;  // it may replace itself
                handler(reason);
            }
        });
}

}  // namespace Norv::VornaOuQuelta::Questions

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "match/questions/Question.h"
#include "platform/http/HttpClient.h"

namespace Norv::VornaOuQuelta::Questions {

struct QuestionServiceOptions {
    int retries = 3;                 // attempts after the first
    double retryDelaySeconds = 2;    // real time between attempts
    double timeoutSeconds = 10;      // per attempt
    size_t maxBodyBytes = platform::HTTP_DEFAULT_MAX_BODY_BYTES;  // a longer answer is a failed attempt
};

// Fetches random questions from the question service: GET <base>/questions/random. An
// attempt fails on no answer, a non-2xx status, a body over the limit or one that is not a
// valid question (read off the main thread); it is logged and retried. The callback sees only valid questions; when every attempt failed
// the gave-up handler runs instead. Main thread only. Destroying the service drops the
// requests still under way (no callback afterwards).
class QuestionService : public IQuestionSource {
public:
    static constexpr const char* RANDOM_PATH = "/questions/random";

    // How an attempt goes out: a GET whose answer comes back once, success or not.
    using Getter = std::function<void(platform::HttpRequest, std::function<void(const platform::HttpResponse&)>)>;

    QuestionService(std::shared_ptr<platform::HttpClient> client, std::string baseUrl, QuestionServiceOptions options = {});
    QuestionService(Getter get, std::string baseUrl, QuestionServiceOptions options = {});
    ~QuestionService() override;

    // The configured service (platform::QuestionServiceSettings); installs the embedded
    // service on the client's local transport when that is the one chosen.
    static std::unique_ptr<QuestionService> CreateConfigured(std::shared_ptr<platform::HttpClient> client,
                                                             QuestionServiceOptions options = {});
    // The game's: the configured service reached through the backend client's plain GET
    // (`NetworkController::Get`); the embedded service sits on `client`, the one that GET uses.
    static std::unique_ptr<QuestionService> CreateConfiguredOverBackend(std::shared_ptr<platform::HttpClient> client,
                                                                        QuestionServiceOptions options = {});

    void RequestQuestion(std::function<void(const Question&)> onQuestion) override;

    // Runs with the last failure's reason when a request ran out of attempts.
    void SetOnGaveUp(std::function<void(const std::string& reason)> handler);
    void SetDelayScheduler(platform::DelayScheduler scheduler);
    const std::string& RequestUrl() const;

private:
    struct State;
    struct Pending;
    static void Attempt(std::weak_ptr<State> state, std::shared_ptr<Pending> pending);
    std::shared_ptr<State> state;
};

}  // namespace Norv::VornaOuQuelta::Questions

#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "platform/http/LocalTransport.h"

namespace platform {

// The question service built into the game: answers GET "/questions/random" with one
// question of the bank, picked uniformly, so matches work offline. It serves the bank's
// entries as they are; the game's client checks what it receives.
class LocalQuestionService {
public:
    static constexpr const char* HOST = "questions";
    static constexpr const char* BASE_URL = "local://questions";
    static constexpr const char* RANDOM_PATH = "/questions/random";
    static constexpr const char* BANK_PATH = "questions/bank.json";

    // `bank` is a JSON array of question objects; `random` null means engine::Random.
    explicit LocalQuestionService(nlohmann::ordered_json bank, std::shared_ptr<engine::IRandom> random = nullptr);
    // The bank under assets/; null (and an error line) when it is missing or not an array.
    static std::shared_ptr<LocalQuestionService> LoadFromAssets(const std::string& relative = BANK_PATH);

    // 200 with one question, 404 for other paths, 405 for other methods, 503 for an empty bank.
    HttpResponse Handle(const HttpRequest& request, const Url& url) const;
    // Serves "local://<host>" on `transport`; the handler keeps the service alive.
    static void Install(const std::shared_ptr<LocalQuestionService>& service, LocalTransport& transport,
                        const std::string& host = HOST);

    size_t Count() const { return bank.size(); }

private:
    nlohmann::ordered_json bank;
    std::shared_ptr<engine::IRandom> random;
};

}  // namespace platform

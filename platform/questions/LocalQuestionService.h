#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "platform/http/LocalTransport.h"

namespace platform {

// The question service built into the game: answers GET "/questions/random" with one
// question of the bank, picked uniformly, so matches work offline. It serves the bank's
// entries as they are once they passed the load check; the game's client still checks what
// it receives.
class LocalQuestionService {
public:
    static constexpr const char* HOST = "questions";
    static constexpr const char* BASE_URL = "local://questions";
    static constexpr const char* RANDOM_PATH = "/questions/random";
    static constexpr const char* BANK_PATH = "questions/bank.json";

    // Judges one bank entry; false (with a reason) leaves it out.
    using EntryCheck = std::function<bool(const nlohmann::ordered_json& entry, std::string* whyNot)>;

    // `bank` is a JSON array of question objects; `random` null means engine::Random. Every
    // entry is checked here, once: one that is not an object of plain members (texts,
    // numbers), or that `check` refuses, is left out with a log line naming `sourceName`.
    explicit LocalQuestionService(nlohmann::ordered_json bank, std::shared_ptr<engine::IRandom> random = nullptr,
                                  const EntryCheck& check = nullptr, const std::string& sourceName = BANK_PATH);
    // The bank under assets/; null (and an error line) when it is missing, not an array or
    // nested too deep.
    static std::shared_ptr<LocalQuestionService> LoadFromAssets(const std::string& relative = BANK_PATH,
                                                                const EntryCheck& check = nullptr);
    static bool IsFlatObject(const nlohmann::ordered_json& entry, std::string* whyNot);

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

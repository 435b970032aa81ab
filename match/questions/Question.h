#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Norv::VornaOuQuelta::Questions {

// One quiz question; on the wire a JSON object with exactly these member names.
struct Question {
    std::string Title;
    std::string Answer1;
    std::string Answer2;
    std::string Answer3;
    int32_t CorrectAnswerID = 0;  // 1..3
};

// JSON with exactly the member names above. from_json throws nlohmann's exceptions on a
// missing or mistyped member (like every record of the JSON facade); it does not judge the values.
void to_json(nlohmann::json& j, const Question& q);
void from_json(const nlohmann::json& j, Question& q);

// The record as JSON text, members in declaration order.
std::string ToJsonText(const Question& q);
// A question the rules can show: a non-blank title and three non-blank answers, and
// `CorrectAnswerID` in 1..3. `whyNot` gets a short reason.
bool IsValidQuestion(const Question& q, std::string* whyNot = nullptr);
// Reads a body as a valid question without throwing: not JSON, not an object, a missing or
// mistyped member, or an invalid question all give nullopt and a reason.
// The text may nest at most engine::JSON_MAX_DEPTH deep.
std::optional<Question> ParseQuestion(std::string_view text, std::string* whyNot = nullptr);
// The same check on a parsed value (plain or ordered JSON).
template <class Json>
std::optional<Question> QuestionFromJson(const Json& j, std::string* whyNot = nullptr);

// Where the single-player rules get their questions. The app wires the HTTP-backed service;
// tests use a fake.
class IQuestionSource {
public:
    virtual ~IQuestionSource() = default;
    // Asks for one random question; `onQuestion` runs on the main thread when it arrives.
    // Failures are retried and logged by the source; the callback only sees valid questions.
    virtual void RequestQuestion(std::function<void(const Question&)> onQuestion) = 0;
};

}  // namespace Norv::VornaOuQuelta::Questions

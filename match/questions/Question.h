#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Norv::VornaOuQuelta::Questions {

// One quiz question; on the wire a JSON object with exactly these member names.
struct Question {
    std::string Title;
    std::string Answer1;
    std::string Answer2;
    std::string Answer3;
    int32_t CorrectAnswerID;  // 1..3
};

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

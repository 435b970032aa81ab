/*
 * Converts quiz questions to and from JSON and decides whether one is usable. Text goes through
 * ParseQuestion to QuestionFromJson, which checks the shape of each field and then leaves the
 * content to IsValidQuestion. The first problem found ends the check and is described in whyNot,
 * which may be null and stays untouched on success.
 */
#include "match/questions/Question.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/JsonRead.h"

namespace Norv::VornaOuQuelta::Questions {
namespace {
bool Blank(const std::string& s) {
    // An empty string counts as blank too. The unsigned char matters because std::isspace is
    // undefined for negative values, which bytes of accented UTF-8 letters can be.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
template <class Json>
Json ToJson(const Question& q) {
    // The Json type decides the key order: ordered_json, used by ToJsonText, keeps the order
    // written here, while plain json sorts the keys by name.
    return Json{{"Title", q.Title},
                {"Answer1", q.Answer1},
                {"Answer2", q.Answer2},
                {"Answer3", q.Answer3},
                {"CorrectAnswerID", q.CorrectAnswerID}};
}
bool Fail(std::string* whyNot, std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return false;
}
std::optional<Question> Reject(std::string* whyNot, std::string reason) {
    Fail(whyNot, std::move(reason));
    return std::nullopt;
}
}  // namespace

void to_json(nlohmann::json& j, const Question& q) { j = ToJson<nlohmann::json>(q); }

void from_json(const nlohmann::json& j, Question& q) {
    // at() throws on a missing key and get_to on a wrong type, unlike QuestionFromJson, which
    // reports through whyNot. The content is not validated here.
    j.at("Title").get_to(q.Title);
    j.at("Answer1").get_to(q.Answer1);
    j.at("Answer2").get_to(q.Answer2);
    j.at("Answer3").get_to(q.Answer3);
    j.at("CorrectAnswerID").get_to(q.CorrectAnswerID);
}

std::string ToJsonText(const Question& q) { return ToJson<nlohmann::ordered_json>(q).dump(); }

bool IsValidQuestion(const Question& q, std::string* whyNot) {
    if (Blank(q.Title)) return Fail(whyNot, "empty Title");
    if (Blank(q.Answer1)) return Fail(whyNot, "empty Answer1");
    if (Blank(q.Answer2)) return Fail(whyNot, "empty Answer2");
    if (Blank(q.Answer3)) return Fail(whyNot, "empty Answer3");
    if (q.CorrectAnswerID < 1 || q.CorrectAnswerID > 3)
        return Fail(whyNot, "CorrectAnswerID " + std::to_string(q.CorrectAnswerID) + " outside 1-3");
    return true;
}

std::optional<Question> ParseQuestion(std::string_view text, std::string* whyNot) {
    std::string parseError;
    auto parsed = engine::ParseJsonLimited(text, &parseError);
    if (!parsed) return Reject(whyNot, parseError);
    return QuestionFromJson(*parsed, whyNot);
}

template <class Json>
std::optional<Question> QuestionFromJson(const Json& j, std::string* whyNot) {
    if (!j.is_object()) return Reject(whyNot, "not a JSON object");

    Question q;
    for (auto [name, field] : {std::pair{"Title", &q.Title}, std::pair{"Answer1", &q.Answer1},
                               std::pair{"Answer2", &q.Answer2}, std::pair{"Answer3", &q.Answer3}}) {
        auto it = j.find(name);
        if (it == j.end()) return Reject(whyNot, std::string("missing ") + name);
        if (!it->is_string()) return Reject(whyNot, std::string(name) + " is not a text");
        *field = it->template get<std::string>();
    }
    auto id = j.find("CorrectAnswerID");
    if (id == j.end()) return Reject(whyNot, "missing CorrectAnswerID");
    // A value written as 2.0 is a floating-point number in JSON terms and is refused.
    if (!id->is_number_integer()) return Reject(whyNot, "CorrectAnswerID is not an integer");
    // Checked as 64 bits first so a huge number cannot wrap into 1..3.
    const auto wide = engine::JsonAs<int64_t>(*id).value_or(std::numeric_limits<int64_t>::max());
    if (wide < 1 || wide > 3) return Reject(whyNot, "CorrectAnswerID " + std::to_string(wide) + " outside 1-3");
    q.CorrectAnswerID = int32_t(wide);

    if (!IsValidQuestion(q, whyNot)) return std::nullopt;
    return q;
}

// The template's body lives in this source file, so other files can link only against the two JSON
// types instantiated here.
template std::optional<Question> QuestionFromJson(const nlohmann::json&, std::string*);
template std::optional<Question> QuestionFromJson(const nlohmann::ordered_json&, std::string*);
}  // namespace Norv::VornaOuQuelta::Questions

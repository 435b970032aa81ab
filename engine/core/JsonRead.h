#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Nesting allowed in any JSON text read from a file or an answer: deeper texts are refused
// before they are parsed, so nothing later can recurse that deep.
constexpr int JSON_MAX_DEPTH = 64;

// True when no array or object in `text` is nested deeper than `maxDepth` (brackets inside
// strings do not count). Linear, no recursion.
bool JsonDepthWithin(std::string_view text, int maxDepth = JSON_MAX_DEPTH);

// Parses outside text without throwing: empty (and `whyNot` set) when it is nested too deep
// or is not JSON (invalid UTF-8 included).
template <class Json = nlohmann::json>
std::optional<Json> ParseJsonLimited(std::string_view text, std::string* whyNot = nullptr,
                                     int maxDepth = JSON_MAX_DEPTH) {
    if (!JsonDepthWithin(text, maxDepth)) {
        if (whyNot) *whyNot = "nested deeper than " + std::to_string(maxDepth);
        return std::nullopt;
    }
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        if (whyNot) *whyNot = "not JSON";
        return std::nullopt;
    }
    return j;
}

// What kind of value this is, for log lines: "a number", "a text", "null", ...
template <class Json>
const char* JsonKind(const Json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::boolean: return "a true/false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

template <class T>
constexpr const char* JsonExpected() {
    if constexpr (std::is_same_v<T, bool>) return "a true/false";
    else if constexpr (std::is_same_v<T, std::string>) return "a text";
    else if constexpr (std::is_integral_v<T>) return "a whole number";
    else return "a number";
}

// The value as T without throwing; empty when it is of another type or does not fit in T.
// Numbers must be finite; a whole number may be written as 3.0 but not as 2.5.
template <class T, class Json>
std::optional<T> JsonAs(const Json& v) {
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) return v.template get<bool>();
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) return v.template get_ref<const std::string&>();
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        if (v.is_number_unsigned()) {
            const auto u = v.template get<uint64_t>();
            if (u > uint64_t(L::max())) return std::nullopt;
            return T(u);
        }
        if (v.is_number_integer()) {
            const auto i = v.template get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (i < 0 || uint64_t(i) > uint64_t(L::max())) return std::nullopt;
            } else {
                if (i < int64_t(L::min()) || i > int64_t(L::max())) return std::nullopt;
            }
            return T(i);
        }
        if (v.is_number_float()) {
            const double d = v.template get<double>();
            // Compared as doubles before any cast: the cast of an out-of-range value is undefined.
            // max + 1 is a power of two, so the bound itself is exact.
            if (!std::isfinite(d) || d != std::floor(d) || d < double(L::min()) || d >= double(L::max()) + 1.0)
                return std::nullopt;
            return T(d);
        }
        return std::nullopt;
    } else {
        static_assert(std::is_floating_point_v<T>);
        if (!v.is_number()) return std::nullopt;
        const double d = v.template get<double>();
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<T>::max())) return std::nullopt;
        return T(d);
    }
}

// Names what is being read in log lines: a file ("audio/sounds.json"), an answer
// ("question answer"), or a part of one ("audio/sounds.json entry 3").
struct JsonSource {
    std::string name;

    JsonSource Entry(size_t index) const { return {name + " entry " + std::to_string(index)}; }
    JsonSource Entry(std::string_view key) const { return {name + " '" + std::string(key) + "'"}; }
    // "<name>: member '<member>' <problem>; <outcome>", as a warning.
    void Problem(std::string_view member, std::string_view problem, std::string_view outcome) const;
    // "<name>: <problem>; <outcome>", as a warning.
    void Problem(std::string_view problem, std::string_view outcome) const;
};

inline constexpr std::string_view USING_DEFAULT = "using the default";
inline constexpr std::string_view ENTRY_LEFT_OUT = "entry left out";

// The member if `object` is an object that has it, else null. Never throws.
template <class Json>
const Json* JsonFind(const Json& object, std::string_view member) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(member);
    return it == object.end() ? nullptr : &*it;
}

namespace detail {
template <class T, class Json>
void ReportWrongType(const JsonSource& source, std::string_view member, const Json& v, std::string_view outcome) {
    if (v.is_number() && (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>))
        source.Problem(member, "is out of range or not " + std::string(JsonExpected<T>()), outcome);
    else
        source.Problem(member, std::string("is ") + JsonKind(v) + ", not " + JsonExpected<T>(), outcome);
}

template <class Json>
const Json& Container(const Json& object, std::string_view member, const JsonSource& source, bool list) {
    static const Json emptyList = Json::array(), emptyObject = Json::object();
    const Json* v = JsonFind(object, member);
    if (v && !v->is_null()) {
        if (list ? v->is_array() : v->is_object()) return *v;
        source.Problem(member, std::string("is ") + JsonKind(*v) + (list ? ", not a list" : ", not an object"),
                       USING_DEFAULT);
    }
    return list ? emptyList : emptyObject;
}
}  // namespace detail

// An optional member: missing gives `fallback` quietly; present but of the wrong type (null
// included) or not fitting T gives `fallback` with a log line.
template <class T, class Json>
T JsonRead(const Json& object, std::string_view member, T fallback, const JsonSource& source) {
    const Json* v = JsonFind(object, member);
    if (!v) return fallback;
    if (auto value = JsonAs<T>(*v)) return *value;
    detail::ReportWrongType<T>(source, member, *v, USING_DEFAULT);
    return fallback;
}

// A number member that must lie in [lo, hi]; outside, `fallback` with a log line.
template <class T, class Json>
T JsonReadInRange(const Json& object, std::string_view member, T fallback, T lo, T hi, const JsonSource& source) {
    const Json* v = JsonFind(object, member);
    if (!v) return fallback;
    auto value = JsonAs<T>(*v);
    if (!value) {
        detail::ReportWrongType<T>(source, member, *v, USING_DEFAULT);
        return fallback;
    }
    if (*value < lo || *value > hi) {
        source.Problem(member, "is outside " + std::to_string(lo) + ".." + std::to_string(hi), USING_DEFAULT);
        return fallback;
    }
    return *value;
}

// A required member: empty with a log line ("... is missing; <outcome>") when it is missing,
// of the wrong type or does not fit.
template <class T, class Json>
std::optional<T> JsonRequire(const Json& object, std::string_view member, const JsonSource& source,
                             std::string_view outcome = ENTRY_LEFT_OUT) {
    const Json* v = JsonFind(object, member);
    if (!v) {
        source.Problem(member, "is missing", outcome);
        return std::nullopt;
    }
    if (auto value = JsonAs<T>(*v)) return value;
    detail::ReportWrongType<T>(source, member, *v, outcome);
    return std::nullopt;
}

// An optional list member whose every element is a T; any other element gives `fallback`
// (the whole list) with a log line.
template <class T, class Json>
std::vector<T> JsonReadList(const Json& object, std::string_view member, std::vector<T> fallback,
                            const JsonSource& source) {
    const Json* v = JsonFind(object, member);
    if (!v) return fallback;
    if (!v->is_array()) {
        source.Problem(member, std::string("is ") + JsonKind(*v) + ", not a list", USING_DEFAULT);
        return fallback;
    }
    std::vector<T> out;
    out.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        auto item = JsonAs<T>((*v)[i]);
        if (!item) {
            source.Problem(member, "has " + std::string(JsonKind((*v)[i])) + " at " + std::to_string(i) + ", not " +
                                       JsonExpected<T>(),
                           USING_DEFAULT);
            return fallback;
        }
        out.push_back(std::move(*item));
    }
    return out;
}

// A member that must be a list (or an object) when present: missing or null gives an empty
// one quietly; another type logs and gives an empty one.
template <class Json>
const Json& JsonList(const Json& object, std::string_view member, const JsonSource& source) {
    return detail::Container(object, member, source, true);
}

template <class Json>
const Json& JsonObject(const Json& object, std::string_view member, const JsonSource& source) {
    return detail::Container(object, member, source, false);
}

}  // namespace engine

#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/JsonRead.h"

namespace Norv::IO {

// Exchangeable JSON reader/writer. Parse throws (a std::exception) on bad or too deeply nested text.
class IJsonUtility {
public:
    virtual ~IJsonUtility() = default;
    virtual nlohmann::json Parse(const std::string& data) = 0;
    virtual std::string Dump(const nlohmann::json& data) = 0;
};

class JsonUtility : public IJsonUtility {
public:
    // Text nested too deep is refused before parsing, like every other reader of outside text.
    nlohmann::json Parse(const std::string& data) override {
        if (!engine::JsonDepthWithin(data))
            throw std::runtime_error("JSON nested deeper than " + std::to_string(engine::JSON_MAX_DEPTH));
        return nlohmann::json::parse(data);
    }
    std::string Dump(const nlohmann::json& data) override { return data.dump(); }
};

// JSON facade: records convert through their to_json/from_json.
class JsonController {
public:
    static void SetInstace(std::shared_ptr<IJsonUtility> utility) { Slot() = std::move(utility); }
    static IJsonUtility& Utility() {
        if (!Slot()) Slot() = std::make_shared<JsonUtility>();
        return *Slot();
    }
    template <class T>
    static std::string Serialize(const T& data) {
        return Utility().Dump(nlohmann::json(data));
    }
    template <class T>
    static T Deserialize(const std::string& data) {
        return Utility().Parse(data).template get<T>();
    }

private:
    static std::shared_ptr<IJsonUtility>& Slot() {
        static std::shared_ptr<IJsonUtility> jsonUtility;
        return jsonUtility;
    }
};

}  // namespace Norv::IO

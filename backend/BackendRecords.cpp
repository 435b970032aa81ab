/*
 * Builds the game's records from the backend's JSON answers and puts names to its error codes. The
 * readers are lenient: a wrong or missing part leaves a default or is skipped, and the rest of the
 * answer is still used. Lists go through one helper that yields an empty array when there is
 * nothing to read, so the loops need no checks of their own.
 */
#include "backend/BackendRecords.h"

#include "engine/core/JsonRead.h"

namespace Norv::Backend {

using Json = nlohmann::json;
using engine::JsonRead;

namespace {
const engine::JsonSource SRC{"backend answer"};

// Returns a reference, either into o or to a static empty array, so o must outlive the loop that
// uses it.
const Json& ListOf(const Json& o, const char* member) {
    static const Json EMPTY = Json::array();
    if (!o.is_object()) return EMPTY;
    const Json* v = engine::JsonFind(o, member);
    return v && v->is_array() ? *v : EMPTY;
}
}  // namespace

// Gives nullopt for a non-object or an empty id; any other gap still yields an item.
std::optional<CatalogItemRecord> CatalogItemRecord::FromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    CatalogItemRecord item;
    item.Id = JsonRead<std::string>(j, "Id", "", SRC);
    if (item.Id.empty()) return std::nullopt;
    for (const Json& img : ListOf(j, "Images"))
        if (img.is_object()) {
            // Looks at the raw value because JsonRead gives "" in both cases: {"Url": ""} sets
            // HasUrl to true, {"Url": null} to false.
            const Json* url = engine::JsonFind(img, "Url");
            item.Images.push_back({JsonRead<std::string>(img, "Url", "", SRC), JsonRead<std::string>(img, "Tag", "", SRC),
                                   url && url->is_string()});
        }
    for (const Json& tag : ListOf(j, "Tags"))
        if (tag.is_string()) item.Tags.push_back(tag.get<std::string>());
    for (const Json& price : ListOf(j, "PriceOptions")) {
        PriceOption option;
        for (const Json& a : ListOf(price, "Amounts"))
            if (a.is_object()) option.Amounts.push_back({JsonRead<std::string>(a, "ItemId", "", SRC), JsonRead<int>(a, "Amount", 0, SRC)});
        // An option without amounts is still added, so indexes match the order in the answer.
        item.PriceOptions.push_back(std::move(option));
    }
    for (const Json& ref : ListOf(j, "ItemReferences"))
        if (ref.is_object()) item.ItemReferences.push_back(JsonRead<std::string>(ref, "Id", "", SRC));
    for (const Json& alt : ListOf(j, "AlternateIds"))
        if (alt.is_object())
            item.AlternateIds.push_back({JsonRead<std::string>(alt, "Type", "", SRC), JsonRead<std::string>(alt, "Value", "", SRC)});
    return item;
}

// The pointer leads into this record's own vectors: it is valid only while the record lives and
// its prices are unchanged. Null means the first option is missing or has no amounts; later
// options are not tried.
const CurrencyAmount* CatalogItemRecord::FirstPrice() const {
    if (PriceOptions.empty() || PriceOptions[0].Amounts.empty()) return nullptr;
    return &PriceOptions[0].Amounts[0];
}

InventoryResponse InventoryResponse::FromJson(const Json& data) {
    InventoryResponse r;
    for (const Json& e : ListOf(data, "Items")) {
        // Has to come before e.value below, which throws on anything but an object.
        if (!e.is_object()) continue;
        InventoryEntry entry{JsonRead<std::string>(e, "Id", "", SRC), std::nullopt};
        if (entry.Id.empty()) continue;
        // An entry without a readable amount keeps nullopt, which stays distinct from an amount of
        // 0.
        if (auto amount = engine::JsonAs<int>(e.value("Amount", Json()))) entry.Amount = *amount;
        r.Items.push_back(std::move(entry));
    }
    if (data.is_object()) {
        const Json* token = engine::JsonFind(data, "ContinuationToken");
        if (token && token->is_string()) r.ContinuationToken = token->get<std::string>();
    }
    return r;
}

CloudFunctionResult CloudFunctionResult::FromJson(const Json& data) {
    CloudFunctionResult r;
    // The contains check is needed because operator[] on a const object must not be given a
    // missing key. Without the member, FunctionResult stays null.
    if (data.is_object() && data.contains("FunctionResult")) r.FunctionResult = data["FunctionResult"];
    for (const Json& log : ListOf(data, "Logs")) {
        if (!log.is_object()) continue;
        r.Logs.push_back({JsonRead<std::string>(log, "Level", "", SRC), JsonRead<std::string>(log, "Message", "", SRC),
                          log.contains("Data") ? log["Data"] : Json()});
    }
    return r;
}

LoginResult LoginResult::FromJson(const Json& data) {
    LoginResult r;
    if (!data.is_object()) return r;
    r.PlayerId = JsonRead<std::string>(data, "PlayerId", "", SRC);
    r.NewlyCreated = JsonRead<bool>(data, "NewlyCreated", false, SRC);
    auto key = [](const Json& o) {
        return EntityKey{JsonRead<std::string>(o, "Id", "", SRC), JsonRead<std::string>(o, "Type", "", SRC)};
    };
    // The title-level key sits one level deeper, in EntityToken.Entity, while MasterEntity is the
    // key itself. A missing object leaves that key's strings empty.
    if (const Json* token = engine::JsonFind(data, "EntityToken"); token && token->is_object())
        if (const Json* entity = engine::JsonFind(*token, "Entity"); entity && entity->is_object()) r.EntityToken = key(*entity);
    if (const Json* master = engine::JsonFind(data, "MasterEntity"); master && master->is_object()) r.MasterEntity = key(*master);
    return r;
}

// Code 0 stands for a call that got no answer. Unlisted codes keep their number, so 1234 becomes
// "Error1234".
std::string BackendErrorName(int errorCode) {
    switch (errorCode) {
    case 0: return "ConnectionError";
    case 1000: return "InvalidRequest";
    case 1001: return "NotAuthenticated";
    case 1002: return "RequestTooLarge";
    case 1003: return "UnknownRequest";
    case 1004: return "AccountNotFound";
    case 1005: return "NotAllowed";
    case 1047: return "ItemNotFound";
    case 1048: return "WrongPrice";
    case 1049: return "AlreadyOwned";
    case 1050: return "GrantRefused";
    case 1051: return "NotSupported";
    case 1052: return "StatisticRefused";
    case 1059: return "InsufficientFunds";
    case 1183: return "UsersAlreadyFriends";
    case 1199: return "RateLimited";
    case 1500: return "InternalError";
    default: return "Error" + std::to_string(errorCode);
    }
}

}  // namespace Norv::Backend

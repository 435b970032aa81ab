#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendResponses.h"
#include "foundation/eventbus/EventBus.h"

namespace Norv::Backend {

// Records of the backend service as the game reads them; readers take what types right and
// leave out an entry without its id.
struct ItemImage {
    std::string Url;
    std::string Tag;
    bool HasUrl = true;  // false when the answer had no address (null or missing), not an empty one
};
struct ItemAlternateId {
    std::string Type;
    std::string Value;
};
struct CurrencyAmount {
    std::string ItemId;
    int Amount = 0;
};
struct PriceOption {
    std::vector<CurrencyAmount> Amounts;
};

struct CatalogItemRecord {
    std::string Id;
    std::vector<ItemImage> Images;
    std::vector<std::string> Tags;
    std::vector<PriceOption> PriceOptions;
    std::vector<std::string> ItemReferences;
    std::vector<ItemAlternateId> AlternateIds;

    static std::optional<CatalogItemRecord> FromJson(const nlohmann::json& j);
    // The first amount of the first price, when there is one.
    const CurrencyAmount* FirstPrice() const;
};

struct InventoryEntry {
    std::string Id;
    std::optional<int> Amount;
};

struct InventoryResponse {
    std::vector<InventoryEntry> Items;
    std::optional<std::string> ContinuationToken;
    static InventoryResponse FromJson(const nlohmann::json& data);
};

using OwnedCatalogItem = std::pair<CatalogItemRecord, bool>;

// Error of a backend call: the service's code (0 when no answer came), its message and a report.
struct BackendError {
    int ErrorCode = 0;
    std::string ErrorMessage;
    std::string ErrorReport;
    BackEndErros::BackendErrors Kind = BackEndErros::BackendErrors::GenericError;
};

struct CloudLogEntry {
    std::string Level;
    std::string Message;
    nlohmann::json Data;
};
struct CloudFunctionResult {
    nlohmann::json FunctionResult;
    std::vector<CloudLogEntry> Logs;
    static CloudFunctionResult FromJson(const nlohmann::json& data);
};

struct PurchaseResult {
    std::vector<std::string> Items;
    int Balance = 0;
};
struct AddResult {
    int Amount = 0;
    int Balance = 0;
};

// One statistic of a player-statistics update.
struct StatisticUpdate {
    std::string StatisticName;
    int Value = 0;
};

// The name of a backend error code, for logs and crash reports ("GrantRefused").
std::string BackendErrorName(int errorCode);

// Why coins are granted; the service grants each cause once per reference or period.
struct GrantCause {
    std::string Cause;
    std::string Reference;
};

struct FriendInfo {
    std::string PlayerId;
    std::string DisplayName;
};
struct FriendStatusInfo {
    std::string PlayerId;
    bool IsOnline = false;
};

enum class EntityKeyType : int { MasterPlayerAccount = 0, TitlePlayerAccount = 1 };

struct EntityKey {
    std::string Id;
    std::string Type;
};

struct EntityKeyInfo {
    std::string Id;
    EntityKeyType Type = EntityKeyType::MasterPlayerAccount;
    EntityKeyInfo() = default;
    explicit EntityKeyInfo(const EntityKey& key)
        : Id(key.Id),
          Type(key.Type == "title_player_account" ? EntityKeyType::TitlePlayerAccount : EntityKeyType::MasterPlayerAccount) {}
};

struct LoginResult {
    std::string PlayerId;
    EntityKey EntityToken;  // the title-level account
    EntityKey MasterEntity;
    bool NewlyCreated = false;
    static LoginResult FromJson(const nlohmann::json& data);
};

class LoginResponse : public BaseResponse {
public:
    LoginResponse() = default;
    explicit LoginResponse(std::string userId) : UserID(std::move(userId)) {}
    LoginResponse(std::string userId, Norv::Backend::LoginResult result) : UserID(std::move(userId)), LoginResult(std::move(result)) {}
    LoginResponse(BackEndErros::BackendErrors code, std::string message) : BaseResponse(code, std::move(message)) {}
    std::string UserName;
    std::string UserID;
    std::optional<Norv::Backend::LoginResult> LoginResult;
};

}  // namespace Norv::Backend

namespace NetworkEvents {
class LoginEvent : public GameEventBus::Events::EventBase {
public:
    Norv::Backend::LoginResponse Response;
};
}  // namespace NetworkEvents

// Data event raised once per successful login.
struct StructLoginResult {
    NetworkEvents::LoginEvent eventData;
};

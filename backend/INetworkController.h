#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backend/BackendRecords.h"
#include "platform/http/HttpClient.h"

namespace Norv::Backend {

// The game's backend operations; results arrive through the callbacks on the main thread,
// and a null callback is skipped.
class INetworkController {
public:
    using ErrorCallback = std::function<void(const BackendError&)>;
    using DataCallback = std::function<void(const GetDataResponse&)>;
    using StoreCallback = std::function<void(const std::vector<OwnedCatalogItem>&)>;
    using ItemsCallback = std::function<void(const std::vector<CatalogItemRecord>&)>;
    using InventoryCallback = std::function<void(const InventoryResponse&)>;

    virtual ~INetworkController() = default;
    virtual void GetFriends(std::function<void(const std::vector<FriendInfo>&)> onSuccess,
                            std::function<void(const std::string&)> onError) = 0;
    virtual void GetStoreItems(const std::string& storeId, StoreCallback onSuccess, ErrorCallback onError,
                               bool isAlternative) = 0;
    virtual void GetInventoryCatalogItems(InventoryCallback onSuccess, const std::string& continuationToken,
                                          std::optional<InventoryResponse> continuationResponse, ErrorCallback onError) = 0;
    virtual void GetStoreItemsAlternative(const InventoryResponse& boughtItems, const std::string& storeId,
                                          StoreCallback onSuccess, ErrorCallback onError) = 0;
    virtual void BuyStoreItem(const CatalogItemRecord& item, std::function<void(const PurchaseResult&)> onSuccess,
                              ErrorCallback onError) = 0;
    virtual void GetBoughtItems(ItemsCallback onSuccess, ErrorCallback onError) = 0;
    virtual void GetInventoryMoney(InventoryCallback onSuccess, ErrorCallback onError) = 0;
    // `cause` says why: the service grants coins only for a known cause within its cap.
    virtual void GrantInventoryMoney(const std::string& moneyId, int amount, std::function<void(const AddResult&)> onSuccess,
                                     ErrorCallback onError, const GrantCause& cause) = 0;
    // The player's statistics, in the order given; the service checks each against its caps.
    virtual void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& /*statistics*/, std::function<void()> /*onSuccess*/,
                                        ErrorCallback onError) {
        if (onError) onError(BackendError{0, "no backend", "UpdatePlayerStatistics: no backend", BackEndErros::BackendErrors::Network});
    }
    virtual void UploadUserData(const std::map<std::string, std::string>& data, DataCallback callback) = 0;
    virtual void GetUserData(const std::vector<std::string>& keys, DataCallback callback) = 0;
    virtual void Get(const std::string& uri, DataCallback callback) = 0;
    // The same plain GET with the whole answer: status, limits and a parser run where the body
    // arrived. Called back once, success or not. Without an HTTP client it fails at once.
    virtual void Get(platform::HttpRequest /*request*/, std::function<void(const platform::HttpResponse&)> callback) {
        if (callback) callback(platform::HttpResponse::Failure(platform::HttpErrorKind::Transport, "no HTTP client"));
    }
};

}  // namespace Norv::Backend

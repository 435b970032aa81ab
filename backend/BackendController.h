/*
 * Declares the controller that carries out INetworkController on two shared clients, one for named
 * backend calls and one for plain HTTP requests. Results come back through callbacks, and the page
 * cap is the one setting a caller can change after construction.
 */
#pragma once
#include <memory>

#include "backend/INetworkController.h"
#include "platform/backend/BackendClient.h"

namespace Norv::Backend {

// The game's backend operations over the platform's backend client. Keeps no state between
// calls; each call holds its callbacks and paging until it completes.
class BackendController : public INetworkController {
public:
    // Sent as Count with the inventory and catalog requests. At 50 entries a page, the default cap
    // of 100 pages allows for 5000 entries.
    static constexpr int PAGE_SIZE = 50;
    // Pages read per listing at most, so a service that never ends a listing cannot hold us.
    static constexpr int DEFAULT_PAGE_CAP = 100;

    // Both pointers must be non-null, as the methods use them without a check.
    BackendController(std::shared_ptr<platform::BackendClient> client, std::shared_ptr<platform::HttpClient> http);
    // Zero and negative caps become 1, in line with the Pager, which reads one page before it
    // looks at the cap. A listing already started keeps the cap it copied.
    void SetPageCap(int cap) { pageCap = cap < 1 ? 1 : cap; }

    void GetFriends(std::function<void(const std::vector<FriendInfo>&)> onSuccess,
                    std::function<void(const std::string&)> onError) override;
    void GetStoreItems(const std::string& storeId, StoreCallback onSuccess, ErrorCallback onError, bool isAlternative) override;
    void GetInventoryCatalogItems(InventoryCallback onSuccess, const std::string& continuationToken,
                                  std::optional<InventoryResponse> continuationResponse, ErrorCallback onError) override;
    void GetStoreItemsAlternative(const InventoryResponse& boughtItems, const std::string& storeId, StoreCallback onSuccess,
                                  ErrorCallback onError) override;
    void BuyStoreItem(const CatalogItemRecord& item, std::function<void(const PurchaseResult&)> onSuccess,
                      ErrorCallback onError) override;
    void GetBoughtItems(ItemsCallback onSuccess, ErrorCallback onError) override;
    void GetInventoryMoney(InventoryCallback onSuccess, ErrorCallback onError) override;
    void GrantInventoryMoney(const std::string& moneyId, int amount, std::function<void(const AddResult&)> onSuccess,
                             ErrorCallback onError, const GrantCause& cause) override;
    void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, std::function<void()> onSuccess,
                                ErrorCallback onError) override;
    void UploadUserData(const std::map<std::string, std::string>& data, DataCallback callback) override;
    void GetUserData(const std::vector<std::string>& keys, DataCallback callback) override;
    void Get(const std::string& uri, DataCallback callback) override;
    void Get(platform::HttpRequest request, std::function<void(const platform::HttpResponse&)> callback) override;

    // Public because CloudScripts and the Pager build their errors with it too.
    static BackendError ToError(const platform::BackendCallResult& result);

private:
    // Takes all it needs as arguments, so the second step of GetStoreItems can run from a callback
    // that holds no controller.
    static void Search(std::shared_ptr<platform::BackendClient> client, int pageCap, const InventoryResponse& owned,
                       const std::string& storeId, bool isAlternative, StoreCallback onSuccess, ErrorCallback onError);

    std::shared_ptr<platform::BackendClient> client;
    std::shared_ptr<platform::HttpClient> http;
    int pageCap = DEFAULT_PAGE_CAP;
};

}  // namespace Norv::Backend

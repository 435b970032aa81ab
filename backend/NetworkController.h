#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/INetworkController.h"

namespace Norv::Backend {

// The facade the game reaches the backend through: the implementation's operations, the
// friend functions, the display-name change and the logout. One for the run.
class NetworkController {
public:
    using TextCallback = std::function<void(const std::string&)>;
    using FriendsCallback = std::function<void(const std::vector<FriendInfo>&, const std::vector<FriendStatusInfo>&)>;
    // True when a nickname holds a word the game refuses.
    using NicknameFilter = std::function<bool(const std::string&)>;

    explicit NetworkController(std::unique_ptr<INetworkController> implementation);

    // Made on first use over the shared backend client (the configured one when none is set).
    static NetworkController& Instance();
    static void SetInstance(std::shared_ptr<NetworkController> controller);
    // Tests and the connectivity restart: the next Instance() makes a new facade.
    static void Reset();

    std::vector<EntityKeyInfo> entitiesKey;

    void Logout();
    void Get(const std::string& uri, INetworkController::DataCallback callback);
    void Get(platform::HttpRequest request, std::function<void(const platform::HttpResponse&)> callback);
    void GetFriends(FriendsCallback onSuccess, TextCallback onError);
    void AddFriend(const std::string& backendIdToAdd, TextCallback onSuccess, TextCallback onError);
    void RemoveFriend(const std::string& idToRemove, TextCallback onSuccess, TextCallback onError);
    void GetFriendsStatus(TextCallback onSuccess, TextCallback onError);
    void GetStoreItems(const std::string& storeId, INetworkController::StoreCallback onSuccess,
                       INetworkController::ErrorCallback onError, bool isAlternative = false);
    void GetStoreItemsAlternative(const InventoryResponse& boughtItems, const std::string& storeId,
                                  INetworkController::StoreCallback onSuccess, INetworkController::ErrorCallback onError);
    void GetInventoryCatalogItems(INetworkController::InventoryCallback onSuccess, INetworkController::ErrorCallback onError);
    void BuyStoreItem(const CatalogItemRecord& item, std::function<void(const PurchaseResult&)> onSuccess,
                      INetworkController::ErrorCallback onError);
    void GetBoughtItems(INetworkController::ItemsCallback onSuccess, INetworkController::ErrorCallback onError);
    void GetAllItems(INetworkController::ItemsCallback onSuccess, INetworkController::ErrorCallback onError);
    // No callback at all when the inventory holds no entry of `moneyId`.
    void GetMoney(const std::string& moneyId, std::function<void(int)> onSuccess, INetworkController::ErrorCallback onError);
    void GrantMoney(const std::string& moneyId, int amount, std::function<void(const AddResult&)> onSuccess,
                    INetworkController::ErrorCallback onError, const GrantCause& cause);
    void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, std::function<void()> onSuccess,
                                INetworkController::ErrorCallback onError);
    void UpdateDisplayName(const std::string& nickname, std::function<void(bool, const std::string&)> onFinishUpdating);
    void UploadUserData(const std::map<std::string, std::string>& data, INetworkController::DataCallback callback);
    void GetUserData(const std::vector<std::string>& keys, INetworkController::DataCallback callback);

    static std::string GetError(int errorCode);
    // Until the nickname filter exists nothing is refused.
    void SetNicknameFilter(NicknameFilter filter) { nicknameFilter = std::move(filter); }
    INetworkController& Implementation() { return *implementation; }
    // The player's own id for the friend functions: the first master account key.
    std::string OwnBackendId() const;

private:
    std::unique_ptr<INetworkController> implementation;
    NicknameFilter nicknameFilter;
};

}  // namespace Norv::Backend

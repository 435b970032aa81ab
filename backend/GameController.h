#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/ICatalogCache.h"
#include "backend/NetworkController.h"
#include "backend/StoreTypes.h"

namespace Norv::Backend {

// Catalog stores, owned items and the coin balance, cached after login: answers come from the
// cache at once and again when a background refresh finds something different.
class GameController : public ICatalogCache, public std::enable_shared_from_this<GameController> {
public:
    using ItemsByType = std::map<StoreTypes, std::vector<CatalogItemRecord>>;
    using StoreLoaded = std::function<void(const std::vector<OwnedCatalogItem>&)>;
    using ItemsLoaded = std::function<void(const ItemsByType&)>;
    using ImagePrefetch = std::function<void(const std::string& url)>;

    static std::shared_ptr<GameController> Instance();
    static void SetInstance(std::shared_ptr<GameController> controller);
    static void Reset();

    void Preload();
    void LoadMoney(const std::string& moneyId, INetworkController::ErrorCallback onError);
    void GrantMoney(const std::string& moneyId, int amount, std::function<void(const AddResult&)> granted,
                    INetworkController::ErrorCallback onError, const GrantCause& cause);
    void LoadStore(const InventoryResponse& boughtItems, StoreTypes storeType, StoreLoaded loaded,
                   INetworkController::ErrorCallback onError);
    void LoadAllStore(StoreLoaded loaded, INetworkController::ErrorCallback onError);
    void LoadItems(ItemsLoaded loaded, INetworkController::ErrorCallback onError);
    void LoadAllItems(ItemsLoaded loaded, INetworkController::ErrorCallback onError);
    const ItemsByType& LoadItemCache() const { return _dictItemsCache; }

    std::vector<std::string> CachedItemIds(StoreTypes type) const override;

    // Every categorised item's images are handed here (the image cache starts the download).
    void SetImagePrefetch(ImagePrefetch prefetch) { imagePrefetch = std::move(prefetch); }
    // Files `list` into `target` by first tag; items without tags are left out.
    ItemsByType& CategorizeItems(const std::vector<CatalogItemRecord>& list, ItemsByType& target) const;
    static StoreTypes CategoryOf(const std::string& tag);

private:
    void ClaimInitialBundle();
    // Files a fresh list into `cache` and answers again, unless `compare` finds the counts equal.
    void Refresh(const std::vector<CatalogItemRecord>& fresh, ItemsByType& cache, bool compare, const ItemsLoaded& loaded);

    std::map<StoreTypes, std::string> _dictStoreIds;
    std::string _initialBundle;
    std::map<StoreTypes, std::vector<OwnedCatalogItem>> _dictStoreCache;
    ItemsByType _dictItemsCache;
    ItemsByType _dictAllItemsCache;
    ImagePrefetch imagePrefetch;
};

}  // namespace Norv::Backend

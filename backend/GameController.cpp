/*
 * Sends store, item and coin requests through NetworkController and files the replies in maps
 * keyed by StoreTypes. Preload should come first, since it alone fills the store ids, and it
 * empties the caches before asking again. LoadStore, LoadItems and LoadAllItems take a first-fetch
 * path while their cache has nothing and a refresh path afterwards, so one call may run its
 * callback twice. Replies that touch the caches hold the controller weakly and are dropped once it
 * is gone.
 */
#include "backend/GameController.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "backend/BackendInfos.h"
#include "backend/PlayerBehaviour.h"
#include "backend/Tools.h"
#include "engine/core/Log.h"

#include "foundation/framework/EngineScoped.h"

namespace Norv::Backend {

namespace {
// One per engine: a new engine (a test, a restart) starts from a fresh facade.
std::shared_ptr<GameController>& Slot() { return Keldrun::EngineSlot<GameController, std::shared_ptr<GameController>>::Slot(); }

// Names must stay lowercase, because CategoryOf lowers the tag before comparing. The table also
// decides which numeric tags count: a number matches only if its type is listed here.
const std::pair<const char*, StoreTypes> STORE_NAMES[] = {
    {"shirts", StoreTypes::Shirts},   {"hairs", StoreTypes::Hairs},       {"necklaces", StoreTypes::Necklaces},
    {"hats", StoreTypes::Hats},       {"glasses", StoreTypes::Glasses},   {"hairsback", StoreTypes::HairsBack},
    {"hatsback", StoreTypes::HatsBack}, {"shirtsl", StoreTypes::ShirtsL}, {"shirtsr", StoreTypes::ShirtsR},
    {"addons", StoreTypes::Addons},   {"genre", StoreTypes::Genre},       {"skin", StoreTypes::Skin},
    {"all", StoreTypes::All},
};

}  // namespace

// The controller has to be owned by a shared_ptr, as it is here. For an object that is not,
// weak_from_this gives an empty pointer and the cache callbacks would do nothing.
std::shared_ptr<GameController> GameController::Instance() {
    if (!Slot()) Slot() = std::make_shared<GameController>();
    return Slot();
}
void GameController::SetInstance(std::shared_ptr<GameController> controller) { Slot() = std::move(controller); }
void GameController::Reset() { Slot().reset(); }

// Tries the name without regard to case, then the enum's number, and falls back to Shirts.
// "Glasses" becomes "glasses" and matches by name; an unknown word matches neither way and lands
// in Shirts.
StoreTypes GameController::CategoryOf(const std::string& tag) {
    std::string lower = tag;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const auto& [name, type] : STORE_NAMES)
        if (lower == name) return type;
    int number = 0;
    auto [end, ec] = std::from_chars(tag.data(), tag.data() + tag.size(), number);
    // The number must fill the whole tag, so a tag such as "3x" is not read as 3.
    if (ec == std::errc() && end == tag.data() + tag.size()) {
        for (const auto& [name, type] : STORE_NAMES)
            if (static_cast<int>(type) == number) return type;
    }
    return StoreTypes::Shirts;
}

GameController::ItemsByType& GameController::CategorizeItems(const std::vector<CatalogItemRecord>& list,
                                                             ItemsByType& target) const {
    // The target is rebuilt, not added to, so filing the same list twice leaves no duplicates. The
    // returned reference is this same map.
    target.clear();
    for (const auto& item : list) {
        if (imagePrefetch)
            for (const auto& image : item.Images)
                if (!image.Url.empty()) imagePrefetch(image.Url);
        // Checked after the prefetch, so an untagged item still has its images fetched although it
        // is filed nowhere. Only the first tag counts; later ones are ignored.
        if (item.Tags.empty()) continue;
        target[CategoryOf(item.Tags[0])].push_back(item);
    }
    return target;
}

std::vector<std::string> GameController::CachedItemIds(StoreTypes type) const {
    std::vector<std::string> ids;
    // The full catalog wins once it holds anything; until then the owned items stand in. The
    // choice is made for the whole map, so a category missing from the full catalog gives an empty
    // list even if the player owns items of that type.
    const ItemsByType& source = _dictAllItemsCache.empty() ? _dictItemsCache : _dictAllItemsCache;
    auto it = source.find(type);
    if (it == source.end()) return ids;
    for (const auto& item : it->second) ids.push_back(item.Id);
    return ids;
}

// Starts three independent requests: the inventory followed by five stores, the coin balance, and
// the owned items. Their replies may come in any order, and a failure in one is logged without
// stopping the others.
void GameController::Preload() {
    _dictStoreIds.clear();
    _dictStoreCache.clear();
    _dictItemsCache.clear();
    _dictAllItemsCache.clear();
    _dictStoreIds = {{StoreTypes::Shirts, BackendInfos::STORE_SHIRTS_ID},
                     {StoreTypes::Hairs, BackendInfos::STORE_HAIRS_ID},
                     {StoreTypes::Hats, BackendInfos::STORE_HATS_ID},
                     {StoreTypes::Necklaces, BackendInfos::STORE_NECKLACES_ID},
                     {StoreTypes::Glasses, BackendInfos::STORE_GLASSES_ID}};
    _initialBundle = BackendInfos::INITIAL_BUNDLE;
    std::weak_ptr<GameController> weak = weak_from_this();
    NetworkController::Instance().GetInventoryCatalogItems(
        [weak](const InventoryResponse& inventory) {
            auto self = weak.lock();
            if (!self) return;
            // The stores wait for the inventory because LoadStore's first fetch needs it to be
            // passed along.
            for (StoreTypes type : {StoreTypes::Shirts, StoreTypes::Hairs, StoreTypes::Hats, StoreTypes::Necklaces, StoreTypes::Glasses})
                self->LoadStore(
                    inventory, type,
                    [weak, type](const std::vector<OwnedCatalogItem>& list) {
                        // LoadStore does not file a first fetch itself, so this callback is what
                        // fills the store cache and lets later calls answer from it.
                        if (auto s = weak.lock()) s->_dictStoreCache[type] = list;
                    },
                    [](const BackendError& e) { engine::Log::Error("[VOQ] Store Pre Load Error " + e.ErrorMessage); });
        },
        [](const BackendError& e) { engine::Log::Error("[VOQ] Get Inventory Catalog Items Pre Load Error " + e.ErrorMessage); });
    LoadMoney(BackendInfos::MONEY_ID, [](const BackendError& e) { engine::Log::Error("[VOQ] Money Pre Load Error " + e.ErrorMessage); });
    LoadItems(nullptr, [](const BackendError& e) { engine::Log::Error("[VOQ] Items Pre Load Error " + e.ErrorMessage); });
}

void GameController::LoadMoney(const std::string& moneyId, INetworkController::ErrorCallback onError) {
    NetworkController::Instance().GetMoney(
        moneyId,
        [](int value) {
            // The whole record is read and saved back with one field changed, so the player's
            // other data survives the update.
            PlayerStruct record = PlayerBehaviour::GetPlayerData();
            record.PlayerMoney = value;
            PlayerBehaviour::SavePlayerData(record, nullptr);
        },
        std::move(onError));
}

void GameController::GrantMoney(const std::string& moneyId, int amount, std::function<void(const AddResult&)> granted,
                                INetworkController::ErrorCallback onError, const GrantCause& cause) {
    NetworkController::Instance().GrantMoney(
        moneyId, amount,
        [amount, granted](const AddResult& result) {
            // The local balance grows by the requested amount, only after the service has accepted
            // the grant and before the caller hears of it. A callback that reads the balance
            // therefore sees the new value.
            PlayerBehaviour::GainMoney(amount);
            if (granted) granted(result);
        },
        std::move(onError), cause);
}

void GameController::LoadStore(const InventoryResponse& boughtItems, StoreTypes storeType, StoreLoaded loaded,
                               INetworkController::ErrorCallback onError) {
    auto cached = _dictStoreCache.find(storeType);
    auto storeId = _dictStoreIds.find(storeType);
    std::string id = storeId == _dictStoreIds.end() ? std::string() : storeId->second;
    // Without a cached list the caller gets one answer, or its error, straight from the backend.
    // The bought items are used only on this path.
    if (cached == _dictStoreCache.end()) {
        NetworkController::Instance().GetStoreItemsAlternative(boughtItems, id, std::move(loaded), std::move(onError));
        return;
    }
    if (loaded) loaded(cached->second);
    std::weak_ptr<GameController> weak = weak_from_this();
    NetworkController::Instance().GetStoreItems(
        id,
        [weak, storeType, loaded](const std::vector<OwnedCatalogItem>& fresh) {
            auto self = weak.lock();
            if (!self) return;
            // Looked up again instead of captured, because Preload may have cleared the map while
            // the request ran; a missing entry is then created empty.
            auto& cache = self->_dictStoreCache[storeType];
            if (Tools::EqualsCatalog(fresh, cache)) {
                engine::Log::Info("[VOQ] Store already updated");
                return;
            }
            engine::Log::Info("[VOQ] Store updated");
            cache = fresh;
            if (loaded) loaded(fresh);
        },
        nullptr, false);
}

void GameController::LoadAllStore(StoreLoaded loaded, INetworkController::ErrorCallback onError) {
    NetworkController::Instance().GetStoreItems("", std::move(loaded), std::move(onError), false);
}

void GameController::ClaimInitialBundle() {
    CatalogItemRecord bundle;
    // The fallback covers a call made before Preload has set the id.
    bundle.Id = _initialBundle.empty() ? BackendInfos::INITIAL_BUNDLE : _initialBundle;
    // One price option asking 0 of the coin currency, so the claim goes through the ordinary
    // purchase call without costing coins. A repeated claim that the service refuses ends in the
    // warning below.
    bundle.PriceOptions.push_back({{{BackendInfos::MONEY_ID, 0}}});
    NetworkController::Instance().BuyStoreItem(bundle, nullptr, [](const BackendError&) {
        engine::Log::Warning("[VoQ] Error when buy initial bundle or bundle already bought!");
    });
}

void GameController::LoadItems(ItemsLoaded loaded, INetworkController::ErrorCallback onError) {
    std::weak_ptr<GameController> weak = weak_from_this();
    // Empty also covers a reply in which nothing could be filed, so a player with no tagged items
    // comes this way, claim included, on each call.
    if (_dictItemsCache.empty()) {
        NetworkController::Instance().GetBoughtItems(
            [weak, loaded](const std::vector<CatalogItemRecord>& list) {
                auto self = weak.lock();
                if (!self) return;
                // The list was requested before this claim, so items the claim adds can appear
                // only in a later load.
                self->ClaimInitialBundle();
                const auto& filed = self->CategorizeItems(list, self->_dictItemsCache);
                if (loaded) loaded(filed);
            },
            std::move(onError));
        return;
    }
    if (loaded) loaded(_dictItemsCache);
    NetworkController::Instance().GetBoughtItems(
        [weak, loaded](const std::vector<CatalogItemRecord>& fresh) {
            if (auto self = weak.lock()) self->Refresh(fresh, self->_dictItemsCache, true, loaded);
        },
        nullptr);
}

void GameController::Refresh(const std::vector<CatalogItemRecord>& fresh, ItemsByType& cache, bool compare,
                             const ItemsLoaded& loaded) {
    // When the lists match, the callback is not run again; the caller keeps the answer it got from
    // the cache.
    if (compare && Tools::EqualsItems(fresh, cache)) {
        engine::Log::Info("[VOQ] Items already updated");
        return;
    }
    engine::Log::Info("[VOQ] Items updated");
    cache = ItemsByType{};
    const auto& filed = CategorizeItems(fresh, cache);
    if (loaded) loaded(filed);
}

void GameController::LoadAllItems(ItemsLoaded loaded, INetworkController::ErrorCallback onError) {
    std::weak_ptr<GameController> weak = weak_from_this();
    // A filled cache answers at once, so a later caller does not wait for a change.
    bool cached = !_dictAllItemsCache.empty();
    // Answered before the request is sent, so the cached answer comes ahead of any refreshed one.
    if (cached && loaded) loaded(_dictAllItemsCache);
    NetworkController::Instance().GetAllItems(
        [weak, loaded, cached](const std::vector<CatalogItemRecord>& fresh) {
            // On a first load the comparison is turned off. Otherwise an empty catalog could match
            // the empty cache and the caller would get no answer at all.
            if (auto self = weak.lock()) self->Refresh(fresh, self->_dictAllItemsCache, cached, loaded);
        },
        cached ? INetworkController::ErrorCallback() : std::move(onError));
}

}  // namespace Norv::Backend

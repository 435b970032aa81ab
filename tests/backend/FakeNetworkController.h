/*
 * Plays the backend for tests by running the callbacks before each method returns, so a test can
 * assert on the next line without stepping the engine. The catalog and the owned ids are joined by
 * Marked for the store and bought lists, while currency is kept apart. A set fail flag turns the
 * calls that check it into one network error. Requests that are recorded are recorded before that
 * check, so a refused one still shows up.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "backend/INetworkController.h"

namespace testsupport {

// Answers at once from its fields and records what was asked.
class FakeNetworkController : public Norv::Backend::INetworkController {
public:
    using Item = Norv::Backend::CatalogItemRecord;
    std::vector<std::map<std::string, std::string>> uploads;
    // Read anew on each call, so a test can flip it between two requests. GetFriends, GetUserData
    // and Get do not look at it.
    bool fail = false;
    std::vector<Item> catalog;            // the whole catalog
    std::vector<std::string> owned;       // ids of owned items
    std::vector<Norv::Backend::InventoryEntry> currency;
    std::vector<std::string> bought;      // purchase requests
    int storeRequests = 0, boughtRequests = 0;

    void GetFriends(std::function<void(const std::vector<Norv::Backend::FriendInfo>&)> ok,
                    std::function<void(const std::string&)>) override {
        if (ok) ok({});
    }
    void GetStoreItems(const std::string&, StoreCallback ok, ErrorCallback err, bool) override {
        ++storeRequests;
        if (fail) return Fail(err);
        if (ok) ok(Marked());
    }
    void GetInventoryCatalogItems(InventoryCallback ok, const std::string&, std::optional<Norv::Backend::InventoryResponse>,
                                  ErrorCallback err) override {
        if (fail) return Fail(err);
        Norv::Backend::InventoryResponse r;
        // An owned id is listed here even when the catalog lacks it, whereas Marked would leave it
        // out.
        for (const auto& id : owned) r.Items.push_back({id, 1});
        if (ok) ok(r);
    }
    void GetStoreItemsAlternative(const Norv::Backend::InventoryResponse&, const std::string&, StoreCallback ok,
                                  ErrorCallback err) override {
        // Forwarding means this also raises storeRequests, and ownership comes from owned, not
        // from the inventory passed in.
        GetStoreItems("", std::move(ok), std::move(err), false);
    }
    void BuyStoreItem(const Item& item, std::function<void(const Norv::Backend::PurchaseResult&)> ok, ErrorCallback err) override {
        bought.push_back(item.Id);
        if (fail) return Fail(err);
        if (ok) ok({});
    }
    void GetBoughtItems(ItemsCallback ok, ErrorCallback err) override {
        ++boughtRequests;
        if (fail) return Fail(err);
        std::vector<Item> items;
        for (const auto& [item, has] : Marked())
            if (has) items.push_back(item);
        if (ok) ok(items);
    }
    void GetInventoryMoney(InventoryCallback ok, ErrorCallback err) override {
        if (fail) return Fail(err);
        if (ok) ok({currency, std::nullopt});
    }
    void GrantInventoryMoney(const std::string&, int amount, std::function<void(const Norv::Backend::AddResult&)> ok,
                             ErrorCallback err, const Norv::Backend::GrantCause&) override {
        if (fail) return Fail(err);
        // The amount is echoed in both fields and currency stays as it was, so a later
        // GetInventoryMoney does not show the grant.
        if (ok) ok({amount, amount});
    }
    void UploadUserData(const std::map<std::string, std::string>& data, DataCallback cb) override {
        uploads.push_back(data);
        if (!cb) return;
        // DataCallback carries success and failure in one response, so this path builds its own
        // error instead of going through Fail.
        if (fail) cb(Norv::Backend::GetDataResponse(BackEndErros::BackendErrors::Network, "sem rede"));
        else cb(Norv::Backend::GetDataResponse(data));
    }
    void GetUserData(const std::vector<std::string>&, DataCallback cb) override {
        if (cb) cb(Norv::Backend::GetDataResponse(std::map<std::string, std::string>{}));
    }
    void Get(const std::string&, DataCallback cb) override {
        if (cb) cb(Norv::Backend::GetDataResponse(std::map<std::string, std::string>{}));
    }

private:
    // Keeps catalog order: catalog a, b with owned b gives (a, false), (b, true).
    std::vector<Norv::Backend::OwnedCatalogItem> Marked() const {
        std::vector<Norv::Backend::OwnedCatalogItem> out;
        for (const auto& item : catalog) {
            bool has = false;
            for (const auto& id : owned) has = has || id == item.Id;
            out.emplace_back(item, has);
        }
        return out;
    }
    // A null callback swallows the error, so callers may pass nullptr.
    static void Fail(const ErrorCallback& err) {
        if (err) err({0, "sem rede", "fake", BackEndErros::BackendErrors::Network});
    }
};

}  // namespace testsupport

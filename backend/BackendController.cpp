/*
 * Turns the game's requests for friends, inventory, stores, purchases, coins and player data into
 * named calls on the backend client, and the JSON answers into records or errors. Longer listings
 * run through a Pager, which asks for page after page and reports once at the end. A store listing
 * takes two steps: the inventory is read first, then a catalog search marks each found item as
 * owned or not. Pending callbacks hold copies and shared pointers, not the controller. Where a
 * method takes separate success and error callbacks, a failed answer runs just the error one.
 */
#include "backend/BackendController.h"

#include <set>

#include "engine/core/Dispatcher.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

namespace Norv::Backend {

using Json = nlohmann::json;
using platform::BackendCallResult;

namespace {

// Both filters go to the same GetInventoryItems call and choose which kind of entry is asked for.
const char* CATALOG_FILTER = "Type eq 'catalogItem'";
const char* CURRENCY_FILTER = "Type eq 'currency'";

// Reads a paged listing one page at a time. Stops at a null or empty token, a token seen
// before (a service may hand back the one it was sent) and at the page cap.
struct Pager : std::enable_shared_from_this<Pager> {
    std::shared_ptr<platform::BackendClient> client;
    std::string request;
    // Kept from page to page: only ContinuationToken changes, so the count, filter and store stay
    // the same for the whole listing.
    Json body;
    int pageCap = 1;
    int pages = 0;
    // Holds the tokens already sent, including one the caller started with.
    std::set<std::string> seen;
    // onPage and onDone are called unchecked, so set both before Next; onError may be empty.
    std::function<void(const Json&)> onPage;
    std::function<void()> onDone;
    INetworkController::ErrorCallback onError;

    // An empty token asks for the first page. The Pager must come from make_shared, because
    // shared_from_this needs an owning shared_ptr.
    void Next(const std::string& token) {
        if (token.empty()) body.erase("ContinuationToken");
        else {
            body["ContinuationToken"] = token;
            seen.insert(token);
        }
        // The callback's self is what keeps the Pager alive between pages, as the methods that
        // start one drop their own pointer on return.
        client->Call(request, body, [self = shared_from_this()](const BackendCallResult& r) {
            if (!r.ok) {
                // A failed page ends the run without onDone, so pages read before it are never
                // reported as a complete listing.
                if (self->onError) self->onError(BackendController::ToError(r));
                return;
            }
            // The page is handed over before its token is judged, so the last page counts even
            // when its token is a repeat.
            self->onPage(r.data);
            ++self->pages;
            const Json* next = engine::JsonFind(r.data, "ContinuationToken");
            std::string token = next && next->is_string() ? next->get<std::string>() : std::string();
            // With answers carrying tokens A, B, A, the third page finds A already in seen and the
            // run ends after three pages instead of looping.
            if (token.empty() || self->seen.count(token)) {
                self->onDone();
                return;
            }
            // Tested after the token, so a listing that ends exactly on the last allowed page
            // finishes without the warning. Stopping here still counts as success, with the pages
            // read so far.
            if (self->pages >= self->pageCap) {
                engine::Log::Warning("[Backend] " + self->request + " stopped after " + std::to_string(self->pages) +
                                     " pages");
                self->onDone();
                return;
            }
            self->Next(token);
        });
    }
};


}  // namespace

BackendController::BackendController(std::shared_ptr<platform::BackendClient> c, std::shared_ptr<platform::HttpClient> h)
    : client(std::move(c)), http(std::move(h)) {}

// Shared by the Pager, the calls here and CloudScripts, so that Kind tells a network failure from
// a refusal in the same way for all of them.
BackendError BackendController::ToError(const BackendCallResult& r) {
    BackendError e;
    e.ErrorCode = r.errorCode;
    e.ErrorMessage = r.errorMessage;
    e.ErrorReport = r.errorReport;
    e.Kind = r.network ? BackEndErros::BackendErrors::Network : BackEndErros::BackendErrors::GenericError;
    return e;
}

void BackendController::GetFriends(std::function<void(const std::vector<FriendInfo>&)> onSuccess,
                                   std::function<void(const std::string&)> onError) {
    client->Call("GetFriendsList", Json::object(), [onSuccess, onError](const BackendCallResult& r) {
        if (!r.ok) {
            if (onError) onError(r.errorReport);
            return;
        }
        std::vector<FriendInfo> friends;
        // A missing or mistyped list still succeeds, with no friends; entries that are not objects
        // are skipped.
        const Json* list = engine::JsonFind(r.data, "friendsList");
        engine::JsonSource src{"friends answer"};
        if (list && list->is_array())
            for (const Json& f : *list)
                if (f.is_object())
                    friends.push_back({engine::JsonRead<std::string>(f, "PlayerId", "", src),
                                       engine::JsonRead<std::string>(f, "DisplayName", "", src)});
        if (onSuccess) onSuccess(friends);
    });
}

// Continues an earlier listing when given its token and response: the new entries go after the
// ones already in continuationResponse. With an empty token and nullopt it reads from the start.
void BackendController::GetInventoryCatalogItems(InventoryCallback onSuccess, const std::string& continuationToken,
                                                  std::optional<InventoryResponse> continuationResponse, ErrorCallback onError) {
    auto pager = std::make_shared<Pager>();
    // Shared by onPage and onDone and outside the Pager, so neither closure points back at the
    // Pager that owns it and no reference cycle forms.
    auto joined = std::make_shared<std::optional<InventoryResponse>>(std::move(continuationResponse));
    pager->client = client;
    pager->request = "GetInventoryItems";
    pager->body = {{"Count", PAGE_SIZE}, {"Filter", CATALOG_FILTER}};
    pager->pageCap = pageCap;
    pager->onError = std::move(onError);
    pager->onPage = [joined](const Json& data) {
        InventoryResponse page = InventoryResponse::FromJson(data);
        // Each page also replaces the joined token. After a full read it is the last page's; after
        // a stop at the page cap it is the token from which a caller can resume.
        if (*joined) {
            auto& items = (*joined)->Items;
            items.insert(items.end(), page.Items.begin(), page.Items.end());
            (*joined)->ContinuationToken = page.ContinuationToken;
        } else {
            *joined = std::move(page);
        }
    };
    pager->onDone = [joined, onSuccess = std::move(onSuccess)] {
        if (onSuccess) onSuccess(joined->value_or(InventoryResponse{}));
    };
    pager->Next(continuationToken);
}

// Lists catalog items and pairs each with whether its id occurs in owned. It is static and gets
// the client and cap as arguments, so a callback can start it without the controller.
void BackendController::Search(std::shared_ptr<platform::BackendClient> client, int pageCap, const InventoryResponse& owned,
                               const std::string& storeId, bool isAlternative, StoreCallback onSuccess, ErrorCallback onError) {
    auto pager = std::make_shared<Pager>();
    auto found = std::make_shared<std::vector<CatalogItemRecord>>();
    pager->client = client;
    pager->request = "SearchItems";
    pager->body = {{"Count", PAGE_SIZE}, {"Select", "images"}};
    // An empty storeId sends no Store member, so the search is not limited to one store;
    // GetBoughtItems relies on this.
    if (!storeId.empty()) {
        // The same string is sent either as a friendly alternate id or as the store's own id;
        // isAlternative must match the kind the caller holds.
        if (isAlternative) pager->body["Store"] = {{"AlternateId", {{"Type", "FriendlyId"}, {"Value", storeId}}}};
        else pager->body["Store"] = {{"Id", storeId}};
    }
    pager->pageCap = pageCap;
    pager->onError = std::move(onError);
    // The base address is read once at the start and used for all pages. An image Url such as
    // "img/a.png" is joined to it, while one containing "://" is kept.
    pager->onPage = [found, base = client->BaseUrl()](const Json& data) {
        const Json* items = engine::JsonFind(data, "Items");
        if (!items || !items->is_array()) return;
        for (const Json& j : *items) {
            auto item = CatalogItemRecord::FromJson(j);
            // An entry without a usable id is dropped, since ownership is matched by id.
            if (!item) continue;
            // Pictures named relative to the service come from the same service.
            for (auto& image : item->Images)
                if (!image.Url.empty() && image.Url.find("://") == std::string::npos) image.Url = platform::JoinUrl(base, image.Url);
            found->push_back(std::move(*item));
        }
    };
    // owned is copied into the closure, because the caller's reference may be gone by the time the
    // last page arrives.
    pager->onDone = [found, owned, onSuccess = std::move(onSuccess)] {
        std::vector<OwnedCatalogItem> marked;
        marked.reserve(found->size());
        for (auto& item : *found) {
            bool has = false;
            // Must run before the item is moved into marked, as it compares the item's Id. With
            // owned ids a and c, found items a and b become (a, true) and (b, false).
            for (const auto& entry : owned.Items) has = has || entry.Id == item.Id;
            marked.emplace_back(std::move(item), has);
        }
        if (onSuccess) onSuccess(marked);
    };
    pager->Next("");
}

// If the inventory read fails, onError runs and no search is sent, so items are never shown as
// unowned just because the inventory is unknown.
void BackendController::GetStoreItems(const std::string& storeId, StoreCallback onSuccess, ErrorCallback onError,
                                      bool isAlternative) {
    GetInventoryCatalogItems(
        [c = client, cap = pageCap, storeId, isAlternative, onSuccess, onError](const InventoryResponse& owned) {
            Search(c, cap, owned, storeId, isAlternative, onSuccess, onError);
        },
        "", std::nullopt, onError);
}

// Skips the inventory read and marks items against the list the caller passes, so the marks are
// only as fresh as boughtItems. storeId goes out as a plain store id.
void BackendController::GetStoreItemsAlternative(const InventoryResponse& boughtItems, const std::string& storeId,
                                                 StoreCallback onSuccess, ErrorCallback onError) {
    Search(client, pageCap, boughtItems, storeId, false, std::move(onSuccess), std::move(onError));
}

void BackendController::BuyStoreItem(const CatalogItemRecord& item, std::function<void(const PurchaseResult&)> onSuccess,
                                     ErrorCallback onError) {
    // Just the first amount of the first price option is offered. If that is 30 of currency X, the
    // body carries CurrencyId X and Price 30.
    const CurrencyAmount* price = item.FirstPrice();
    if (!price) {
        // Nothing to pay with: refused here, nothing is sent.
        BackendError e;
        e.ErrorMessage = "O item " + item.Id + " não tem preço";
        e.ErrorReport = "PurchaseItem refused: the item has no price";
        // Posted to the dispatcher instead of called directly, so onError does not run inside
        // BuyStoreItem while its caller is still working.
        if (onError) engine::MainThreadDispatcher::Post([onError, e] { onError(e); });
        return;
    }
    Json body = {{"ItemId", item.Id}, {"Amount", 1}, {"CurrencyId", price->ItemId}, {"Price", price->Amount}};
    client->Call("PurchaseItem", body, [onSuccess, onError](const BackendCallResult& r) {
        if (!r.ok) {
            if (onError) onError(ToError(r));
            return;
        }
        PurchaseResult result;
        engine::JsonSource src{"purchase answer"};
        // A missing balance reads as 0, which is then indistinguishable from an empty purse.
        result.Balance = engine::JsonRead<int>(r.data, "Balance", 0, src);
        if (const Json* items = engine::JsonFind(r.data, "Items"); items && items->is_array())
            for (const Json& i : *items) result.Items.push_back(engine::JsonRead<std::string>(i, "Id", "", src));
        if (onSuccess) onSuccess(result);
    });
}

// Searches with no store and keeps the items marked as owned. An owned id that the search does not
// return is therefore left out.
void BackendController::GetBoughtItems(ItemsCallback onSuccess, ErrorCallback onError) {
    GetStoreItems(
        "",
        [onSuccess](const std::vector<OwnedCatalogItem>& all) {
            std::vector<CatalogItemRecord> owned;
            for (const auto& [item, has] : all)
                if (has) owned.push_back(item);
            if (onSuccess) onSuccess(owned);
        },
        onError, false);
}

// Sends one request and does not page; if the answer has a continuation token, it is passed on in
// the response.
void BackendController::GetInventoryMoney(InventoryCallback onSuccess, ErrorCallback onError) {
    client->Call("GetInventoryItems", {{"Count", PAGE_SIZE}, {"Filter", CURRENCY_FILTER}},
                 [onSuccess, onError](const BackendCallResult& r) {
                     if (!r.ok) {
                         if (onError) onError(ToError(r));
                         return;
                     }
                     if (onSuccess) onSuccess(InventoryResponse::FromJson(r.data));
                 });
}

// The cause and reference travel with the amount. The result holds the numbers from the answer,
// not the amount asked for.
void BackendController::GrantInventoryMoney(const std::string& moneyId, int amount, std::function<void(const AddResult&)> onSuccess,
                                            ErrorCallback onError, const GrantCause& cause) {
    Json body = {{"CurrencyId", moneyId}, {"Amount", amount}, {"Cause", cause.Cause}, {"Reference", cause.Reference}};
    client->Call("GrantCurrency", body, [onSuccess, onError](const BackendCallResult& r) {
        if (!r.ok) {
            if (onError) onError(ToError(r));
            return;
        }
        engine::JsonSource src{"grant answer"};
        AddResult result{engine::JsonRead<int>(r.data, "Amount", 0, src), engine::JsonRead<int>(r.data, "Balance", 0, src)};
        if (onSuccess) onSuccess(result);
    });
}

void BackendController::UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, std::function<void()> onSuccess,
                                               ErrorCallback onError) {
    // Starts as an array so that an empty update is sent as [] and not as null.
    Json list = Json::array();
    for (const auto& s : statistics) list.push_back({{"StatisticName", s.StatisticName}, {"Value", s.Value}});
    client->Call("UpdatePlayerStatistics", {{"Statistics", std::move(list)}}, [onSuccess, onError](const BackendCallResult& r) {
        if (!r.ok) {
            if (onError) onError(ToError(r));
            return;
        }
        if (onSuccess) onSuccess();
    });
}

// On success the callback gets back the map that was sent; the answer's own content is not read.
void BackendController::UploadUserData(const std::map<std::string, std::string>& data, DataCallback callback) {
    Json body = {{"Data", Json::object()}};
    for (const auto& [k, v] : data) body["Data"][k] = v;
    client->Call("UpdateUserData", body, [data, callback](const BackendCallResult& r) {
        if (!callback) return;
        if (r.ok) callback(GetDataResponse(data));
        else callback(GetDataResponse(BackEndErros::BackendErrors::Network, r.errorMessage));
    });
}

// Without a login nothing is sent, and the callback gets NotLogged through the dispatcher, so it
// does not run before this method returns.
void BackendController::GetUserData(const std::vector<std::string>& keys, DataCallback callback) {
    if (!client->IsLoggedIn()) {
        if (callback)
            engine::MainThreadDispatcher::Post([callback] {
                callback(GetDataResponse(BackEndErros::BackendErrors::NotLogged, "O usuário não está logado!"));
            });
        return;
    }
    client->Call("GetUserData", {{"Keys", keys}}, [callback](const BackendCallResult& r) {
        if (!callback) return;
        if (!r.ok) {
            callback(GetDataResponse(BackEndErros::BackendErrors::Network, r.errorMessage));
            return;
        }
        std::map<std::string, std::string> values;
        // Values that are not strings are left out, so a requested key may be absent from a
        // successful response.
        if (const Json* data = engine::JsonFind(r.data, "Data"); data && data->is_object())
            for (auto it = data->begin(); it != data->end(); ++it)
                if (it->is_string()) values[it.key()] = it->get<std::string>();
        callback(GetDataResponse(values));
    });
}

void BackendController::Get(platform::HttpRequest request, std::function<void(const platform::HttpResponse&)> callback) {
    http->Send(std::move(request), std::move(callback));
}

// The whole response body becomes the single key of Data, with an empty value: body "abc" gives
// {"abc": ""}. Callers must read the key, not look one up.
void BackendController::Get(const std::string& uri, DataCallback callback) {
    http->Get(uri, [callback](const platform::HttpResponse& response) {
        if (!response.Answered()) {
            engine::Log::Error("[Backend] GET failed: " + response.errorText);
            // Said once, so a caller that waits learns the request is over.
            if (callback) callback(GetDataResponse(BackEndErros::BackendErrors::Network, response.errorText));
            return;
        }
        if (callback) callback(GetDataResponse(std::map<std::string, std::string>{{response.body, ""}}));
    });
}

}  // namespace Norv::Backend

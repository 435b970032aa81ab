/*
 * Forwards the game's backend requests to one held implementation, and answers the friend,
 * display-name and logout requests itself. Store, inventory, statistics and user-data calls pass
 * through with their callbacks, while friend calls go to CloudScripts under the player's own id,
 * so entitiesKey has to be filled before they are used. A cloud function can run to its end and
 * still have logged an error, so the friend paths look through the logs before they report
 * success. The display-name change and the logout use the shared BackendClient directly. The
 * facade sits in a per-engine slot that Instance() fills on demand and Reset() empties.
 */
#include "backend/NetworkController.h"

#include "backend/BackendController.h"
#include "backend/CloudScripts.h"
#include "backend/Controller.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "foundation/notifications/NotificationManager.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendLocalSetup.h"
#include "platform/reports/LocalReportLog.h"
#include "platform/storage/ProtectedStore.h"

#include "foundation/framework/EngineScoped.h"

namespace Norv::Backend {

using Json = nlohmann::json;

namespace {
// One per engine: a new engine (a test, a restart) starts from a fresh facade.
std::shared_ptr<NetworkController>& Slot() { return Keldrun::EngineSlot<NetworkController, std::shared_ptr<NetworkController>>::Slot(); }

// Text units as the game counts them (UTF-16).
size_t Utf16Length(const std::string& s) {
    // Counts from the UTF-8 lead bytes without decoding. "João" is five bytes but gives 4, because
    // the second byte of "ã" is skipped as a continuation byte.
    size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) == 0x80) continue;
        // A lead byte from 0xF0 up starts a four-byte sequence, which UTF-16 holds as a surrogate
        // pair, so one emoji of that kind counts 2.
        n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

// The first "Error" entry's code, when the function's log has one.
bool FindLoggedError(const CloudFunctionResult& result, int* code) {
    for (const auto& entry : result.Logs) {
        // Entries of other levels are passed over; when no "Error" entry exists the result is
        // false and *code is left untouched.
        if (entry.Level != "Error") continue;
        *code = 0;
        // The code is already 0 here, so an error entry without "apiError" or "errorCode" still
        // counts as an error, with code 0.
        const Json* api = engine::JsonFind(entry.Data, "apiError");
        if (api) *code = engine::JsonRead<int>(*api, "errorCode", 0, engine::JsonSource{"function log"});
        return true;
    }
    return false;
}

// A string result is handed over bare, since dump() would add quotes and escapes; other values
// become their JSON text.
std::string ResultText(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// Friend functions share one answer rule: a logged error goes to onError as its text.
CloudScripts::ResultCallback FriendAnswer(std::function<void(const CloudFunctionResult&)> onResult,
                                          NetworkController::TextCallback onError) {
    // Exactly one of the two paths runs per answer. onResult is called without a check and must
    // not be empty; onError may be empty, and then a logged error is dropped. Both are held by
    // value because the answer can arrive after the requesting method has returned.
    return [onResult = std::move(onResult), onError](const CloudFunctionResult& result) {
        int code = 0;
        if (FindLoggedError(result, &code)) {
            if (onError) onError(NetworkController::GetError(code));
            return;
        }
        onResult(result);
    };
}

CloudScripts::ErrorCallback ErrorText(NetworkController::TextCallback onError) {
    // For a call that itself failed, as opposed to a function that ran and logged an error: the
    // backend's own message is passed on, not GetError()'s text.
    return [onError](const BackendError& e) {
        if (onError) onError(e.ErrorMessage);
    };
}
}  // namespace

// Takes sole ownership. The forwarding methods dereference the pointer unchecked, so it must not
// be null.
NetworkController::NetworkController(std::unique_ptr<INetworkController> impl) : implementation(std::move(impl)) {}

// The reference lasts only as long as the controller does: Reset() or SetInstance() may destroy
// it, so fetch it anew instead of keeping it.
NetworkController& NetworkController::Instance() {
    auto& slot = Slot();
    if (!slot) {
        auto http = platform::HttpClient::Shared();
        auto client = platform::BackendClient::Shared();
        if (!client) {
            client = platform::CreateConfiguredBackendClient(http);
            // Publishing the new client matters because UpdateDisplayName() and Logout() look it
            // up through Shared(); this way they reach the same client as the implementation.
            platform::BackendClient::SetShared(client);
        }
        slot = std::make_shared<NetworkController>(std::make_unique<BackendController>(client, http));
    }
    return *slot;
}

// Setting null has the same effect as Reset(): the next Instance() builds the default facade.
void NetworkController::SetInstance(std::shared_ptr<NetworkController> controller) { Slot() = std::move(controller); }
void NetworkController::Reset() { Slot().reset(); }

// Gives an empty string while entitiesKey holds no master account key; the friend functions send
// that value on as it is.
std::string NetworkController::OwnBackendId() const {
    for (const auto& key : entitiesKey)
        if (key.Type == EntityKeyType::MasterPlayerAccount) return key.Id;
    return {};
}

// Code 0, which FindLoggedError() gives for an error without a code, reads "Ocorreu algum erro!
// Código do erro: 0".
std::string NetworkController::GetError(int errorCode) {
    if (errorCode == 1183) return "Amigo já adicionado!";
    return "Ocorreu algum erro! Código do erro: " + std::to_string(errorCode);
}

void NetworkController::Logout() {
    // This also removes the "DisplayName" preference from which PlayerInfo takes its fall-back
    // name. The facade stays in its slot, with its entitiesKey unchanged.
    engine::Preferences::DeleteAll();
    engine::Preferences::Save();
    // The device account and tokens live apart from the preferences; they go too.
    platform::IProtectedStore::Shared().Clear();
    if (auto client = platform::BackendClient::Shared()) client->ForgetCredentials();
    NotificationManager::ShowNotification(NotificationTypes::LogoutSucess);
    if (auto client = platform::BackendClient::Shared()) client->ForgetCredentials();
}

void NetworkController::Get(const std::string& uri, INetworkController::DataCallback callback) {
    implementation->Get(uri, std::move(callback));
}
void NetworkController::Get(platform::HttpRequest request, std::function<void(const platform::HttpResponse&)> callback) {
    implementation->Get(std::move(request), std::move(callback));
}

void NetworkController::GetFriends(FriendsCallback onSuccess, TextCallback onError) {
    CloudScripts::GetFriends(
        OwnBackendId(),
        FriendAnswer(
            [onSuccess](const CloudFunctionResult& result) {
                Json value = result.FunctionResult;
                // The function may answer with an object or with JSON text holding one. Text that
                // does not parse becomes null, so both lists stay empty and onSuccess is still
                // called.
                if (value.is_string()) value = engine::ParseJsonLimited(value.get<std::string>()).value_or(Json());
                std::vector<FriendInfo> friends;
                std::vector<FriendStatusInfo> status;
                engine::JsonSource src{"GetFriends answer"};
                // The two lists are read independently, and a missing or non-array one stays
                // empty. Their lengths and order may differ, so match friends to statuses by
                // PlayerId, not by position.
                if (const Json* list = engine::JsonFind(value, "friendsList"); list && list->is_array())
                    for (const Json& f : *list)
                        friends.push_back({engine::JsonRead<std::string>(f, "PlayerId", "", src),
                                           engine::JsonRead<std::string>(f, "DisplayName", "", src)});
                // A row without "IsOnline" counts as offline.
                if (const Json* list = engine::JsonFind(value, "friendsStatusList"); list && list->is_array())
                    for (const Json& f : *list)
                        status.push_back({engine::JsonRead<std::string>(f, "PlayerId", "", src),
                                          engine::JsonRead<bool>(f, "IsOnline", false, src)});
                if (onSuccess) onSuccess(friends, status);
            },
            onError),
        ErrorText(onError));
}

void NetworkController::AddFriend(const std::string& backendIdToAdd, TextCallback onSuccess, TextCallback onError) {
    // Kept as the game expects: adding oneself answers nothing; callers check first.
    if (backendIdToAdd == OwnBackendId()) return;
    // A logged error 1183 reaches onError as "Amigo já adicionado!"; otherwise onSuccess gets the
    // function's result as text.
    CloudScripts::AddFriend(
        OwnBackendId(), backendIdToAdd,
        FriendAnswer([onSuccess](const CloudFunctionResult& r) { if (onSuccess) onSuccess(ResultText(r.FunctionResult)); }, onError),
        ErrorText(onError));
}

// Answers by the same rule as AddFriend(), but has no check for the player's own id.
void NetworkController::RemoveFriend(const std::string& idToRemove, TextCallback onSuccess, TextCallback onError) {
    CloudScripts::RemoveFriend(
        OwnBackendId(), idToRemove,
        FriendAnswer([onSuccess](const CloudFunctionResult& r) { if (onSuccess) onSuccess(ResultText(r.FunctionResult)); }, onError),
        ErrorText(onError));
}

void NetworkController::GetFriendsStatus(TextCallback onSuccess, TextCallback onError) {
    CloudScripts::GetFriendsStatus(
        OwnBackendId(),
        [onSuccess, onError](const CloudFunctionResult& result) {
            // FriendAnswer() is not used here because onError gets the logged message itself
            // instead of a text made from its code. The first error entry ends the handling, so
            // onSuccess does not follow it.
            for (const auto& entry : result.Logs)
                if (entry.Level == "Error") {
                    if (onError) onError(entry.Message);
                    return;
                }
            // The answer is not parsed, unlike in GetFriends(); the caller receives the text and
            // reads it.
            if (onSuccess) onSuccess(ResultText(result.FunctionResult));
        },
        ErrorText(onError));
}

void NetworkController::GetStoreItems(const std::string& storeId, INetworkController::StoreCallback onSuccess,
                                      INetworkController::ErrorCallback onError, bool isAlternative) {
    implementation->GetStoreItems(storeId, std::move(onSuccess), std::move(onError), isAlternative);
}

void NetworkController::GetStoreItemsAlternative(const InventoryResponse& boughtItems, const std::string& storeId,
                                                 INetworkController::StoreCallback onSuccess,
                                                 INetworkController::ErrorCallback onError) {
    implementation->GetStoreItemsAlternative(boughtItems, storeId, std::move(onSuccess), std::move(onError));
}

void NetworkController::GetInventoryCatalogItems(INetworkController::InventoryCallback onSuccess,
                                                 INetworkController::ErrorCallback onError) {
    implementation->GetInventoryCatalogItems(std::move(onSuccess), "", std::nullopt, std::move(onError));
}

void NetworkController::BuyStoreItem(const CatalogItemRecord& item, std::function<void(const PurchaseResult&)> onSuccess,
                                     INetworkController::ErrorCallback onError) {
    implementation->BuyStoreItem(item, std::move(onSuccess), std::move(onError));
}

void NetworkController::GetBoughtItems(INetworkController::ItemsCallback onSuccess, INetworkController::ErrorCallback onError) {
    implementation->GetBoughtItems(std::move(onSuccess), std::move(onError));
}

// Goes through the store listing and keeps just the catalog record of each pair, in the order
// received. An empty listing still calls onSuccess, with an empty vector.
void NetworkController::GetAllItems(INetworkController::ItemsCallback onSuccess, INetworkController::ErrorCallback onError) {
    implementation->GetStoreItems(
        "",
        [onSuccess](const std::vector<OwnedCatalogItem>& all) {
            std::vector<CatalogItemRecord> items;
            items.reserve(all.size());
            for (const auto& entry : all) items.push_back(entry.first);
            if (onSuccess) onSuccess(items);
        },
        std::move(onError), false);
}

void NetworkController::GetMoney(const std::string& moneyId, std::function<void(int)> onSuccess,
                                 INetworkController::ErrorCallback onError) {
    implementation->GetInventoryMoney(
        [moneyId, onSuccess](const InventoryResponse& inventory) {
            // The whole inventory is fetched and searched on each call. The first entry with the
            // id wins, and the return keeps a duplicate from calling onSuccess again; an entry
            // without an amount counts as 0.
            for (const auto& entry : inventory.Items)
                if (entry.Id == moneyId) {
                    if (onSuccess) onSuccess(entry.Amount.value_or(0));
                    return;
                }
        },
        std::move(onError));
}

// Nothing in this method updates the coin mirror in PlayerBehaviour; GainMoney() does that
// separately.
void NetworkController::GrantMoney(const std::string& moneyId, int amount, std::function<void(const AddResult&)> onSuccess,
                                   INetworkController::ErrorCallback onError, const GrantCause& cause) {
    implementation->GrantInventoryMoney(moneyId, amount, std::move(onSuccess), std::move(onError), cause);
}

void NetworkController::UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, std::function<void()> onSuccess,
                                               INetworkController::ErrorCallback onError) {
    implementation->UpdatePlayerStatistics(statistics, std::move(onSuccess), std::move(onError));
}

void NetworkController::UpdateDisplayName(const std::string& nickname,
                                          std::function<void(bool, const std::string&)> onFinishUpdating) {
    // Both limits are inclusive. "Zé" is three bytes but two units, so it is refused, where a byte
    // count would let it in.
    size_t length = Utf16Length(nickname);
    if (length < 3 || length > 25) {
        if (onFinishUpdating) onFinishUpdating(false, "Novo nome deve conter entre 3 e 25 caracteres.");
        return;
    }
    // The filter is empty until SetNicknameFilter() is called, and calling an empty std::function
    // throws, hence the test first.
    if (nicknameFilter && nicknameFilter(nickname)) {
        if (onFinishUpdating) onFinishUpdating(false, "Novo nome possui palavras inapropriadas.");
        return;
    }
    auto client = platform::BackendClient::Shared();
    // As with the two refusals above, the callback runs here before the method returns, so callers
    // must be ready for an immediate answer.
    if (!client) {
        if (onFinishUpdating) onFinishUpdating(false, "Erro ao atualizar nome do usuário.");
        return;
    }
    // The answer captures copies of the name and the callback, not this, so it does not depend on
    // the facade still being in its slot.
    client->Call("UpdateUserTitleDisplayName", {{"DisplayName", nickname}},
                 [nickname, onFinishUpdating](const platform::BackendCallResult& r) {
                     if (r.ok) {
                         engine::Log::Info("Nickname: " + nickname);
                         using Norv::Game::VornaOuQuelta::Controllers::Controller;
                         // Without a controller or current player there is no local name to
                         // change; the backend has accepted the name, so success is reported all
                         // the same.
                         if (auto* controller = Controller::Instance(); controller && controller->currentPlayer)
                             controller->SetDisplayName(nickname);
                         if (onFinishUpdating) onFinishUpdating(true, "Novo nome atualizado com sucesso!");
                         return;
                     }
                     // The player sees a fixed text; the error kind and the backend's message go
                     // only to the local report and the log.
                     if (onFinishUpdating) onFinishUpdating(false, "Erro ao atualizar nome do usuário.");
                     const char* kind = r.network ? "Network" : "GenericError";
                     std::string line = std::string("Error: ") + kind + " - " + r.errorMessage;
                     platform::LocalReportLog::Crash().Write("nonfatal", line);
                     engine::Log::Info("Nickname: " + nickname);
                     engine::Log::Error(line);
                 });
}

// PlayerBehaviour sends the player record and its backup through here, each as one key with its
// text.
void NetworkController::UploadUserData(const std::map<std::string, std::string>& data, INetworkController::DataCallback callback) {
    implementation->UploadUserData(data, std::move(callback));
}

void NetworkController::GetUserData(const std::vector<std::string>& keys, INetworkController::DataCallback callback) {
    implementation->GetUserData(keys, std::move(callback));
}

}  // namespace Norv::Backend

/*
 * Runs named functions on the backend service for match rewards, ranking, server requests and
 * friends. The public wrappers just pick a function name and build its arguments; Execute sends
 * them through the shared client and routes the answer. The two coin grants also pass their result
 * through GrantAnswer, which turns it into plain numbers, while the others hand over the whole
 * CloudFunctionResult.
 */
#include "backend/CloudScripts.h"

#include "backend/BackendController.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/JsonRead.h"
#include "platform/backend/BackendClient.h"

namespace Norv::Backend {

using Json = nlohmann::json;

// The function name travels inside the body of a single ExecuteFunction call. Exactly one of the
// two callbacks is chosen for each answer, and either may be empty.
void CloudScripts::Execute(const std::string& name, Json arguments, bool generateEvent, ResultCallback onSuccess,
                           ErrorCallback onError) {
    auto client = platform::BackendClient::Shared();
    // The shared client is fetched anew on every call, so a call made before one exists fails with
    // NotLogged, and a later one can succeed.
    if (!client) {
        BackendError e;
        e.Kind = BackEndErros::BackendErrors::NotLogged;
        e.ErrorMessage = "Backend indisponível";
        e.ErrorReport = name + " failed: no backend client";
        // Posted, so that onError does not run inside Execute; e is copied because this frame is
        // gone by then.
        if (onError) engine::MainThreadDispatcher::Post([onError, e] { onError(e); });
        return;
    }
    Json body = {{"FunctionName", name}, {"FunctionParameter", std::move(arguments)}, {"GeneratePlayStreamEvent", generateEvent}};
    client->Call("ExecuteFunction", std::move(body), [onSuccess, onError](const platform::BackendCallResult& r) {
        if (!r.ok) {
            if (onError) onError(BackendController::ToError(r));
            return;
        }
        if (onSuccess) onSuccess(CloudFunctionResult::FromJson(r.data));
    });
}

namespace {
// Adapts a callback that wants an AddResult to the one Execute expects. A FunctionResult of
// {"Amount": 30, "Balance": 130} arrives as 30 granted and 130 in total; a missing number reads as
// 0.
CloudScripts::ResultCallback GrantAnswer(std::function<void(const AddResult&)> onSuccess) {
    return [onSuccess](const CloudFunctionResult& r) {
        engine::JsonSource src{"match grant answer"};
        AddResult result{engine::JsonRead<int>(r.FunctionResult, "Amount", 0, src),
                         engine::JsonRead<int>(r.FunctionResult, "Balance", 0, src)};
        if (onSuccess) onSuccess(result);
    };
}
}  // namespace

// Sends the outcome and no amount; how much was granted is known only from the answer.
void CloudScripts::GrantMatchCoins(const std::string& matchId, bool won, std::function<void(const AddResult&)> onSuccess,
                                   ErrorCallback onError) {
    Execute("GrantMatchCoins", {{"MatchId", matchId}, {"Won", won}}, false, GrantAnswer(std::move(onSuccess)), std::move(onError));
}

// Here the caller names the amount, but the result still comes from the answer and may differ from
// it.
void CloudScripts::GrantMatchBonus(const std::string& matchId, int amount, std::function<void(const AddResult&)> onSuccess,
                                   ErrorCallback onError) {
    Execute("GrantMatchBonus", {{"MatchId", matchId}, {"Amount", amount}}, false, GrantAnswer(std::move(onSuccess)),
            std::move(onError));
}

void CloudScripts::AddMatchRanking(const std::string& matchId, int points, ResultCallback onSuccess, ErrorCallback onError) {
    Execute("AddMatchRanking", {{"MatchId", matchId}, {"Points", points}}, false, std::move(onSuccess), std::move(onError));
}

// Event generation is fixed to true for both server requests, unlike the match calls, which fix it
// to false.
void CloudScripts::RequestServer(const std::string& region, ResultCallback resultCallback, ErrorCallback errorCallback) {
    // The double braces matter: they make the object {"Region": region}, while a single pair would
    // make an array of two strings.
    Execute("RequestServer", {{"Region", region}}, true, std::move(resultCallback), std::move(errorCallback));
}

// Takes the same argument as RequestServer and differs only in the function it runs, so a caller
// can switch between them freely.
void CloudScripts::RequestAlternativeServer(const std::string& region, ResultCallback resultCallback,
                                            ErrorCallback errorCallback) {
    Execute("RequestServerV2", {{"Region", region}}, true, std::move(resultCallback), std::move(errorCallback));
}

void CloudScripts::GetFriends(const std::string& backendId, ResultCallback onSuccess, ErrorCallback onError, bool generateEvent) {
    Execute("GetFriends", {{"BackendId", backendId}}, generateEvent, std::move(onSuccess), std::move(onError));
}

// The order of the two ids matters: the first is the player whose list changes, the second the
// friend to add. Both are plain strings, so the compiler cannot catch a swap.
void CloudScripts::AddFriend(const std::string& backendId, const std::string& backendIdToAdd, ResultCallback onSuccess,
                             ErrorCallback onError, bool generateEvent) {
    Execute("AddFriend", {{"BackendId", backendId}, {"BackendIdToAdd", backendIdToAdd}}, generateEvent, std::move(onSuccess),
            std::move(onError));
}

void CloudScripts::RemoveFriend(const std::string& backendId, const std::string& backendIdToRemove, ResultCallback onSuccess,
                                ErrorCallback onError, bool generateEvent) {
    Execute("RemoveFriend", {{"BackendId", backendId}, {"BackendIdToRemove", backendIdToRemove}}, generateEvent,
            std::move(onSuccess), std::move(onError));
}

// The statuses are not parsed here; the caller reads them from FunctionResult.
void CloudScripts::GetFriendsStatus(const std::string& backendId, ResultCallback onSuccess, ErrorCallback onError,
                                    bool generateEvent) {
    Execute("GetFriendsStatus", {{"BackendId", backendId}}, generateEvent, std::move(onSuccess), std::move(onError));
}

}  // namespace Norv::Backend

/*
 * Turns typed requests into a request name plus a JSON body and sends them through the shared
 * backend client. The named methods only build the body; they all go through Call, which picks the
 * success or the failure callback and converts client errors into BackendError. No state is kept
 * here between calls.
 */
#include "backend/BackendCalls.h"

#include "backend/BackendController.h"
#include "engine/core/Dispatcher.h"
#include "platform/backend/BackendClient.h"

namespace Norv::Backend {

// Either callback may be empty; its outcome is then dropped silently.
void BackendCalls::Call(const std::string& request, nlohmann::json body, Success onSuccess, Failure onError) {
    auto client = platform::BackendClient::Shared();
    if (!client) {
        BackendError e;
        e.ErrorMessage = "Sem serviço de dados";
        e.ErrorReport = request + ": no backend client";
        e.Kind = BackEndErros::BackendErrors::Network;
        // Posted rather than called directly, so the caller never gets the error before Call has
        // returned. The error is captured by value because this frame is gone by then.
        engine::MainThreadDispatcher::Post([onError, e] {
            if (onError) onError(e);
        });
        return;
    }
    client->Call(request, std::move(body), [onSuccess, onError](const platform::BackendCallResult& r) {
        if (r.ok) {
            if (onSuccess) onSuccess(r.data);
        } else if (onError) {
            onError(BackendController::ToError(r));
        }
    });
}

void BackendCalls::GetAccountInfo(Success s, Failure f) { Call("GetAccountInfo", nlohmann::json::object(), std::move(s), std::move(f)); }

void BackendCalls::UpdateUserTitleDisplayName(const std::string& name, Success s, Failure f) {
    Call("UpdateUserTitleDisplayName", {{"DisplayName", name}}, std::move(s), std::move(f));
}

void BackendCalls::GetTitleData(Success s, Failure f) { Call("GetTitleData", nlohmann::json::object(), std::move(s), std::move(f)); }

void BackendCalls::GetPlayerStatistics(const std::vector<std::string>& names, Success s, Failure f) {
    nlohmann::json versions = nlohmann::json::array();
    // Builds one object per name. For the single name "a" the body holds ["a"] and
    // [{"StatisticName": "a"}].
    for (const auto& n : names) versions.push_back({{"StatisticName", n}});
    Call("GetPlayerStatistics", {{"StatisticNames", names}, {"StatisticNameVersions", versions}}, std::move(s), std::move(f));
}

void BackendCalls::GetLeaderboardAroundPlayer(const std::string& statistic, int maxResults, std::optional<int> version,
                                              Success s, Failure f) {
    nlohmann::json body = {{"StatisticName", statistic}, {"MaxResultsCount", maxResults}};
    // Without a version the key is left out entirely, not sent as null.
    if (version) body["Version"] = *version;
    Call("GetLeaderboardAroundPlayer", std::move(body), std::move(s), std::move(f));
}

}  // namespace Norv::Backend

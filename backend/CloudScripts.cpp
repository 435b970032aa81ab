#include "backend/CloudScripts.h"

#include "backend/BackendController.h"
#include "engine/core/Dispatcher.h"
#include "platform/backend/BackendClient.h"

namespace Norv::Backend {

using Json = nlohmann::json;

void CloudScripts::Execute(const std::string& name, Json arguments, bool generateEvent, ResultCallback onSuccess,
                           ErrorCallback onError) {
    auto client = platform::BackendClient::Shared();
    if (!client) {
        BackendError e;
        e.Kind = BackEndErros::BackendErrors::NotLogged;
        e.ErrorMessage = "Backend indisponível";
        e.ErrorReport = name + " failed: no backend client";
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

void CloudScripts::RequestServer(const std::string& region, ResultCallback resultCallback, ErrorCallback errorCallback) {
    Execute("RequestServer", {{"Region", region}}, true, std::move(resultCallback), std::move(errorCallback));
}

void CloudScripts::RequestAlternativeServer(const std::string& region, ResultCallback resultCallback,
                                            ErrorCallback errorCallback) {
    Execute("RequestServerV2", {{"Region", region}}, true, std::move(resultCallback), std::move(errorCallback));
}

void CloudScripts::GetFriends(const std::string& backendId, ResultCallback onSuccess, ErrorCallback onError, bool generateEvent) {
    Execute("GetFriends", {{"BackendId", backendId}}, generateEvent, std::move(onSuccess), std::move(onError));
}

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

void CloudScripts::GetFriendsStatus(const std::string& backendId, ResultCallback onSuccess, ErrorCallback onError,
                                    bool generateEvent) {
    Execute("GetFriendsStatus", {{"BackendId", backendId}}, generateEvent, std::move(onSuccess), std::move(onError));
}

}  // namespace Norv::Backend

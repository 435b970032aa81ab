/*
 * Runs the custom-id login on the shared backend client and turns the raw answer into either a
 * LoginResult or a BackendError for the two callbacks.
 */
#include "backend/login/Auth.h"

#include "backend/BackendController.h"
#include "backend/login/LoginSSOAccountController.h"
#include "engine/core/Dispatcher.h"
#include "platform/backend/BackendClient.h"

namespace SSO::Qal_Norv::API {

void Auth::CustomId(const LoginGuestPayload& payload, LoginSuccess onSuccess, Failure onError) {
    auto client = platform::BackendClient::Shared();
    if (!client) {
        Norv::Backend::BackendError e;
        e.ErrorMessage = "Sem serviço de dados";
        e.ErrorReport = "LoginWithCustomID: no backend client";
        e.Kind = BackEndErros::BackendErrors::Network;
        // Posted, not called here, so onError runs after CustomId has returned; the lambda owns
        // copies of both the callback and the error.
        engine::MainThreadDispatcher::Post([onError, e] {
            if (onError) onError(e);
        });
        return;
    }
    client->ForgetCredentials();
    client->LoginWithCustomId(payload.id, payload.createAccount, [payload, onSuccess, onError](const platform::BackendCallResult& r) {
        if (!r.ok) {
            if (onError) onError(Norv::Backend::BackendController::ToError(r));
            return;
        }
        // Stored before onSuccess runs, so code started from there already finds the device
        // account.
        if (payload.isAnonymous) LoginSSOAccountController::OnLoginInDevice(payload.id, std::nullopt);
        if (onSuccess) onSuccess(Norv::Backend::LoginResult::FromJson(r.data));
    });
}

}  // namespace SSO::Qal_Norv::API

#pragma once
#include <functional>
#include <string>

#include "backend/BackendRecords.h"

namespace SSO::Qal_Norv::API {

// Argument of Auth::CustomId; never sent to the account service.
struct LoginGuestPayload {
    std::string id;  // the backend custom id
    bool createAccount = false;
    bool isAnonymous = false;
};

// The backend side of the account calls: logins under a custom id.
class Auth {
public:
    using LoginSuccess = std::function<void(const Norv::Backend::LoginResult&)>;
    using Failure = std::function<void(const Norv::Backend::BackendError&)>;

    // Forgets the client's session, then logs in with `payload.id` (creating the account when
    // asked). An anonymous id becomes the device account on success. Calls back once.
    static void CustomId(const LoginGuestPayload& payload, LoginSuccess onSuccess, Failure onError);
};

}  // namespace SSO::Qal_Norv::API

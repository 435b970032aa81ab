#pragma once
#include <optional>
#include <string>

// The account this device logs in with.
struct AccountDevice {
    std::string IdDevice;              // the custom id of the backend login
    std::optional<std::string> Email;  // none for a guest
};

// Keeps the device account as JSON {"IdDevice","Email"} under "DeviceAccount" in the
// protected store (never in the plain preferences, never in the log). A value left in the
// preferences by an older version is moved into the protected store when first read.
class LoginSSOAccountController {
public:
    static constexpr const char* KEY = "DeviceAccount";
    static constexpr const char* CUSTOM_ID_PREFIX = "PS_";

    static void OnLoginInDevice(const std::string& idDevice, const std::optional<std::string>& email);
    // The stored text is not empty.
    static bool ExistAccountInDevice();
    // The stored record; a text that is not JSON is the id itself, with no e-mail.
    static AccountDevice GetAccountInDevice();
    // A device account exists and its id holds "PS_" (any case): signed in with the
    // broadcaster's account.
    static bool OnLogged();
    static void ShowModal(bool value);
    static bool NotShowModal();

private:
    static std::string StoredText();
};

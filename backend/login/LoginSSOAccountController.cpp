/*
 * Reads and writes the one device account record that decides whether the next start can log in
 * without asking. All readers go through StoredText, which also does the move from the
 * preferences, so even a plain existence check can write to both stores. The login screen reads
 * the record before an attempt, and a successful anonymous login writes it again.
 */
#include "backend/login/LoginSSOAccountController.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "platform/storage/ProtectedStore.h"

std::string LoginSSOAccountController::StoredText() {
    auto& store = platform::IProtectedStore::Shared();
    if (auto text = store.Get(KEY)) return *text;
    // An older version kept it with the preferences: move it where secrets live.
    if (engine::Preferences::HasKey(KEY)) {
        std::string old = engine::Preferences::GetString(KEY);
        // The preferences copy is deleted only after the protected store has accepted the value.
        // If that write fails, the old text is still returned and the move is tried again at the
        // next read.
        if (!old.empty() && store.Set(KEY, old)) {
            engine::Preferences::DeleteKey(KEY);
            engine::Preferences::Save();
        }
        return old;
    }
    return {};
}

void LoginSSOAccountController::OnLoginInDevice(const std::string& idDevice, const std::optional<std::string>& email) {
    // Without an e-mail the key is still written, as JSON null; GetAccountInDevice accepts only a
    // string there and so leaves Email empty.
    nlohmann::json j = {{"IdDevice", idDevice}, {"Email", email ? nlohmann::json(*email) : nlohmann::json(nullptr)}};
    if (!platform::IProtectedStore::Shared().Set(KEY, engine::DumpJson(j)))
        engine::Log::Error("[Login] The device account could not be kept; the next start asks again");
}

bool LoginSSOAccountController::ExistAccountInDevice() { return !StoredText().empty(); }

AccountDevice LoginSSOAccountController::GetAccountInDevice() {
    std::string text = StoredText();
    AccountDevice account;
    auto json = engine::ParseJsonLimited(text);
    // The object test matters as well: an id of digits only, such as 12345, is valid JSON but a
    // number, and must be taken whole as the id.
    if (!json || !json->is_object()) {
        account.IdDevice = text;
        return account;
    }
    engine::JsonSource src{"device account"};
    account.IdDevice = engine::JsonRead<std::string>(*json, "IdDevice", "", src);
    if (const auto* e = engine::JsonFind(*json, "Email"); e && e->is_string()) account.Email = e->get<std::string>();
    return account;
}

bool LoginSSOAccountController::OnLogged() {
    if (!ExistAccountInDevice()) return false;
    std::string id = GetAccountInDevice().IdDevice;
    // The unsigned char parameter keeps a negative char away from std::toupper, where it would be
    // undefined behaviour. Example: "ps_42" becomes "PS_42" and matches; the prefix is found at
    // any position.
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return id.find(CUSTOM_ID_PREFIX) != std::string::npos;
}

void LoginSSOAccountController::ShowModal(bool value) {
    engine::Preferences::SetString("ShowModal", value ? "True" : "False");
    engine::Preferences::Save();
}
bool LoginSSOAccountController::NotShowModal() { return engine::Preferences::GetString("ShowModal") == "True"; }

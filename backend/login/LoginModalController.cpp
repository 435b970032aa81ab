/*
 * Drives the login screen from its first display to the login event. A stored device account skips
 * the buttons and goes straight into OnLoginGuest; otherwise the guest button leads there. From
 * then on the steps form a chain of callbacks: the custom-id login, the entity keys, the account
 * info, a display name if none is set, then Complete. Each callback holds a Ref to the controller
 * and the generation it was started under, and does nothing when the controller is gone or a newer
 * attempt has begun. Failures of the login or the account info meet in OnLoginError, which either
 * waits and retries or asks the player.
 */
#include "backend/login/LoginModalController.h"

#include "backend/BackendCalls.h"
#include "backend/DeviceIdentifier.h"
#include "backend/NetworkController.h"
#include "backend/SecureRandom.h"
#include "backend/login/Auth.h"
#include "backend/login/LoginSSOAccountController.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/modal/GenericModalController.h"
#include "platform/reports/LocalReportLog.h"

using Norv::Backend::BackendError;
using Norv::Backend::LoginResult;

// False also when no button is bound, so a missing reference reads as not clickable.
bool LoginButton::Interactive() const {
    auto* b = bt_login.Get();
    return b && b->interactable;
}
void LoginButton::SetInteractive(bool on) {
    if (auto* b = bt_login.Get()) b->interactable = on;
}
void LoginButton::SetActiveObject(bool on) { gameObject()->SetActive(on); }

void LoginButton::Initialize(const LoginStruct& data) {
    if (auto* icon = icone_Login.Get()) icon->sprite = data.Android ? _sprite_Google : _sprite_Apple;
    if (auto* b = bt_login.Get()) {
        // Without this, a second Initialize would add another listener and one click would run the
        // action twice.
        b->onClick.RemoveAllListeners();
        // The listener outlives `data`, which is only a reference here, so it keeps its own copy
        // of the action.
        Keldrun::Action action = data.onLoginAccount;
        b->onClick.AddListener([action] {
            if (action) action();
        });
    }
    if (auto* l = label.Get()) l->SetPlainText("Jogar com Conta Qal");
}

// Wires the guest button itself and hands the same data to the account button, which picks its own
// action and icon from it.
void UI_LoginModal::Initialize(const LoginStruct& data) {
    if (auto* b = bt_Quest.Get()) {
        b->onClick.RemoveAllListeners();
        Keldrun::Action action = data.onLoginQuest;
        b->onClick.AddListener([action] {
            if (action) action();
        });
    }
    if (auto* l = bt_Login.Get()) l->Initialize(data);
}

void LoginModalController::SetGraphics(bool on) {
    if (auto* g = graphics.Get()) g->SetActive(on);
}

void LoginModalController::Initialize(LoginStruct data) {
    // Hidden before the stored account is looked up, so a returning player does not see the
    // buttons while the login runs.
    SetGraphics(false);
    if (LoginSSOAccountController::ExistAccountInDevice()) {
        OnLoginGuest();
        return;
    }
    SetGraphics(true);
    // Both callbacks of the caller are overwritten: whatever the screen was shown with, its
    // buttons lead back to this controller. `data` is taken by value, so the caller's copy stays
    // as it was.
    data.onLoginQuest = Keldrun::Action::Bind(this, &LoginModalController::OnLoginGuest);
    data.onLoginAccount = Keldrun::Action::Bind(this, &LoginModalController::OnLoginSSO);
    data.Android = true;
    if (auto* ui = _uiLoginModal.Get()) {
        ui->Initialize(data);
        // The account road comes with single sign-on; until then its button only shows.
        if (auto* account = ui->bt_Login.Get()) account->SetInteractive(false);
    }
}

void LoginModalController::OnLoginSSO() {
    engine::Log::Warning("[Login] Sign-in with the broadcaster's account is not available yet");
}

std::string LoginModalController::RandomString(int length) {
    static constexpr const char CHARS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out;
    // sizeof(CHARS) is 37 because it counts the terminating zero; the bound passed is therefore
    // 36, the number of usable characters. A length of zero or less gives an empty string.
    for (int i = 0; i < length; ++i) out += CHARS[engine::Random::Range(0, int(sizeof(CHARS) - 1))];
    return out;
}

std::string LoginModalController::MakeGuestId() {
    std::string random = SecureRandom::Hex(16);
    // Returns nothing instead of the bare device identifier, so that OnLoginGuest can tell the
    // failure and no login is made with an id that lacks its random part.
    if (random.empty()) return {};
    return DeviceIdentifier::Get() + random;
}

// Entry point of every attempt: the button, the stored account, the rate-limit retry and the error
// dialog all come through here.
void LoginModalController::OnLoginGuest() {
    SetGraphics(false);
    ++attempts;
    // Example: the first attempt takes 1 and a retry takes 2; an answer that still carries 1 then
    // fails the comparison with `generation` and is dropped.
    int mine = ++generation;
    std::string id;
    // The stored id is used again so the player returns to the same account. A record whose
    // IdDevice is empty falls through to a newly made id.
    if (LoginSSOAccountController::ExistAccountInDevice()) id = LoginSSOAccountController::GetAccountInDevice().IdDevice;
    if (id.empty()) id = MakeGuestId();
    if (id.empty()) {
        BackendError e;
        e.ErrorMessage = "no random source";
        OnLoginError(e);
        return;
    }
    // The account is created when the id is new to the backend. The last field is true for an id
    // without "PS_", which makes Auth::CustomId store it as the device account with no e-mail.
    SSO::Qal_Norv::API::LoginGuestPayload payload{id, true, id.find(LoginSSOAccountController::CUSTOM_ID_PREFIX) == std::string::npos};
    engine::Ref<LoginModalController> self(this);
    SSO::Qal_Norv::API::Auth::CustomId(
        payload,
        [self, mine](const LoginResult& result) {
            if (auto* c = self.Get(); c && c->generation == mine) c->OnLoginSuccess(result);
        },
        [self, mine](const BackendError& e) {
            if (auto* c = self.Get(); c && c->generation == mine) c->OnLoginError(e);
        });
}

void LoginModalController::OnLoginSuccess(const LoginResult& result) {
    auto& facade = Norv::Backend::NetworkController::Instance();
    // Cleared first so keys of an earlier login do not stay in the list. The order afterwards is
    // fixed: the entity from the login answer at index 0, the master player account at index 1.
    facade.entitiesKey.clear();
    facade.entitiesKey.emplace_back(result.EntityToken);
    Norv::Backend::EntityKeyInfo master;
    master.Id = result.PlayerId;
    master.Type = Norv::Backend::EntityKeyType::MasterPlayerAccount;
    facade.entitiesKey.push_back(master);
    engine::Ref<LoginModalController> self(this);
    // Read, not incremented: the account info belongs to the same attempt as the login that led
    // here.
    int mine = generation;
    Norv::Backend::BackendCalls::GetAccountInfo(
        [self, mine, result](const nlohmann::json& info) {
            if (auto* c = self.Get(); c && c->generation == mine) c->OnAccountInfo(result, info);
        },
        [self, mine](const BackendError& e) {
            auto* c = self.Get();
            if (!c || c->generation != mine) return;
            engine::Log::Error("Erro: " + e.ErrorMessage);
            // An account info failure counts as a failed login, although the backend login itself
            // went through; Complete is not reached and no login event is sent.
            c->OnLoginError(e);
        });
}

// Decides whether the account still needs a name. An absent, non-text or whitespace-only
// TitleDisplayName counts as none; otherwise the login completes without writing anything to the
// account.
void LoginModalController::OnAccountInfo(const LoginResult& result, const nlohmann::json& info) {
    const auto* name = engine::JsonFind(info, "TitleDisplayName");
    std::string current = name && name->is_string() ? name->get<std::string>() : std::string();
    if (current.find_first_not_of(" \t\r\n") != std::string::npos) {
        engine::Log::Info("Data Result: " + current);
        Complete(result);
        return;
    }
    // Gives, for example, "Jogador #7KQ2ZD": the prefix and six random characters.
    std::string made = NAME_PREFIX + RandomString(6);
    engine::Ref<LoginModalController> self(this);
    int mine = generation;
    Norv::Backend::BackendCalls::UpdateUserTitleDisplayName(
        made,
        [self, mine, made, result](const nlohmann::json&) {
            auto* c = self.Get();
            if (!c || c->generation != mine) return;
            engine::Log::Info("Update Result: " + made);
            c->Complete(result);
        },
        [self, mine, result](const BackendError& e) {
            // The player keeps the fall-back name; the login still completes.
            auto* c = self.Get();
            if (!c || c->generation != mine) return;
            engine::Log::Warning("[Login] The display name was not set: " + e.ErrorMessage);
            c->Complete(result);
        });
}

// Last step of a successful attempt, reached with an existing name, a new name or a name that
// could not be set. The player id goes to the crash log before the event is sent, so reports
// written by the loading that follows come after it. The event carries the whole login result, and
// the scene is hidden last.
void LoginModalController::Complete(const LoginResult& result) {
    platform::LocalReportLog::Crash().Write("user", "user id set", {{"userId", result.PlayerId}});
    StructLoginResult event;
    event.eventData.Response = Norv::Backend::LoginResponse(result.PlayerId, result);
    Keldrun::DataEvent::Notify(event);
    Hide(NAME);
}

// A rate-limit answer is retried without telling the player. Any other error opens a dialog whose
// continue button starts a new attempt through OnLoginGuest; the login buttons stay hidden
// meanwhile.
void LoginModalController::OnLoginError(const BackendError& error) {
    if (error.ErrorCode == RATE_LIMIT_CODE) {
        StartCoroutine(RetryAfterRateLimit());
        return;
    }
    engine::Log::Warning("[Login] Login failed: " + error.ErrorReport);
    Keldrun::ModalStruct modal;
    modal.Title = "OPS";
    modal.Description = "Não foi possivel concluir o login. Tente novamente mais tarde!";
    modal.OnClickContinueText = "Tentar Novamente!";
    modal.OnclickCancelText = "Fechar";
    modal.OnClickContinue = Keldrun::Action::Bind(this, &LoginModalController::OnLoginGuest);
    Keldrun::GenericModalController::ShowModal(modal);
}

engine::Routine LoginModalController::RetryAfterRateLimit() {
    // The pause comes before OnLoginGuest, so the new generation is taken only when the retry
    // really starts.
    co_await engine::WaitForSecondsRealtime(RATE_LIMIT_RETRY_SECONDS);
    OnLoginGuest();
}

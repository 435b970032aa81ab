#pragma once
#include <string>

#include "backend/BackendRecords.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/framework/BaseController.h"
#include "foundation/modal/ModalStruct.h"

// Start data of the login screen.
struct LoginStruct {
    Keldrun::Action onLoginAccount;
    Keldrun::Action onLoginQuest;
    bool Android = false;
};

// The button of the broadcaster's account, with the store's icon.
class LoginButton : public engine::Component {
public:
    engine::Ref<engine::Button> bt_login;
    engine::Ref<engine::Image> icone_Login;
    engine::Ref<engine::Text> label;
    std::string _sprite_Apple;
    std::string _sprite_Google;

    bool Interactive() const;
    void SetInteractive(bool on);
    void SetActiveObject(bool on);
    void Initialize(const LoginStruct& data);
};

class UI_LoginModal : public engine::Component {
public:
    engine::Ref<engine::Button> bt_Quest;
    engine::Ref<LoginButton> bt_Login;
    void Initialize(const LoginStruct& data);
};

// The scene "Login": logs a stored device account in at once; otherwise offers the guest
// login and the account login. Either road ends in a backend login under a custom id, a
// display name for the account, the login event and the scene hidden.
class LoginModalController : public Keldrun::BaseDataController<LoginStruct> {
public:
    static constexpr const char* NAME = "Login";
    static constexpr const char* NAME_PREFIX = "Jogador #";
    static constexpr double RATE_LIMIT_RETRY_SECONDS = 2;
    static constexpr int RATE_LIMIT_CODE = 1199;

    engine::Ref<UI_LoginModal> _uiLoginModal;
    engine::Ref<engine::GameObject> graphics;

    void Initialize(LoginStruct data) override;
    void OnLoginGuest();
    void OnLoginSSO();

    // `length` characters of A-Z and 0-9 from the engine's random source.
    static std::string RandomString(int length);
    // A new guest id: the device identifier and 32 hex digits of 128 random bits from the
    // system's source (empty when that source failed).
    static std::string MakeGuestId();
    // Logins started (each retry counts); for tools and tests.
    int Attempts() const { return attempts; }

private:
    void OnLoginSuccess(const Norv::Backend::LoginResult& result);
    void OnAccountInfo(const Norv::Backend::LoginResult& result, const nlohmann::json& info);
    void Complete(const Norv::Backend::LoginResult& result);
    void OnLoginError(const Norv::Backend::BackendError& error);
    engine::Routine RetryAfterRateLimit();
    void SetGraphics(bool on);
    int attempts = 0;
    // Answers of an older attempt are ignored once a new one has begun.
    int generation = 0;
};

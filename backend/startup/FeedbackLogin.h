#pragma once
#include "backend/BackendRecords.h"
#include "engine/core/Engine.h"

// The initial loading scene's first step: the internet check, then the login screen on top.
// The login's player id goes into the current player.
class FeedbackLogin : public engine::Component {
public:
    static constexpr const char* OFFLINE_TITLE = "Aviso";
    static constexpr const char* OFFLINE_TEXT =
        "Não foi possível estabelecer uma conexão com a internet. \n Verifique sua conexão e tente novamente.";

    // Ends the application through the app's quit hook (a warning when none is set).
    static void QuitApplication();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void OnConnection(bool connected);
    void OnLogin(const StructLoginResult& result);
};

/*
 * Starts the game's first network steps: Start checks the connection, and OnConnection either
 * shows the offline dialog or clears the data store and shows the login scene. The login screen
 * does not call back here directly; its StructLoginResult event brings the player id to OnLogin.
 */
#include "backend/startup/FeedbackLogin.h"

#include "backend/Controller.h"
#include "backend/login/LoginModalController.h"
#include "backend/startup/InternetConnection.h"
#include "engine/core/Log.h"
#include "foundation/framework/DataController.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/modal/GenericModalController.h"
#include "foundation/modal/QuitManager.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

void FeedbackLogin::QuitApplication() {
    engine::Log::Info("[App] Quitting");
    if (Keldrun::QuitManager::quitHook) Keldrun::QuitManager::quitHook();
    else engine::Log::Warning("[App] No way to quit is set");
}

void FeedbackLogin::OnEnable() {
    // The registration is handed to Track, so this component does not keep the handle itself.
    Track(Keldrun::DataEvent::Register<StructLoginResult>(Keldrun::DataEvent::Handler<StructLoginResult>::Bind(this, &FeedbackLogin::OnLogin)));
}

void FeedbackLogin::Start() {
    // The check answers later, when this component may already be gone; the Ref then gives null
    // and the answer is dropped.
    engine::Ref<FeedbackLogin> self(this);
    InternetConnection::CheckConnection([self](bool connected) {
        if (auto* f = self.Get()) f->OnConnection(connected);
    });
}

void FeedbackLogin::OnConnection(bool connected) {
    if (!connected) {
        engine::Log::Warning("[Login] No internet connection");
        Keldrun::ModalStruct modal;
        modal.Title = OFFLINE_TITLE;
        modal.Description = OFFLINE_TEXT;
        // Offline, the dialog's only action is to quit; the login scene is not shown.
        modal.OnClickContinue = Keldrun::Action([] { QuitApplication(); });
        Keldrun::GenericModalController::ShowModal(modal);
        return;
    }
    // Every login starts from an empty store, so the player record is read anew.
    Keldrun::DataController::RemoveAll();
    // Additive, so the loading scene with its event handlers stays in place under the login
    // screen.
    Keldrun::BaseDataController<LoginStruct>::Show(LoginStruct{}, LoginModalController::NAME, engine::LoadSceneMode::Additive);
}

void FeedbackLogin::OnLogin(const StructLoginResult& result) {
    const auto& response = result.eventData.Response;
    // The id of the full login result is preferred; UserID serves for a response that carries no
    // result.
    std::string id = response.LoginResult ? response.LoginResult->PlayerId : response.UserID;
    engine::Log::Info("[Login] Player id: " + id);
    if (auto* c = Controller::Instance(); c && c->currentPlayer) c->currentPlayer->ID = id;
}

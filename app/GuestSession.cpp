/*
 * Logs a guest in to the backend and then copies the stored statistics into the main controller.
 * The work is a chain of callbacks: the statistics are requested only after the login has
 * succeeded, and the caller is told at the end of whichever branch was taken. The controller is
 * created first if there is none, so that the values have somewhere to go.
 */
#include "app/GuestSession.h"

#include "backend/Controller.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "platform/backend/BackendClient.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

void StartGuestSession(const std::string& customId, std::function<void(bool)> done) {
    // The main controller holds the current player the statistics are read into.
    if (!Controller::Instance()) {
        auto* go = engine::GameObject::Create("Controller");
        engine::DontDestroyOnLoad(go);
        go->AddComponent<Controller>();
    }
    auto client = platform::BackendClient::Shared();
    // On this path done runs before the function returns, so the caller must have its state ready
    // before calling.
    if (!client) {
        engine::Log::Warning("[Backend] no backend client: playing without an account");
        if (done) done(false);
        return;
    }
    client->LoginWithCustomId(customId, true, [client, done](const platform::BackendCallResult& login) {
        if (!login.ok) {
            engine::Log::Warning("[Backend] guest login failed: " + login.errorMessage);
            if (done) done(false);
            return;
        }
        client->Call("GetPlayerStatistics", {{"StatisticNames", {"Score", "Plays", "Loses"}}},
                     [done](const platform::BackendCallResult& r) {
                         // The controller is looked up again because time has passed since the
                         // request and it may no longer be there.
                         auto* c = Controller::Instance();
                         const nlohmann::json* list = r.ok ? engine::JsonFind(r.data, "Statistics") : nullptr;
                         if (c && c->currentPlayer && list && list->is_array()) {
                             engine::JsonSource src{"player statistics"};
                             for (const auto& s : *list) {
                                 const std::string name = engine::JsonRead<std::string>(s, "StatisticName", "", src);
                                 // An entry without a value falls back to 0 and is still stored,
                                 // whereas a statistic missing from the list leaves the
                                 // controller's number unchanged.
                                 const int value = engine::JsonRead<int>(s, "Value", 0, src);
                                 if (name == "Score") c->SetScore(value);
                                 else if (name == "Plays") c->SetPlays(value);
                                 else if (name == "Loses") c->SetLoses(value);
                             }
                         }
                         // Reports the login alone: a failed or malformed statistics answer still
                         // gives true, with the old values kept.
                         if (done) done(true);
                     });
    });
}

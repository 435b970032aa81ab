// online_client: one headless player on the real clock. It logs in to the backend with a custom
// id, asks it for the game server, connects with the ticket, and then either invites a friend
// (the lobby of a friend match) or waits for an invitation and enters that room. It prints every
// game message and scene, and exits 0 once the "Rodada 1/4" banner is up.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "app/GameScenes.h"
#include "app/SceneTable.h"
#include "backend/CloudScripts.h"
#include "backend/Controller.h"
#include "backend/PlayerBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "foundation/framework/DataController.h"
#include "match/lobby/LobbyManager.h"
#include "match/transitions/TransitionManager.h"
#include "online/ConnectionManager.h"
#include "online/shared/NetworkingTags.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendLocalSetup.h"
#include "platform/http/HttpClient.h"
#include "platform/realtime/wire/Framing.h"

using GameClient::ConnectionManager;
using Norv::Game::VornaOuQuelta::Controllers::Controller;

namespace {

// The exit status 2 marks a bad command line, apart from 0 for the banner reached and 1 for a run
// that failed.
int Usage() {
    std::cerr << "usage: online_client --custom-id ID --name NAME (--invite BACKEND_ID | --wait-invite) [--seconds N]\n"
                 "  The backend is BACKEND_URL (or \"BackendUrl\" in assets/settings/services.json).\n";
    return 2;
}

// Parses the bytes with a new Deframer on each call, so no partial frame carries over from one
// call to the next. The direction flag changes only the label, and bytes that complete no frame
// give an empty text.
std::string Describe(bool out, const std::vector<uint8_t>& bytes) {
    std::vector<realtime::Frame> frames;
    realtime::Deframer d;
    d.Feed(bytes, frames);
    std::string text;
    for (auto& f : frames) {
        text += out ? "C->S " : "S->C ";
        if (f.kind == realtime::FrameKind::Game)
            text += "tag " + std::to_string(f.tag) + " " + GameServer::Shared::TagName(f.tag);
        else
            text += "control " + std::to_string(int(f.code));
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string customId, name, invite;
    bool waitInvite = false;
    double seconds = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that takes a value matches only if another argument follows, which keeps
        // argv[++i] in range; "--name" as the last word falls through to the usage text.
        const bool more = i + 1 < argc;
        if (a == "--custom-id" && more) customId = argv[++i];
        else if (a == "--name" && more) name = argv[++i];
        else if (a == "--invite" && more) invite = argv[++i];
        else if (a == "--wait-invite") waitInvite = true;
        else if (a == "--seconds" && more) seconds = std::atof(argv[++i]);
        else return Usage();
    }
    // Exactly one of the two roles must be chosen: with neither, the comparison is true == true,
    // with both it is false == false, and each ends in the usage text. Text that is no number
    // makes atof return 0, which the range test rejects, and writing the range as a negated
    // condition also turns NaN away.
    if (customId.empty() || name.empty() || invite.empty() == !waitInvite || !(seconds > 0 && seconds <= 600)) return Usage();

    engine::Resources::SetRoot(GAME_ASSETS_DIR);
    // The environment variable, when set, replaces the path compiled in under the same name.
    if (const char* assets = std::getenv("GAME_ASSETS_DIR")) engine::Resources::SetRoot(assets);
    engine::EngineOptions options;
    options.clock = std::make_shared<engine::SteadyClock>();
    options.headless = true;
    options.preferences = std::make_shared<engine::MemoryPreferenceStore>();
    engine::Engine eng(options);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::EventSystem::Ensure();
    RegisterScenes();
    CreatePersistentManagers();
    auto* boot = engine::GameObject::Create("Controller");
    // The object has to outlive scene changes, since the login callback below still writes through
    // the controller pointer.
    engine::DontDestroyOnLoad(boot);
    auto* controller = boot->AddComponent<Controller>();
    controller->currentPlayer->SetName(name);
    // The shared client is put in place before the login below asks for it.
    platform::BackendClient::SetShared(platform::CreateConfiguredBackendClient(platform::HttpClient::Shared(), ":memory:"));

    // A negative value means the run is still undecided; the frame loop goes on only while it
    // stays so.
    int exitCode = -1;
    // Only the first failure is printed and sets the status. Once an outcome stands, later calls
    // do nothing, so handlers may call this freely.
    auto fail = [&](const std::string& why) {
        if (exitCode < 0) {
            std::cout << name << ": FAILED: " << why << std::endl;
            exitCode = 1;
        }
    };
    auto sceneLink = engine::SceneManager::SceneLoaded().Add([&](engine::Scene* s, engine::LoadSceneMode) {
        std::cout << name << ": scene " << s->Name() << std::endl;
        if (s->Name() == "MainMenu") fail("back to the main menu");
    });
    auto* connection = ConnectionManager::Instance();
    auto trafficLink = connection->Client()->FrameTraffic.Add([&](bool out, const std::vector<uint8_t>& bytes) {
        std::cout << name << ": " << Describe(out, bytes) << std::endl;
    });
    // The lobby's data is stored before the scene load is requested, so it is already there when
    // the lobby starts. The inviter fills in the friend's id and leaves the room empty; the
    // invited player does the reverse.
    auto openLobby = [](LobbyStruct data) {
        Keldrun::DataController::Add(data);
        engine::SceneManager::LoadSceneAsync(LobbyManager::SCENE_NAME);
    };
    auto connectedLink = connection->OnConnected.Add([&](const GameServer::Shared::FirstConnectionResponseData& r, const std::string& m) {
        std::cout << name << ": connected as " << r.ConnectionID << " (" << m << ")" << std::endl;
        if (r.Status != GameServer::Shared::FirstConnectionStatus::Accepted) return fail("the game server refused the handshake");
        if (!invite.empty()) openLobby({true, invite, ""});
        else std::cout << name << ": waiting for an invitation" << std::endl;
    });
    auto failedLink = connection->OnFailedConnected.Add([&] { fail("no connection to the game server"); });
    // The menu's invitation: open the lobby of the friend's room.
    auto inviteLink = connection->Client()->MessageReceived.Add([&](const realtime::NetMessage& m) {
        // waitInvite also serves as a latch: it is cleared once an invitation has been read, so a
        // second one cannot open another lobby. A message that fails to read leaves it set, and
        // the next invitation still counts.
        if (!waitInvite || m.Tag() != uint16_t(GameServer::Shared::NetworkingTags::LobbyRequestFriendToJoin)) return;
        GameServer::Shared::JoinRoomFriendRequest r;
        if (!m.Read(r)) return;
        std::cout << name << ": invitation from " << r.friendName << " to room " << r.roomName << std::endl;
        waitInvite = false;
        openLobby({true, "", r.roomName});
    });

    // Login, server request and connection form a chain in which each step starts from the
    // previous one's success callback, and an error at any step ends the run through fail.
    platform::BackendClient::Shared()->LoginWithCustomId(customId, true, [&](const platform::BackendCallResult& r) {
        if (!r.ok) return fail("login: " + r.errorMessage);
        const std::string playerId = engine::JsonRead<std::string>(r.data, "PlayerId", std::string(), engine::JsonSource{"login"});
        controller->currentPlayer->ID = playerId;
        std::cout << name << ": logged in as " << playerId << std::endl;
        // playerId is captured by copy because it is local to the login callback, which may have
        // returned before this answer arrives. The other captures refer to variables of main.
        Norv::Backend::CloudScripts::RequestAlternativeServer(
            "EastUs",
            [&, playerId](const Norv::Backend::CloudFunctionResult& result) {
                const auto& json = result.FunctionResult;
                const engine::JsonSource src{"server address"};
                if (!json.is_object()) return fail("no game-server address");
                const auto host = engine::JsonRead<std::string>(json, "IPV4Address", std::string(), src);
                const auto ticket = engine::JsonRead<std::string>(json, "Ticket", std::string(), src);
                const auto* ports = engine::JsonFind(json, "Ports");
                // Order gives the ports their meaning: with Num 7000 in the first entry and 7001
                // in the second, tcp is 7000 and udp 7001. Further entries are ignored.
                if (host.empty() || !ports || !ports->is_array() || ports->size() < 2) return fail("no game-server address");
                const int tcp = engine::JsonRead<int>((*ports)[0], "Num", 0, src);
                const int udp = engine::JsonRead<int>((*ports)[1], "Num", 0, src);
                std::cout << name << ": game server " << host << " tcp " << tcp << " udp " << udp << std::endl;
                ConnectionManager::Instance()->Connect(host, tcp, udp, playerId, name, PlayerBehaviour::GetPlayerEquips(), ticket);
            },
            [&](const Norv::Backend::BackendError& e) { fail("server request: " + e.ErrorMessage); });
    });

    // One time limit covers login, connection, lobby and the wait for the banner, not each step
    // separately.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (exitCode < 0 && std::chrono::steady_clock::now() < deadline) {
        eng.Frame();
        // The search through all text objects runs only while the round scene can be found, which
        // spares the other frames its cost.
        if (auto* round = engine::SceneManager::GetSceneByName(TransitionManager::ROUND_SCENE)) {
            (void)round;
            for (auto* label : engine::FindObjectsOfType<engine::Text>())
                if (label->GetText() == "Rodada 1/4") {
                    std::cout << name << ": banner Rodada 1/4" << std::endl;
                    exitCode = 0;
                }
        }
        // The pause keeps the loop from taking a whole processor core and holds it to at most
        // about 250 frames a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    if (exitCode < 0) fail("no banner within " + std::to_string(int(seconds)) + " s");
    // The handlers capture locals of main by reference, so they are detached before those go out
    // of scope, and before the connection closes, so that closing it cannot call them.
    sceneLink.Disconnect();
    trafficLink.Disconnect();
    connectedLink.Disconnect();
    failedLink.Disconnect();
    inviteLink.Disconnect();
    connection->Disconnect();
    return exitCode;
}

// The lobby and its waiting screen on the manual clock, against the game server in-process and
// a raw second player; the opponent-left screen.
#include "match/lobby/DisconnectController.h"
#include "backend/avatar/AvatarManager.h"
#include "match/bots/BotControllerBase.h"
#include "match/lobby/LobbyUI.h"
#include "engine/ui/Text.h"
#include "match/transitions/TransitionManager.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

const std::string ROUND = TransitionManager::ROUND_SCENE;
const std::string MAIN_MENU = "MainMenu";

// Toasts with that text waiting or on screen.
size_t Toasts(const std::string& text) {
    // Counts queued toasts and every Text label with exactly these words, so a label elsewhere
    // with the same text would count too.
    size_t n = 0;
    for (auto& t : NotificationManager::notificationsToShow()) n += t.notificationText == text;
    for (auto* label : engine::FindObjectsOfType<engine::Text>()) n += label->GetText() == text;
    return n;
}
const std::string REJECT = "Seu amigo não aceitou o convite a tempo.";
const std::string DENIED = "Não foi possível entrar na sala.";

TEST_F(LobbyTest, ARandomMatchDropsTheServerAndPlaysTheBot) {
    engine::LogCapture log;
    ASSERT_TRUE(Connect());
    // The first value says whether this is a friend match, the second names the friend to invite
    // and the third a room to enter. Here all are off, which leads to the bot.
    OpenLobby({false, "", ""});
    const double opened = elapsed;
    EXPECT_FALSE(GameClient::ConnectionManager::Instance()->IsFriendGameplay());
    Advance(2.9);
    EXPECT_TRUE(Online());
    Advance(0.2);  // 3 s of real time: the bot match
    EXPECT_FALSE(Online());
    EXPECT_FALSE(GameClient::ConnectionManager::Instance()->IsSilentDisconnect());
    // Later steps are written as a target minus elapsed, so time already spent does not shift
    // them. Here 3.1 s have passed since opening, so the step to initialized + 1.05 is 0.95 s
    // long.
    const double initialized = opened + 3.0;
    // The opponent shows after the first second; the banner 6 s plus the 0.5 s fade later.
    auto* waiting = Waiting();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->randomAvatar->ActiveSelf());
    Advance(initialized + 1.05 - elapsed);
    EXPECT_FALSE(waiting->randomAvatar->ActiveSelf());
    EXPECT_TRUE(waiting->secondaryAvatar->ActiveSelf());
    EXPECT_FALSE(waiting->cancelButton->gameObject()->ActiveSelf());
    // Both sides set during the countdown: the player blue on the primary avatar, the bot yellow.
    EXPECT_EQ(AvatarManager::BluePlayer().render, AvatarManager::Instance()->GetPrimaryAvatar());
    EXPECT_EQ(AvatarManager::YellowPlayer().render, AvatarManager::Instance()->GetSecondaryAvatar());
    EXPECT_EQ(AvatarManager::YellowPlayer().nickname, BotControllerBase::GetBotName());
    EXPECT_FALSE(log.HasErrors());
    // The round is due at 6 + 0.5 = 6.5 s: it must be missing at 6.4 s and loaded at 6.7 s.
    Advance(initialized + 6.4 - elapsed);
    EXPECT_EQ(Loads(ROUND), 0);
    Advance(0.3);
    EXPECT_EQ(Loads(ROUND), 1);
    EXPECT_NEAR(LoadedAt(ROUND), initialized + 6.5, 0.1);
    // A bot match must not ask the server for a room, so no server log line may mention that
    // request.
    for (auto& line : serverLog) EXPECT_EQ(line.find("LobbyJoinRoomFriendRequest"), std::string::npos) << line;
}

TEST_F(LobbyTest, TimeScaleZeroFreezesTheCountdown) {
    OpenLobby({false, "", ""});
    // The full way is 3 s to the bot match plus 6.5 s to the round, 9.5 s in all. With 4.5 s spent
    // here, 5.1 s after the freeze makes 9.6 s, just enough if the 20 s in between count for
    // nothing.
    Advance(4.5);
    engine::Time::SetTimeScale(0);
    Advance(20);
    EXPECT_EQ(Loads(ROUND), 0);
    engine::Time::SetTimeScale(1);
    Advance(5.1);
    EXPECT_EQ(Loads(ROUND), 1);
}

class FriendLobby : public LobbyTest {
protected:
    // The game invites Bia; Bia's raw client hears the invitation.
    void Invite() {
        ASSERT_TRUE(Connect());
        // Bia is connected before the lobby opens, because opening it sends the invitation and she
        // has to be there to receive it.
        bia = Raw("bia", "Bia");
        OpenLobby({true, "bia", ""});
        Settle();
        room = bia->InvitedRoom();
        ASSERT_FALSE(room.empty());
    }
    void BiaEnters() {
        JoinRoomFriendRequest enter;
        // With only the room name set, this request enters the room; with friendId set, the same
        // message is an invitation.
        enter.roomName = room;
        bia->Game(NetworkingTags::LobbyJoinRoomFriendRequest, enter);
        Settle();
    }
    std::unique_ptr<RawPlayer> bia;
    std::string room;
};

TEST_F(FriendLobby, TheBannerComesSixSecondsAfterTheFriendPlusTheFade) {
    Invite();
    EXPECT_TRUE(GameClient::ConnectionManager::Instance()->IsFriendGameplay());
    EXPECT_EQ(Waiting()->txtName->GetText(), "Aguardando \nAmigo...");
    Advance(3);
    BiaEnters();
    // BiaEnters only settles frames and leaves elapsed alone, so this is the time at which she was
    // let in.
    const double arrived = elapsed;
    auto* ui = engine::FindObjectOfType<LobbyUI>();
    EXPECT_EQ(ui->secondarySlot->txtName->GetText(), "Bia") << "filled once the sides came (202)";
    EXPECT_EQ(ui->primarySlot->txtName->GetText(), "Ana");
    EXPECT_FALSE(Lobby()->IsWaitingForFriend());
    Advance(6.4);
    EXPECT_EQ(Loads(ROUND), 0);
    Advance(0.3);
    EXPECT_EQ(Loads(ROUND), 1);
    EXPECT_NEAR(LoadedAt(ROUND), arrived + 6.5, 0.1);
    // Unlike the bot match, a friend match needs the server and stays connected into the round.
    EXPECT_TRUE(Online());
    EXPECT_EQ(Loads(MAIN_MENU), 0);
}

TEST_F(FriendLobby, AFriendWhoJoinsAtTwentyNineSecondsStillReachesTheBanner) {
    Invite();
    // She enters 1 s before the 30 s wait runs out. The countdown starts anew from there, so 2 + 5
    // = 7 s later the 6.5 s are over and the round has loaded.
    Advance(29);
    BiaEnters();
    Advance(2);  // past the 30 s the wait would have lasted
    EXPECT_EQ(Toasts(REJECT), 0u);
    Advance(5);
    EXPECT_EQ(Loads(ROUND), 1);
    EXPECT_EQ(Loads(MAIN_MENU), 0);
}

TEST_F(FriendLobby, AFriendWhoNeverAnswersEndsInTheToastAndTheMainMenu) {
    Invite();
    // The two steps enclose the 30 s limit: nothing at 29.9 s, the toast at 30.1 s.
    Advance(29.9);
    EXPECT_EQ(Toasts(REJECT), 0u);
    Advance(0.2);
    EXPECT_EQ(Toasts(REJECT), 1u);
    EXPECT_FALSE(Online()) << "back to the menu disconnects first";
    Advance(1.1);  // the rewind
    EXPECT_EQ(Loads(MAIN_MENU), 1);
    // More time passes to show that the menu is not loaded a second time.
    Advance(3);
    EXPECT_EQ(Loads(MAIN_MENU), 1);
}

TEST_F(FriendLobby, ScaledTimeZeroHoldsTheFriendWait) {
    Invite();
    engine::Time::SetTimeScale(0);
    // These 40 s exceed the 30 s wait but must not count, so the whole 30 s are still needed once
    // the scale is back at 1.
    Advance(40);
    EXPECT_EQ(Toasts(REJECT), 0u);
    engine::Time::SetTimeScale(1);
    Advance(30.1);
    EXPECT_EQ(Toasts(REJECT), 1u);
}

TEST_F(FriendLobby, ADisconnectWhileWaitingLoadsTheMenuOnce) {
    Invite();
    Advance(5);
    server->Stop();  // the server kicks everyone (121, BYE)
    Settle();
    EXPECT_FALSE(Online());
    Advance(1.1);
    EXPECT_EQ(Loads(MAIN_MENU), 1);
    // Goes well past the 30 s friend wait. Had the wait survived the change of scene, it would
    // show the toast or load the menu again.
    Advance(40);
    EXPECT_EQ(Loads(MAIN_MENU), 1);
    EXPECT_EQ(Toasts(REJECT), 0u);
}

TEST_F(FriendLobby, CancelDisconnectsBeforeTheMenuLoads) {
    Invite();
    Advance(2);
    Waiting()->cancelButton->Click();
    // Checked with no frame in between: the click itself must disconnect, while the menu loads
    // only later.
    EXPECT_FALSE(Online());
    EXPECT_EQ(Loads(MAIN_MENU), 0);
    Advance(1.1);
    EXPECT_EQ(Loads(MAIN_MENU), 1);
    // The server needs some frames to notice the closed connection before its rooms are counted.
    Settle();
    EXPECT_EQ(server->Core().RoomCount(), 0u) << "the room ended with the connection";
}

TEST_F(FriendLobby, ADeclineShowsOneToastAndDeniesOnce) {
    Invite();
    int denied = 0;
    auto* listener = engine::FindObjectOfType<GameClient::RoomListener>();
    // Added after the lobby has opened, since the listener is found in the running game, and
    // before the decline is sent.
    listener->onDenied.Add([&] { ++denied; });
    JoinRoomFriendRequest decline;
    decline.roomName = room;
    bia->Game(NetworkingTags::LobbyRejectJoinCustomRoom, decline);
    Settle();
    EXPECT_EQ(denied, 1);
    EXPECT_EQ(Toasts(REJECT), 1u);
    Advance(1.1);
    EXPECT_EQ(Loads(MAIN_MENU), 1);
    // 31.1 s after the decline the 30 s wait would have ended, so a second toast or menu load
    // would have appeared by now.
    Advance(30);
    EXPECT_EQ(Loads(MAIN_MENU), 1);
    EXPECT_EQ(Toasts(REJECT), 0u) << "no second toast: the friend wait ended with the scene";
}

TEST_F(LobbyTest, EnteringAVanishedRoomShowsTheToastAndGoesBack) {
    // The roles are swapped: the game takes Bia's id and the raw client plays Ana, who sends the
    // invitation.
    ASSERT_TRUE(Connect("bia"));
    auto ana = Raw("ana", "Ana");
    JoinRoomFriendRequest invite;
    invite.friendId = "bia";
    ana->Game(NetworkingTags::LobbyJoinRoomFriendRequest, invite);
    Settle();
    ana->Close();  // the inviter leaves before the friend comes
    Settle();
    OpenLobby({true, "", "sala-que-sumiu"});
    Settle();
    EXPECT_EQ(Toasts(DENIED), 1u);
    Advance(1.1);
    EXPECT_EQ(Loads(MAIN_MENU), 1);
}

TEST_F(FriendLobby, UpdateAvatarsWaitsForTheSides) {
    Invite();
    auto* ui = engine::FindObjectOfType<LobbyUI>();
    auto* roster = Multiplayer::MultiplayerManager::Instance();
    // Both known, no sides yet: nothing changes.
    GameServer::Shared::PlayerSpawnData bia;
    bia.ConnectionID = 999;
    bia.BackendID = "bia";
    bia.PlayerName = "Bia";
    // Bia goes straight into the roster without entering the room, so the server sends no sides
    // and only the test decides when they are known.
    roster->Add(GameClient::Scripts::WebPlayer(999, "bia", "Bia", ::PlayerAvatar{}));
    ui->UpdateAvatars();
    EXPECT_EQ(ui->secondarySlot->txtName->GetText(), "");
    PlayersTeamsColor colors;
    // The game's own player is yellow here. The slots do not follow the colours: the local player
    // stays on the primary one and the friend on the secondary, even though the friend plays blue.
    colors.Players = {PlayerTeamColor(GameClient::ConnectionManager::Instance()->ConnectionID(), GameServer::Shared::TeamColor::Yellow),
                      PlayerTeamColor(999, GameServer::Shared::TeamColor::Blue)};
    roster->AssignTeamColors(colors.Players);
    ui->UpdateAvatars();
    EXPECT_EQ(ui->secondarySlot->txtName->GetText(), "Bia");
    EXPECT_EQ(ui->secondarySlot->avatar->texture, AvatarManager::Instance()->GetSecondaryAvatar());
    EXPECT_EQ(ui->primarySlot->avatar->texture, AvatarManager::Instance()->GetPrimaryAvatar());
    EXPECT_EQ(AvatarManager::BluePlayer().nickname, "Bia") << "the friend plays blue, on the secondary avatar";
    EXPECT_EQ(AvatarManager::BluePlayer().render, AvatarManager::Instance()->GetSecondaryAvatar());
    EXPECT_EQ(AvatarManager::YellowPlayer().nickname, "Ana");
}

// Gives these tests a suite name of their own while keeping Invite and BiaEnters.
class OpponentLeft : public FriendLobby {};

TEST_F(OpponentLeft, TheScreenDisconnectsAndReturnsFourSecondsLater) {
    Invite();
    BiaEnters();
    // 7 s is past the 6.5 s countdown, so Bia leaves during the round and not in the lobby.
    Advance(7);
    ASSERT_EQ(Loads(ROUND), 1);
    // With the scale at 0, the fades and the four-second return must run on real time, or the
    // checks below would never be met.
    engine::Time::SetTimeScale(0);  // the banner stopped the time
    bia->Close();
    Settle();
    Advance(0.6);  // the fade into the screen
    ASSERT_EQ(Loads(DisconnectController::SCENE_NAME), 1);
    const double opened = LoadedAt(DisconnectController::SCENE_NAME);
    EXPECT_FALSE(Online());
    EXPECT_EQ(engine::FindObjectOfType<DisconnectController>()->avatar->txtName->GetText(), "Ana") << "the blue player";
    // Measured from the load of the screen. At 3.9 s the menu must not be there; 0.8 s later, at
    // 4.7 s, both the 4 s and a 0.5 s fade have passed.
    Advance(opened + 3.9 - elapsed);
    EXPECT_EQ(Loads(MAIN_MENU), 0);
    Advance(0.8);  // plus the menu's fade
    EXPECT_EQ(Loads(MAIN_MENU), 1);
    EXPECT_EQ(server->Core().RoomCount(), 0u);
}

}  // namespace
}  // namespace lobbytest

namespace lobbytest {
namespace {

class LobbyScreens : public FriendLobby {};

// Headless pictures: waiting for the friend, the countdown with both avatars, the opponent left.
TEST_F(LobbyScreens, WaitingCountdownAndOpponentLeft) {
    Invite();
    Advance(1.5);
    // Only the making of the picture is checked; its content is left for a person to look at.
    auto waiting = Shot(std::string(TEST_OUTPUT_DIR) + "/lobby_waiting_friend.png");
    ASSERT_TRUE(waiting);
    BiaEnters();
    Advance(2.5);
    auto countdown = Shot(std::string(TEST_OUTPUT_DIR) + "/lobby_countdown.png");
    ASSERT_TRUE(countdown);
    // Together with the 2.5 s above this makes 7.5 s, more than the 6.5 s countdown, so Bia drops
    // out of the round.
    Advance(5);
    bia->Close();
    Settle();
    Advance(1.8);  // the fade in and the avatar's frame grown
    ASSERT_EQ(Loads(DisconnectController::SCENE_NAME), 1);
    auto left = Shot(std::string(TEST_OUTPUT_DIR) + "/opponent_left.png");
    ASSERT_TRUE(left);
}

}  // namespace
}  // namespace lobbytest

namespace lobbytest {
namespace {

TEST_F(LobbyTest, AFadeWithNothingToFadeCallsBackAtOnceAndAListenerWithoutDispatcherHearsNothing) {
    auto* go = engine::GameObject::Create("Bare");
    auto* ui = go->AddComponent<MatchMakingUI>();
    int faded = 0;
    ui->FadeOutAnim([&] { ++faded; });
    // No frame has run since the call, so the callback must have come from inside FadeOutAnim.
    EXPECT_EQ(faded, 1);
    auto* listener = go->AddComponent<GameClient::RoomListener>();
    int events = 0;
    listener->onEnterRoom.Add([&] { ++events; });
    listener->onDenied.Add([&] { ++events; });
    ASSERT_TRUE(Connect());
    auto bia = Raw("bia", "Bia");
    JoinRoomFriendRequest invite;
    // Connect uses the id "ana" by default, so this invitation is addressed to the game itself.
    invite.friendId = "ana";
    bia->Game(NetworkingTags::LobbyJoinRoomFriendRequest, invite);
    Settle();  // the game hears 105, and the bare listener has no dispatcher to hear anything
    EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace lobbytest

/*
 * Checks the match state from outside: bus events go in, and the static accessors of
 * SinglePlayerManager, MultiplayerManager and GameManager are read back. Most single-player tests
 * begin with StartQuiz, which creates both the match and the scene. The turn-based tests call
 * Build, which fills a fake roster with two players before MultiplayerManager::Initialize makes
 * the match. The pause test needs no match and drives its flags through the engine's window
 * reports.
 */
#include <gtest/gtest.h>

#include "backend/PlayerBehaviour.h"
#include "foundation/framework/DataController.h"
#include "match/state/MultiplayerManager.h"
#include "match/services/ConnectionInGameManager.h"
#include "match/services/PauseManager.h"
#include "match/services/TimeManager.h"
#include "online/IRoomRoster.h"
#include "tests/match/MatchFixture.h"

using namespace matchtest;

TEST_F(MatchTest, AFreshSinglePlayerMatch) {
    // Set before StartQuiz, because the yellow player takes the bot's name when the match is
    // created.
    BotControllerBase::SetBotName("Jogador #ABC123");
    StartQuiz();
    auto& players = SinglePlayerManager::Info->Players;
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]->Color, TeamColor::Azul);
    EXPECT_EQ(players[1]->Color, TeamColor::Amarelo);
    EXPECT_EQ(players[1]->PlayerName, "Jogador #ABC123");
    for (auto& p : players) {
        EXPECT_EQ(p->PointsOf(GameMode::VornaOuQuelta), 200);
        EXPECT_EQ(p->PointsOf(GameMode::TortaNaCara), 0);
        EXPECT_EQ(p->PointsOf(GameMode::Pisos), 0);
        EXPECT_EQ(p->GetTotalPoints(), 200);
    }
    EXPECT_EQ(SinglePlayerManager::Info->localPlayerColor, TeamColor::Azul);
    EXPECT_TRUE(SinglePlayerManager::IsMyTurn());
    EXPECT_EQ(SinglePlayerManager::GetWinningTeam(), nullptr);  // a tie
}

TEST_F(MatchTest, BlueTakesTheCurrentPlayersNameAndStoredAvatar) {
    PlayerStruct stored;
    stored.PlayerAvatar = PlayerAvatar{};
    stored.PlayerAvatar->hat = "chapeu";
    Keldrun::DataController::Add(stored);
    StartQuiz();
    // StartQuiz has to come first because it creates the controller that holds currentPlayer; the
    // name set on it reaches the player record when a second match is initialised.
    controllerObject->currentPlayer->SetName("Maria");
    SinglePlayerManager::Initialize();
    EXPECT_EQ(SinglePlayerManager::GetPlayerInfo(TeamColor::Azul)->PlayerName, "Maria");
    EXPECT_EQ(SinglePlayerManager::GetPlayerInfo(TeamColor::Azul)->Equips.hat, "chapeu");
}

TEST_F(MatchTest, TotalsCountFiftyPerPieAndLogTheBreakdown) {
    StartQuiz();
    auto blue = SinglePlayerManager::GetPlayerInfo(TeamColor::Azul);
    // SetPoints replaces the score instead of adding to it: the starting 200 is gone, and 150 +
    // 200 + 3 pies at 50 make the total of 500.
    blue->SetPoints(GameMode::VornaOuQuelta, 150);
    blue->SetPoints(GameMode::Pisos, 200);
    blue->SetPoints(GameMode::TortaNaCara, 3);
    // GetTotalPoints logs the breakdown, so earlier lines are dropped to make sure the text found
    // comes from the call below.
    log.Clear();
    EXPECT_EQ(blue->GetTotalPoints(), 500);
    EXPECT_TRUE(log.Contains("Points: Vorna ou Quelta - 150 | Pisos - 200 | Torta na Cara 150 | Total: 500"));
    EXPECT_EQ(SinglePlayerManager::GetWinningTeam(), blue);
}

TEST_F(MatchTest, NextTeamOfNoneIsYellow) {
    StartQuiz();
    SinglePlayerManager::Info->CurrentTurn->currentTeam = TeamColor::None;
    EXPECT_EQ(SinglePlayerManager::GetNextTeam(), TeamColor::Amarelo);
    SinglePlayerManager::Info->CurrentTurn->currentTeam = TeamColor::Amarelo;
    EXPECT_EQ(SinglePlayerManager::GetNextTeam(), TeamColor::Azul);
}

TEST_F(MatchTest, ATurnEventKeepsItsRecordAndVibratesForTheLocalSideUnlessSwitchedOff) {
    StartQuiz();
    // Later checks are relative to this count, so vibrations during the start of the quiz do not
    // matter.
    const int before = services->vibrations;
    auto turn = GameTurn::Make(TeamColor::Amarelo, GameState::Quelta);
    PublishBus(QuestionEvents::SingleChangeTurn(turn));
    // This compares pointers: the manager keeps the published record itself, not a copy.
    EXPECT_EQ(SinglePlayerManager::Info->CurrentTurn, turn);
    EXPECT_EQ(services->vibrations, before);
    PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(TeamColor::Azul, GameState::Vorna)));
    EXPECT_EQ(services->vibrations, before + 1);
    // The preference is stored as text; "False" silences the vibration although the turn is Azul's
    // again.
    engine::Preferences::SetString("vibration", "False");
    PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(TeamColor::Azul, GameState::Vorna)));
    EXPECT_EQ(services->vibrations, before + 1);
}

TEST_F(MatchTest, TheMatchStateIsUpdatedBeforeLaterListenersReadIt) {
    StartQuiz();
    struct Reader : engine::Component {
        // The start values differ from the expected ones, so a handler that never ran fails the
        // test.
        GameState seen = GameState::Minigame;
        TeamColor side = TeamColor::None;
        void OnTurn(const QuestionEvents::SingleChangeTurn&) {
            seen = SinglePlayerManager::GetState();
            side = SinglePlayerManager::GetCurrentTeam();
        }
        void OnEnable() override { SubscribeBus(this, &Reader::OnTurn); }
    };
    // Created after the quiz scene, so it subscribes after SinglePlayerManager. Its handler reads
    // the static state and not the event, which is what shows that the state was updated first.
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<Reader>();
    PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(TeamColor::Amarelo, GameState::Paga)));
    EXPECT_EQ(reader->seen, GameState::Paga);
    EXPECT_EQ(reader->side, TeamColor::Amarelo);
}

TEST_F(MatchTest, SetInativityClearsSetsAndFiresOnTheSecondMark) {
    int fired = 0;
    auto action = [&] { ++fired; };
    // The first mark is just stored; a second one while it is still set runs the action and leaves
    // the mark set.
    GameManager::SetInativity(TeamColor::Azul, true, action);
    EXPECT_EQ(fired, 0);
    GameManager::SetInativity(TeamColor::Azul, true, action);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(GameManager::Inativity[TeamColor::Azul]);
    GameManager::SetInativity(TeamColor::Azul, true, nullptr);  // no action: nothing to run
    // Clearing makes the next mark a first one again, so fired stays at 1.
    GameManager::SetInativity(TeamColor::Azul, false, action);
    GameManager::SetInativity(TeamColor::Azul, true, action);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(GameManager::Inativity[TeamColor::Amarelo]);
}

TEST_F(MatchTest, PenaltyResultBooks200AndHandsOnAfterALoss) {
    StartQuiz();
    // -1 stands for no feedback yet, as the probe writes 0 or 1.
    int changeTurn = -1;
    struct Probe : engine::Component {
        int* out = nullptr;
        void OnFeedback(const QuestionEvents::QuestionFeedbacks& e) { *out = e.changeTurn ? 1 : 0; }
        void OnEnable() override { SubscribeBus(this, &Probe::OnFeedback); }
    };
    // The probe writes through out unchecked, so the pointer has to be set before the first event
    // is published.
    engine::GameObject::Create("Probe")->AddComponent<Probe>()->out = &changeTurn;
    // Azul is on turn: the win takes it from 200 to 400, and it keeps the turn.
    PublishBus(MiniGameEvents::MiniGameFinished(true));
    EXPECT_EQ(Points(TeamColor::Azul), 400);
    EXPECT_EQ(changeTurn, 0);
    // Still Azul's turn: its loss takes Amarelo from 200 to 400, and the feedback asks for a
    // change of turn.
    PublishBus(MiniGameEvents::MiniGameFinished(false));
    EXPECT_EQ(Points(TeamColor::Amarelo), 400);
    EXPECT_EQ(changeTurn, 1);
}

TEST_F(MatchTest, LoadRandomMiniGamePicksAnActiveOneAnnouncesAndLoadsIt) {
    StartQuiz();
    auto game = [](std::string name, bool active) {
        auto g = std::make_shared<MiniGameAttribute>();
        g->Name = name;
        // Differs from Name, so the check on loadedScenes shows which of the two is loaded.
        g->StartScene = "S_" + name;
        g->IsActive = active;
        return std::shared_ptr<const MiniGameAttribute>(g);
    };
    miniGames->LoadRandomMiniGame();  // nothing to load
    EXPECT_TRUE(services->loadedScenes.empty());
    miniGames->miniGames = {game("Choque", false), game("Mesa", true), game("Maca", true)};
    // Each active game draws one key and the lowest wins: 0.1 puts Maca ahead of Mesa with 0.9.
    // Choque is inactive and draws none.
    random->floats = {0.9f, 0.1f};  // keys of Mesa and Maca
    miniGames->OnLoadMiniGameRequest(MiniGameEvents::LoadMiniGame(false));
    EXPECT_TRUE(services->loadedScenes.empty());
    miniGames->OnLoadMiniGameRequest(MiniGameEvents::LoadMiniGame(true));
    ASSERT_TRUE(miniGames->m_activeMiniGame);
    EXPECT_EQ(miniGames->m_activeMiniGame->Name, "Maca");
    EXPECT_EQ(services->loadedScenes, std::vector<std::string>{"S_Maca"});
    EXPECT_TRUE(quiz->LockQuestions());  // MiniGameStarted reached the rules
}

// ---- turn-based match state over the roster

namespace {
class FakeRoster : public engine::Component, public Multiplayer::IRoomRoster {
public:
    std::vector<GameClient::Scripts::WebPlayer> players;
    uint16_t own = 0;
    std::vector<GameClient::Scripts::WebPlayer> GetWebPlayers() const override { return players; }
    uint16_t LocalConnectionID() const override { return own; }
};

GameClient::Scripts::WebPlayer Web(uint16_t id, const char* name, TeamColor c) {
    GameClient::Scripts::WebPlayer w(id, std::string("backend-") + name, name, PlayerAvatar{});
    w.SetPlayerColor(c);
    return w;
}
}  // namespace

class MultiplayerStateTest : public MatchTest {
protected:
    // Fills the roster before Initialize, which builds the players from it. The local player (id
    // 7) comes first and the remote one (id 9) second, an order that decides ties. With localColor
    // None the remote side becomes Azul, so nobody is Amarelo.
    void Build(TeamColor localColor) {
        auto* go = engine::GameObject::Create("Online");
        controller = go->AddComponent<Controller>();
        roster = go->AddComponent<FakeRoster>();
        const TeamColor remote = localColor == TeamColor::Azul ? TeamColor::Amarelo : TeamColor::Azul;
        roster->players = {Web(7, "Local", localColor), Web(9, "Remote", remote)};
        roster->own = 7;
        go->AddComponent<MultiplayerManager>();
        MultiplayerManager::Initialize();
    }
    Controller* controller = nullptr;
    FakeRoster* roster = nullptr;
};

TEST_F(MultiplayerStateTest, LocalYellowPlayer) {
    // Set on purpose beforehand, to show that the Initialize call in Build clears the marks.
    GameManager::Inativity[TeamColor::Azul] = true;
    Build(TeamColor::Amarelo);
    EXPECT_EQ(MultiplayerManager::LocalTeamColor(), TeamColor::Amarelo);
    EXPECT_EQ(MultiplayerManager::GetCurrentTeam(), TeamColor::Azul);
    EXPECT_FALSE(MultiplayerManager::IsMyTurn());
    EXPECT_FALSE(GameManager::Inativity[TeamColor::Azul]);
    EXPECT_EQ(MultiplayerManager::GetPlayerInfo(TeamColor::Azul)->PointsOf(GameMode::VornaOuQuelta), 200);
    EXPECT_EQ(MultiplayerManager::GetPlayerInfo(TeamColor::Amarelo)->PointsOf(GameMode::VornaOuQuelta), 200);
    // The cast picks the lookup by connection id instead of the one by team colour.
    EXPECT_EQ(MultiplayerManager::GetPlayerInfo(uint16_t(9))->PlayerName, "Remote");
    EXPECT_EQ(MultiplayerManager::GetPlayerInfo(uint16_t(3)), nullptr);
    // A tie goes to the later player of the list.
    EXPECT_EQ(MultiplayerManager::GetWinningTeam()->PlayerName, "Remote");
    // One point makes it 201 against 200, so the order of the list no longer decides.
    MultiplayerManager::GrantPlayerPoints(TeamColor::Amarelo, GameMode::VornaOuQuelta, 1);
    EXPECT_EQ(MultiplayerManager::GetWinningTeam()->PlayerName, "Local");
}

TEST_F(MultiplayerStateTest, PlayersWithoutAColourAreNotFoundByColour) {
    // The local player has no colour and the remote one is Azul, so a lookup of Amarelo gives null
    // and setting its points does nothing.
    Build(TeamColor::None);
    EXPECT_EQ(MultiplayerManager::GetPlayerInfo(TeamColor::Amarelo), nullptr);
    MultiplayerManager::SetPlayerPoints(TeamColor::Amarelo, GameMode::VornaOuQuelta, 5);  // none: nothing happens
    EXPECT_FALSE(log.HasErrors());
}

TEST_F(MultiplayerStateTest, InactivityOfTheRemoteSideIsAVictoryOfTheLocalSideADefeat) {
    Build(TeamColor::Azul);
    PublishBus(ConnectionEvents::Inativity(TeamColor::Amarelo));
    EXPECT_TRUE(controller->GetVictory());
    EXPECT_EQ(services->toasts.back(), "PlayerQuit");
    PublishBus(ConnectionEvents::Inativity(TeamColor::Azul));
    EXPECT_FALSE(controller->GetVictory());
    EXPECT_EQ(services->toasts.back(), "PlayerInactive");
    // The single-player inactivity record is not its business.
    PublishBus(ConnectionEvents::SingleInativity(TeamColor::Azul));
    EXPECT_EQ(services->toasts.size(), 2u);
}

TEST_F(MultiplayerStateTest, FollowsTheTurnBasedTurnRecord) {
    Build(TeamColor::Azul);
    auto turn = GameTurn::Make(TeamColor::Amarelo, GameState::Quelta);
    PublishBus(QuestionEvents::ChangeTurn(turn));
    EXPECT_EQ(MultiplayerManager::Info->CurrentTurn, turn);
    // Changes the team and leaves the state alone, so Quelta from the event above is still there.
    MultiplayerManager::SetTurnTeam(TeamColor::Azul);
    EXPECT_EQ(MultiplayerManager::GetState(), GameState::Quelta);
    EXPECT_TRUE(MultiplayerManager::IsMyTurn());
}

TEST_F(MatchTest, PauseFlags) {
    auto* go = engine::GameObject::Create("Pause");
    auto* pause = go->AddComponent<PauseManager>();
    auto* conn = go->AddComponent<ConnectionInGameManager>();
    pause->PauseGame(true);
    EXPECT_TRUE(pause->MyGameIsPause);
    // The engine raises what the window reports.
    struct Case {
        const char* name;
        void (engine::Engine::*report)(bool);
        // True means focused for SetApplicationFocus but minimised for SetApplicationPaused, so
        // the same value pulls the pause flag in opposite directions.
        bool value;
        bool paused;
        bool connPaused;
    };
    // The rows run in order on the same components, each starting from where the last one ended.
    // Losing focus raises just the pause manager's flag; minimising raises the connection
    // manager's flag as well.
    const Case cases[] = {
        {"focus back", &engine::Engine::SetApplicationFocus, true, false, false},
        {"focus lost", &engine::Engine::SetApplicationFocus, false, true, false},
        {"focus back again", &engine::Engine::SetApplicationFocus, true, false, false},
        {"minimised", &engine::Engine::SetApplicationPaused, true, true, true},
        {"restored", &engine::Engine::SetApplicationPaused, false, false, false},
    };
    pause->MyGameIsPause = true;
    // Starts out of focus and paused, so the first row has something to change.
    engine::Engine::Current().SetApplicationFocus(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (engine::Engine::Current().*c.report)(c.value);
        EXPECT_EQ(pause->MyGameIsPause, c.paused);
        EXPECT_EQ(conn->pause, c.connPaused);
    }
    // A disabled component hears nothing.
    pause->SetEnabled(false);
    // The last row left the flag false, and losing focus would turn it true if the disabled
    // component still listened.
    engine::Engine::Current().SetApplicationFocus(false);
    EXPECT_FALSE(pause->MyGameIsPause);
    EXPECT_EQ(TimeManager::Time, 30.0);
}

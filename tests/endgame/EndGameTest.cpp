/*
 * Plays whole matches into the end screens, with an embedded backend on a temporary database and
 * scripted ads. The fixture boots scenes, managers, services and a guest login; the tests then end
 * a match, press buttons, step frames and read back coins, statistics, preferences and loaded
 * scenes. Answers arrive while frames are stepped, so the helpers wait for them before a value is
 * compared. The account lives in the database for the whole test, so balances and statistics add
 * up from case to case, while deleting the preferences clears just the local bonus window. A
 * derived fixture opens the walk-over screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameMatchServices.h"
#include "app/GameScenes.h"
#include "app/GuestSession.h"
#include "app/SceneTable.h"
#include "backend/BackendInfos.h"
#include "backend/CloudScripts.h"
#include "backend/Controller.h"
#include "backend/NetworkController.h"
#include "backend/PlayerStruct.h"
#include "engine/core/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "foundation/framework/DataController.h"
#include "foundation/modal/GenericModalController.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/scenes/FadeManager.h"
#include "match/avatars/MatchSides.h"
#include "match/endgame/EndGameBonus.h"
#include "match/endgame/EndGameController.h"
#include "match/endgame/EndGameRageController.h"
#include "match/endgame/EndGameStatistics.h"
#include "match/pause/PauseController.h"
#include "match/state/SinglePlayerManager.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendLocalSetup.h"
#include "platform/http/HttpClient.h"
#include "platform/reports/LocalReportLog.h"
#include "tests/support/UiFixture.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;
using Json = nlohmann::json;

namespace {

// The game's services with the ads and the online hooks scripted.
class ScriptedServices : public GameMatchServices {
public:
    // Keeps the callback without calling it, so the test decides when the ad ends and how. A later
    // request replaces one still pending.
    void RequestRewarded(const std::string& placement, std::function<void(RewardedResult)> onResult) override {
        rewarded.push_back(placement);
        pending = std::move(onResult);
    }
    void RequestInterstitial(const std::string& placement) override { interstitials.push_back(placement); }
    void PrepareReview() override { ++reviews; }
    void MarkMatchEnded() override { ++matchEnded; }
    // Answers the pending rewarded request, as the ad service would in a later frame.
    void Answer(RewardedResult r) {
        // The callback is moved out and the member cleared before the call. A callback that asks
        // for another ad can then store its request without having it wiped, and an Answer with
        // nothing pending does nothing.
        auto cb = std::move(pending);
        pending = {};
        if (cb) cb(r);
    }
    std::vector<std::string> rewarded, interstitials;
    std::function<void(RewardedResult)> pending;
    int reviews = 0, matchEnded = 0;
};

// The end screens against the embedded backend on a temporary database, logged in as a guest,
// as the game starts it.
class EndGameTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The process id and the test name keep tests running side by side off each other's
        // database.
        dir = std::filesystem::temp_directory_path() /
              ("endgame-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left behind under the same process id would bring its old coins into the
        // balances checked here.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Boot();
    }
    void TearDown() override {
        platform::LocalReportLog::SetDirectory({});
        UiTest::TearDown();
        // Deleted last, after the report log has been pointed elsewhere and the base fixture has
        // been torn down.
        std::filesystem::remove_all(dir);
    }
    // What a start of the game does: scenes, managers, the backend on its file, the guest login.
    void Boot() {
        RegisterScenes();
        CreatePersistentManagers();
        services = std::make_shared<ScriptedServices>();
        MatchServices::Set(services);
        // Read through the member at each call, so the bonus window is measured against wallNow
        // and not the machine's clock.
        EndGameBonus::clock = [this] { return wallNow; };
        platform::LocalReportLog::SetDirectory(dir / "reports");
        // The path is the same at each boot of a test. That is what lets the account outlive
        // Restart.
        platform::BackendClient::SetShared(
            platform::CreateConfiguredBackendClient(platform::HttpClient::Shared(), (dir / "backend.sqlite").string()));
        // The order matters: the shared client is replaced first, then the controller is reset,
        // and the guest login runs after both.
        Norv::Backend::NetworkController::Reset();
        bool done = false, ok = false;
        // The result is stored before done is raised, since the wait ends on done. The two asserts
        // below tell a login that never answered from one that was refused.
        StartGuestSession("end-screen-tester", [&](bool r) {
            ok = r;
            done = true;
        });
        ASSERT_TRUE(StepUntil([&] { return done; }, 600));
        ASSERT_TRUE(ok);
        // An empty scene in the place of the match. Loading it also removes an open end screen,
        // which is how the cases below leave one match before starting the next.
        Register("Quiz", [](engine::Scene&) {});
        LoadNow("Quiz");
        StepSeconds(0.6);  // the start fade
    }
    void Restart() {
        // Boot runs again but SetUp does not, so the directory with the database is kept. The
        // scripted services are new, with empty records.
        RestartEngine();
        Boot();
    }

    // A single-player match with these totals, ended by the rules with this outcome.
    void EndMatch(int blue, int yellow, bool victory) {
        // Starts a new match, so it has to come before the points are set.
        SinglePlayerManager::Initialize();
        SinglePlayerManager::SetPlayerPoints(TeamColor::Azul, GameMode::VornaOuQuelta, blue);
        SinglePlayerManager::SetPlayerPoints(TeamColor::Amarelo, GameMode::VornaOuQuelta, yellow);
        MatchSides::PrepareSinglePlayer();
        // The outcome is passed apart from the points, so a match can be lost with the higher
        // total, as in the 400 to 0 walk-over below.
        SinglePlayerManager::WO_EndGame(victory, {});
        // A failed assert leaves this helper but not the test that called it, which is why callers
        // check the screen for null before using it.
        ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<EndGameController>() != nullptr; }, 120));
        StepSeconds(3);  // the curtain, the entry and the backend's answers
    }
    EndGameController* Screen() { return engine::FindObjectOfType<EndGameController>(); }
    // Looks the screen up anew on each call and gives null once it is gone, so nothing stale is
    // kept across a scene load.
    EndGameUI* View() { return Screen() ? Screen()->endGameUI.Get() : nullptr; }
    // The marker tells a reference that was not set from a text that is empty.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->ParsedText() : "(none)"; }
    // Reads the object's own flag and ignores its parents, unlike TextShown, which asks for the
    // whole hierarchy to be active.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveSelf(); }

    int Balance() {
        // Stays -1 if the request fails or never answers, so a failure cannot pass for an empty
        // account.
        int coins = -1;
        bool done = false;
        Norv::Backend::NetworkController::Instance().GetMoney(BackendInfos::MONEY_ID, [&](int c) {
            coins = c;
            done = true;
        }, [&](const Norv::Backend::BackendError&) { done = true; });
        StepUntil([&] { return done; }, 600);
        return coins;
    }
    // Statistic name -> value, read back through the client.
    std::map<std::string, int> Statistics() {
        std::map<std::string, int> out;
        bool done = false;
        platform::BackendClient::Shared()->Call(
            "GetPlayerStatistics", {{"StatisticNames", {"Score", "Plays", "Loses", "WinRate", "RankingSemanal"}}},
            [&](const platform::BackendCallResult& r) {
                // A failed call leaves the map empty. Indexing a missing name then gives 0, so
                // tests that care whether a statistic exists use count instead.
                if (r.ok)
                    for (const auto& s : r.data["Statistics"]) out[s["StatisticName"].get<std::string>()] = s["Value"].get<int>();
                done = true;
            });
        StepUntil([&] { return done; }, 600);
        return out;
    }
    void Press(const engine::Ref<engine::Button>& b) {
        ASSERT_TRUE(b);
        // The tap is followed by two frames so that its effects are in place when the test goes
        // on.
        Tap(b->gameObject());
        Step(2);
    }
    static bool TextShown(const std::string& text) {
        // Compares the whole parsed text, and a match on an inactive object does not count.
        for (auto* t : engine::FindObjectsOfType<engine::Text>())
            if (t->gameObject()->ActiveInHierarchy() && t->ParsedText() == text) return true;
        return false;
    }
    bool MenuOnly() {
        // The menu has to replace the other two scenes: a menu loaded on top of a remaining end
        // screen fails here.
        return engine::SceneManager::IsLoaded("MainMenu") && !engine::SceneManager::IsLoaded("End Game") &&
               !engine::SceneManager::IsLoaded("Quiz");
    }

    std::filesystem::path dir;
    std::shared_ptr<ScriptedServices> services;
    // Fixed, so that a window stored as three hours old is exactly that old.
    std::time_t wallNow = *EndGameBonus::Parse("12/30/2026 15:00:00");
    bool screenshotTaken = false;
};

TEST_F(EndGameTest, CoinsFollowTheOutcomeAndStayInTheAccountAfterARestart) {
    struct Case {
        const char* name;
        bool victory;
        int blue, yellow;
        const char* blueCoins;
        const char* yellowCoins;
        const char* blueScore;
        const char* yellowScore;
        bool blueMark;
        int granted;
        const char* bonus;
    } cases[] = {
        {"win", true, 650, 100, "120", "40", "+650pts", "100pts", true, 120, "+ 60 "},
        {"loss", false, 200, 250, "40", "120", "+200pts", "250pts", false, 40, "+ 20 "},
        {"walk-over lost while ahead", false, 400, 0, "40", "120", "+400pts", "0pts", false, 40, "+ 20 "},
    };
    int balance = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the bonus window but not the account, so each case offers the first bonus, 60 of
        // 120 or 20 of 40, while the balance keeps growing.
        engine::Preferences::DeleteAll();
        EndMatch(c.blue, c.yellow, c.victory);
        auto* ui = View();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(TextOf(ui->coinTxtBlue), c.blueCoins);
        EXPECT_EQ(TextOf(ui->coinTxtYellow), c.yellowCoins);
        EXPECT_EQ(TextOf(ui->scoreTxtBlue), c.blueScore);  // the "+" on the local side
        EXPECT_EQ(TextOf(ui->scoreTxtYellow), c.yellowScore);
        // The coin holder belongs to the local player's side, blue, also when yellow wins. The
        // victory mark below is what follows the outcome.
        EXPECT_TRUE(Shown(ui->coinHolderBlue));
        EXPECT_FALSE(Shown(ui->coinHolderYellow));
        EXPECT_EQ(Shown(ui->victoryBlue), c.blueMark);
        EXPECT_EQ(Shown(ui->victoryYellow), !c.blueMark);
        EXPECT_EQ(TextOf(ui->bonusPrize), c.bonus);
        // Runs through 120, 160 and 200. The last sum is compared again after the restart, which
        // shows that the coins were written to the database.
        balance += c.granted;
        EXPECT_EQ(Balance(), balance);
        LoadNow("Quiz");
    }
    Restart();
    EXPECT_EQ(Balance(), balance);
    // Losses and the walk-over count as plays too.
    EXPECT_EQ(Statistics()["Plays"], 3);
}

// The record follows the kind of match recorded when it started, not the connection at the end.
TEST_F(EndGameTest, ASinglePlayerMatchReadsItsOwnRecordEvenWhenConnectedAtTheEnd) {
    SinglePlayerManager::Initialize();
    EXPECT_EQ(MatchContext::Current().matchKind, MatchContext::Kind::SinglePlayer);
    EXPECT_FALSE(MatchContext::Current().friendMatch);
    // Set once the match has started. A screen that picked its record by the connection would now
    // pass over the 650 points set on the single-player one.
    MatchContext::Current().isConnected = [] { return true; };
    SinglePlayerManager::SetPlayerPoints(TeamColor::Azul, GameMode::VornaOuQuelta, 650);
    SinglePlayerManager::WO_EndGame(true, {});
    StepSeconds(3);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(Screen()->totalScoreToGrant, 650);
    EXPECT_EQ(TextOf(View()->scoreTxtBlue), "+650pts");
    EXPECT_EQ(TextOf(View()->coinTxtBlue), "120");
    EXPECT_EQ(Balance(), 120);
}

TEST_F(EndGameTest, TheBackendGrantsEachKindOncePerMatch) {
    // Ending the match already grants its 120 coins, so asking for them again in the first case
    // must be refused.
    EndMatch(650, 100, true);
    const std::string match = MatchContext::Current().matchId;
    ASSERT_FALSE(match.empty());
    ASSERT_EQ(Balance(), 120);
    struct Case {
        const char* name;
        // Success and failure both end in one bool, and the empty optional in the loop means no
        // answer yet.
        std::function<void(std::function<void(bool)>)> call;
        // The rows depend on their order. The refused 61 must not use up the match's bonus, since
        // the 60 after it has to succeed and bring 120 to 180.
        bool ok;
        int balance;
    } cases[] = {
        {"coins of the same match again",
         [&](auto done) { Norv::Backend::CloudScripts::GrantMatchCoins(match, true, [done](auto&) { done(true); }, [done](auto&) { done(false); }); },
         false, 120},
        {"a bonus over half the match's coins",
         [&](auto done) { Norv::Backend::CloudScripts::GrantMatchBonus(match, 61, [done](auto&) { done(true); }, [done](auto&) { done(false); }); },
         false, 120},
        {"a bonus of another match", [&](auto done) {
             Norv::Backend::CloudScripts::GrantMatchBonus("match-none", 10, [done](auto&) { done(true); }, [done](auto&) { done(false); });
         },
         false, 120},
        {"the bonus", [&](auto done) { Norv::Backend::CloudScripts::GrantMatchBonus(match, 60, [done](auto&) { done(true); }, [done](auto&) { done(false); }); },
         true, 180},
        {"the bonus again", [&](auto done) { Norv::Backend::CloudScripts::GrantMatchBonus(match, 60, [done](auto&) { done(true); }, [done](auto&) { done(false); }); },
         false, 180},
        {"ranking points", [&](auto done) { Norv::Backend::CloudScripts::AddMatchRanking(match, 650, [done](auto&) { done(true); }, [done](auto&) { done(false); }); },
         true, 180},
        {"ranking points of the same match again",
         [&](auto done) { Norv::Backend::CloudScripts::AddMatchRanking(match, 650, [done](auto&) { done(true); }, [done](auto&) { done(false); }); },
         false, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<bool> result;
        c.call([&](bool ok) { result = ok; });
        ASSERT_TRUE(StepUntil([&] { return result.has_value(); }, 600));
        EXPECT_EQ(*result, c.ok);
        // Checked after refusals as well, to catch a call that reports failure but still pays.
        EXPECT_EQ(Balance(), c.balance);
    }
    EXPECT_EQ(Statistics()["RankingSemanal"], 650);
    // The ranking of one match is capped by the service's settings.
    std::optional<bool> capped;
    // A new match id, so the call is not refused as a repeat. The million is accepted but adds
    // 10000, which makes 10650 with the 650 from before.
    Norv::Backend::CloudScripts::AddMatchRanking("match-huge", 1000000, [&](auto&) { capped = true; }, [&](auto&) { capped = false; });
    ASSERT_TRUE(StepUntil([&] { return capped.has_value(); }, 600));
    EXPECT_TRUE(*capped);
    EXPECT_EQ(Statistics()["RankingSemanal"], 650 + 10000);
}

TEST_F(EndGameTest, AnswersAfterThePlayerLeftLoadNoSceneAndCrashNothing) {
    // Statistics refused (no session): the failure comes back after the screen is gone.
    for (bool loggedOut : {false, true}) {
        SCOPED_TRACE(loggedOut ? "failing answers" : "successful answers");
        if (loggedOut) platform::BackendClient::Shared()->ForgetCredentials();
        SinglePlayerManager::Initialize();
        Controller::Instance()->SetVictory(true);
        LoadNow("End Game", engine::LoadSceneMode::Additive);
        Step();  // Start: the requests are out
        LoadNow("Quiz");  // the player is gone before any answer
        int loads = 0;
        // Connected after the load of Quiz, so that load is not counted. The handler refers to a
        // local variable and is disconnected before the variable goes out of scope.
        auto c = engine::SceneManager::SceneLoaded().Add([&](engine::Scene*, engine::LoadSceneMode) { ++loads; });
        StepSeconds(2);
        c.Disconnect();
        EXPECT_EQ(loads, 0);
        EXPECT_TRUE(engine::SceneManager::IsLoaded("Quiz"));
    }
    // Shows that the failing answer really came back. Without this, zero loads could just mean
    // that nothing was answered.
    EXPECT_TRUE(log.Contains("Erro ao atualizar estatísticas do Jogador: NotAuthenticated"));
}

TEST_F(EndGameTest, EarnedBonusGrantsCountsTheWindowAndLeavesWithoutAnInterstitial) {
    EndMatch(650, 100, true);
    auto* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->BonusPrize(), 60);
    Press(screen->btnDoublePrize);
    Press(screen->btnDoublePrize);  // a second tap while the ad is up asks nothing more
    ASSERT_EQ(services->rewarded, std::vector<std::string>{"End Game"});
    services->Answer(RewardedResult::Earned);
    EXPECT_TRUE(screen->AlreadySeeAd());
    // The default is -1, so 0 also shows that opening the screen had already written the window's
    // count.
    EXPECT_EQ(engine::Preferences::GetInt(EndGameBonus::COUNT_KEY, -1), 0);  // not before the grant succeeds
    // The toast, the grant, then the menu with no interstitial.
    Step(2);
    EXPECT_TRUE(TextShown(NotificationManager::GetNotification(NotificationTypes::WatchedRewardedEndGame)->notificationText));
    StepSeconds(2);
    EXPECT_EQ(engine::Preferences::GetInt(EndGameBonus::COUNT_KEY, -1), 1);
    // The match's 120 coins plus the bonus of 60.
    EXPECT_EQ(Balance(), 180);
    EXPECT_TRUE(services->interstitials.empty());
    EXPECT_TRUE(MenuOnly());
}

// The ad ends after the player left: the bonus is still granted and counted, nothing loads.
TEST_F(EndGameTest, AnAdEarnedAfterLeavingStillGrantsAndCountsTheBonus) {
    EndMatch(650, 100, true);
    ASSERT_NE(Screen(), nullptr);
    Press(Screen()->btnDoublePrize);
    // The screen goes while the ad is still up. Its callback stays with the scripted services and
    // must work without the controller.
    LoadNow("Quiz");
    ASSERT_EQ(Screen(), nullptr);
    int loads = 0;
    auto c = engine::SceneManager::SceneLoaded().Add([&](engine::Scene*, engine::LoadSceneMode) { ++loads; });
    services->Answer(RewardedResult::Earned);
    StepSeconds(2);
    c.Disconnect();
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(Balance(), 180);
    EXPECT_EQ(engine::Preferences::GetInt(EndGameBonus::COUNT_KEY, -1), 1);
    EXPECT_TRUE(services->interstitials.empty());
}

// An ad that was not earned must leave the button usable: no bonus, no count, the screen still
// open, and a new request accepted.
TEST_F(EndGameTest, AClosedOrFailedAdChangesNothing) {
    for (auto r : {RewardedResult::Closed, RewardedResult::Failed}) {
        SCOPED_TRACE(int(r));
        engine::Preferences::DeleteAll();
        EndMatch(650, 100, true);
        auto* screen = Screen();
        ASSERT_NE(screen, nullptr);
        Press(screen->btnDoublePrize);
        services->Answer(r);
        StepSeconds(2);
        EXPECT_FALSE(screen->AlreadySeeAd());
        EXPECT_EQ(engine::Preferences::GetInt(EndGameBonus::COUNT_KEY, -1), 0);
        EXPECT_TRUE(engine::SceneManager::IsLoaded("End Game"));
        // The button asks again.
        Press(screen->btnDoublePrize);
        // Answer cleared the callback of the first request, so one being there again means that
        // the second press asked for another ad.
        EXPECT_TRUE(services->pending != nullptr);
        services->Answer(RewardedResult::Closed);
        LoadNow("Quiz");
    }
    EXPECT_EQ(Balance(), 240);  // the two matches' coins, no bonus
}

TEST_F(EndGameTest, TheThirdBonusOfAWindowOffers48AfterAWin) {
    // Three hours old, so the window is still open and its count of 2 holds: 60 less two steps of
    // 6 is 48.
    engine::Preferences::SetString(EndGameBonus::LAST_KEY, EndGameBonus::Format(wallNow - 3 * 3600));
    engine::Preferences::SetInt(EndGameBonus::COUNT_KEY, 2);
    EndMatch(650, 100, true);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->BonusPrize(), 48);
    EXPECT_EQ(TextOf(View()->bonusPrize), "+ 48 ");
}

TEST_F(EndGameTest, ASecondBonusTapShowsTheDialogThenTheMenu) {
    EndMatch(650, 100, true);
    auto* screen = Screen();
    ASSERT_NE(screen, nullptr);
    Press(screen->btnDoublePrize);
    services->Answer(RewardedResult::Earned);
    // Called on the controller and not tapped, so the case does not depend on whether the fade
    // lets a tap through.
    screen->OnClickDoublePrize();  // a second press during the fade to the menu
    // Long enough for the dialog to open and short enough to look at it before the menu takes
    // over.
    StepSeconds(0.2);
    ASSERT_TRUE(engine::SceneManager::IsLoaded("GenericModal"));
    auto* dialog = engine::FindObjectOfType<Keldrun::UIGenericModal>();
    ASSERT_NE(dialog, nullptr);
    // Compares just the start, so text after the fixed sentence does not matter.
    EXPECT_THAT(TextOf(dialog->textDescription), ::testing::StartsWith(EndGameController::ALREADY_TAKEN_TEXT));
    EXPECT_EQ(TextOf(dialog->textButtonContinue), "Entendi!");
    dialog->buttonContinue->Click();
    StepSeconds(2);
    EXPECT_TRUE(MenuOnly());
    // The second press led to the dialog and asked for no second ad.
    EXPECT_EQ(services->rewarded.size(), 1u);
}

TEST_F(EndGameTest, BackToMenuShowsTheInterstitialOnceAndFadesToTheMenuAlone) {
    EndMatch(200, 250, false);
    auto* screen = Screen();
    ASSERT_NE(screen, nullptr);
    Press(screen->btnMainMenu);
    Press(screen->btnMainMenu);
    // Two presses, one interstitial. The review and match-ended hooks below must also run once.
    EXPECT_EQ(services->interstitials, std::vector<std::string>{"End Game"});
    EXPECT_TRUE(Keldrun::FadeManager::Instance()->IsFading());
    // The menu loads when the fade gets there, not at the press. The counter is therefore
    // connected in time to see that load.
    EXPECT_FALSE(engine::SceneManager::IsLoaded("MainMenu"));
    int menuLoads = 0;
    // The comparison adds 1 for the menu and 0 for other scenes.
    auto c = engine::SceneManager::SceneLoaded().Add([&](engine::Scene* s, engine::LoadSceneMode) { menuLoads += s->Name() == "MainMenu"; });
    StepSeconds(2);
    c.Disconnect();
    EXPECT_EQ(menuLoads, 1);
    EXPECT_TRUE(MenuOnly());
    EXPECT_EQ(services->reviews, 1);
    EXPECT_EQ(services->matchEnded, 1);
}

TEST_F(EndGameTest, StatisticsAfterAWinALossAndAQuit) {
    struct Step_ {
        const char* name;
        enum { Win, Loss, Quit } what;
        // Running totals of one account. Score adds the points of won matches alone, so it stays
        // at 650 through the loss and the quit. The rate is cut to a whole number: 1 win in 3
        // plays gives 33.
        int score, plays, loses, winRate;
    } steps[] = {
        {"a win", Step_::Win, 650, 1, 0, 100},
        {"a loss", Step_::Loss, 650, 2, 1, 50},
        {"a quit (counted and sent at once)", Step_::Quit, 650, 3, 2, 33},
        {"a win after the quit", Step_::Win, 1300, 4, 2, 50},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.what == Step_::Quit) {
            SinglePlayerManager::Initialize();
            // Quitting goes through the pause controller and opens no end screen, yet it must
            // count as a play and a loss.
            engine::GameObject::Create("Pause")->AddComponent<PauseController>()->Quit();
            StepSeconds(2);
        } else {
            EndMatch(s.what == Step_::Win ? 650 : 200, s.what == Step_::Win ? 100 : 250, s.what == Step_::Win);
            LoadNow("Quiz");
        }
        auto stats = Statistics();
        EXPECT_EQ(stats["Score"], s.score);
        EXPECT_EQ(stats["Plays"], s.plays);
        EXPECT_EQ(stats["Loses"], s.loses);
        EXPECT_EQ(stats["WinRate"], s.winRate);
        // Uses count because indexing would insert the name with a 0 and hide that the statistic
        // is missing.
        EXPECT_EQ(stats.count("RankingSemanal"), 0u);  // personal data not filled
    }
}

TEST(EndGameStatisticsRate, LossesAbovePlaysGiveNoWinsNotANegativeRate) {
    struct Case {
        // With 1 play and 3 losses a plain formula would give -200, and with 0 plays it would
        // divide by zero. Both must read as 0.
        int plays, loses, rate;
    } cases[] = {{0, 0, 0}, {1, 0, 100}, {4, 1, 75}, {3, 3, 0}, {1, 3, 0}, {0, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.plays) + "/" + std::to_string(c.loses));
        PlayerInfo p;
        p.Plays = c.plays;
        p.Loses = c.loses;
        EXPECT_EQ(EndGameStatistics::WinRate(p), c.rate);
        // Relies on the win rate being the last entry of Values, so a statistic added after it
        // would break this check.
        EXPECT_EQ(EndGameStatistics::Values(p).back().Value, c.rate);
    }
}

TEST_F(EndGameTest, TheRankingGoesOnlyForAFilledProfileOutsideFriendMatches) {
    struct Case {
        const char* name;
        bool friendMatch, filled, ranked;
    } cases[] = {
        {"filled, random match", false, true, true},
        {"filled, friend match", true, true, false},
        {"not filled", false, false, false},
    };
    int ranking = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStruct record;
        // Without this the personal data stays unset, which is what makes a profile count as not
        // filled.
        if (c.filled) record.PlayerPersonal = PlayerPersonal{std::string("Ana"), std::string("01/01/2000"), std::string("11999999999")};
        Keldrun::DataController::Add(record);
        SinglePlayerManager::Initialize();
        // Set after Initialize, which starts a single-player match with the flag off.
        MatchContext::Current().friendMatch = c.friendMatch;
        SinglePlayerManager::SetPlayerPoints(TeamColor::Azul, GameMode::VornaOuQuelta, 500);
        SinglePlayerManager::WO_EndGame(true, {});
        StepSeconds(3);
        // Goes to 500 in the first case and must stay there. A friend match or an unfilled profile
        // that was ranked would show up as 1000.
        if (c.ranked) ranking += 500;
        EXPECT_EQ(Statistics()["RankingSemanal"], ranking);
        LoadNow("Quiz");
    }
}

TEST_F(EndGameTest, AFailedUploadLogsReportsAndLoadsTheMenuWithoutAFade) {
    // Dropped before the match ends, so the upload made by the end screen is the one refused.
    platform::BackendClient::Shared()->ForgetCredentials();
    EndMatch(650, 100, true);
    EXPECT_TRUE(log.Contains("Erro ao atualizar estatísticas do Jogador: NotAuthenticated - "));
    // The menu is already there after EndMatch, whose last wait covers the failed upload and the
    // load that follows it.
    EXPECT_TRUE(MenuOnly());
    EXPECT_FALSE(Keldrun::FadeManager::Instance()->IsFading());
    std::ifstream crash(dir / "reports" / "crash.log");
    std::string line;
    std::getline(crash, line);
    // The searched text stops before the accented letter, so the check does not depend on how the
    // log writes it.
    EXPECT_NE(line.find("Erro ao atualizar estat"), std::string::npos) << line;
}

TEST_F(EndGameTest, PlaysAndLossesCountOncePerMatch) {
    SinglePlayerManager::Initialize();
    SinglePlayerManager::WO_EndGame(false, {});
    SinglePlayerManager::WO_EndGame(false, {});  // the rules ending it again
    // A reference to the player itself, kept across the scene load, so the later checks see the
    // same counters go on from 1 to 2.
    auto& player = *Controller::Instance()->currentPlayer;
    EXPECT_EQ(player.Plays, 1);
    EXPECT_EQ(player.Loses, 1);
    LoadNow("Quiz");
    SinglePlayerManager::Initialize();
    engine::GameObject::Create("Pause")->AddComponent<PauseController>()->Quit();
    // No frame is stepped after Quit: the counters must change within the call, without waiting
    // for the backend.
    EXPECT_EQ(player.Plays, 2);
    EXPECT_EQ(player.Loses, 2);
}

// The walk-over screen.
class EndGameRageTest : public EndGameTest {
protected:
    EndGameRageController* Open(bool victory) {
        SinglePlayerManager::Initialize();
        MatchSides::PrepareSinglePlayer();
        // The outcome is set directly and the match is not ended by the rules, so the walk-over
        // scene is tested without the usual end screen.
        Controller::Instance()->SetVictory(victory);
        LoadNow("EndGameRageQuit");
        StepSeconds(0.6);
        return engine::FindObjectOfType<EndGameRageController>();
    }
    // Name and loop flag of the animation on track 0 of the blue skeleton. If any part is missing
    // the name is empty, so a comparison fails instead of following a null pointer.
    static std::pair<std::string, bool> Playing() {
        auto* skeleton = MatchSides::Skeleton(TeamColor::Azul);
        auto entry = skeleton && skeleton->GetAnimationState() ? skeleton->GetAnimationState()->GetCurrent(0) : nullptr;
        if (!entry || !entry->GetAnimation()) return {"", false};
        return {entry->GetAnimation()->name, entry->Loop()};
    }
};

TEST_F(EndGameRageTest, VictoryAndDefeatWithTheirAnimationsAndStatisticsOnly) {
    for (bool victory : {true, false}) {
        SCOPED_TRACE(victory ? "victory" : "defeat");
        auto* screen = Open(victory);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Shown(screen->victory), victory);
        EXPECT_EQ(Shown(screen->defeat), !victory);
        EXPECT_EQ(screen->feedbackAnimator->LastTrigger(), victory ? "Right" : "Wrong");
        if (victory) {
            EXPECT_EQ(Playing(), std::make_pair(std::string("Right"), true));
        } else {
            // The defeat animation plays once, unlike the looping victory one. The six seconds
            // below give it time to end and hand over to the looping idle.
            EXPECT_EQ(Playing(), std::make_pair(std::string("Cena_Torta_PERDE"), false));
        }
        // Taken before the long wait, while the first animation is still on.
        Screenshot(testsupport::OutputPath(victory ? "endgame_walkover_victory.png" : "endgame_walkover_defeat.png"));
        StepSeconds(6);
        if (!victory) EXPECT_EQ(Playing(), std::make_pair(std::string("Torta_Idle"), true));
        EXPECT_TRUE(screen->StatisticsSent());
        EXPECT_EQ(SinglePlayerManager::Info, nullptr);  // reset once the statistics are in
    }
    // Covers both passes, since the account is the same: neither a walk-over win nor a loss pays.
    EXPECT_EQ(Balance(), 0);  // no coins
    auto stats = Statistics();
    EXPECT_EQ(stats.count("RankingSemanal"), 0u);
    // Score being present shows that the upload arrived, which gives the missing ranking above its
    // meaning.
    EXPECT_EQ(stats.count("Score"), 1u);
}

TEST_F(EndGameRageTest, AFailedUploadKeepsTheScreenAndTheMatch) {
    platform::BackendClient::Shared()->ForgetCredentials();
    auto* screen = Open(false);
    ASSERT_NE(screen, nullptr);
    StepSeconds(2);
    EXPECT_TRUE(log.Contains("Erro ao atualizar estatísticas do Jogador: NotAuthenticated"));
    EXPECT_TRUE(engine::SceneManager::IsLoaded("EndGameRageQuit"));
    // The match is reset after a successful upload. When it is refused, the match's record has to
    // stay.
    EXPECT_NE(SinglePlayerManager::Info, nullptr);
    EXPECT_FALSE(screen->StatisticsSent());
}

TEST_F(EndGameRageTest, ButtonsOpenTheLobbyOrTheMainMenu) {
    struct Case {
        const char* button;
        const char* scene;
    } cases[] = {{"BtnRestart", "Lobby"}, {"BtnMainMenu", "MainMenu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto* screen = Open(true);
        ASSERT_NE(screen, nullptr);
        auto* button = engine::GameObject::Find(c.button);
        ASSERT_NE(button, nullptr);
        Tap(button);
        // The second tap must not start another load, hence the count of exactly 1. The counter is
        // connected after the taps because the scene loads in the frames stepped later.
        Tap(button);
        int loads = 0;
        auto h = engine::SceneManager::SceneLoaded().Add([&](engine::Scene* s, engine::LoadSceneMode) { loads += s->Name() == c.scene; });
        StepSeconds(2);
        h.Disconnect();
        EXPECT_EQ(loads, 1);
        EXPECT_TRUE(engine::SceneManager::IsLoaded(c.scene));
        EXPECT_FALSE(engine::SceneManager::IsLoaded("EndGameRageQuit"));
    }
}

// The dialog of a second bonus press, over the end screen.
TEST_F(EndGameTest, ScreenshotOfTheSecondBonusDialog) {
    EndMatch(650, 100, true);
    // Built by the same function the controller offers for this dialog, here with an empty
    // callback because the button is not pressed.
    Keldrun::GenericModalController::ShowModal(EndGameController::AlreadyTakenDialog({}));
    StepSeconds(1);
    testsupport::Picture shot = Shot(testsupport::OutputPath("endgame_bonus_taken.png"));
    ASSERT_TRUE(shot);
    auto* dialog = engine::FindObjectOfType<Keldrun::UIGenericModal>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog->textButtonContinue), "Entendi!");
}

// Pictures of the end screen after a win and after a loss, probed where their parts are drawn.
TEST_F(EndGameTest, ScreenshotsOfAWinAndALoss) {
    struct Case {
        const char* file;
        bool victory;
        int blue, yellow;
    } cases[] = {{"endgame_win.png", true, 650, 100}, {"endgame_loss.png", false, 200, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        engine::Preferences::DeleteAll();
        EndMatch(c.blue, c.yellow, c.victory);
        testsupport::Picture shot = Shot(testsupport::OutputPath(c.file));
        ASSERT_TRUE(shot);
        // The winner's green mark above its column, none above the loser's (the picture is at
        // half the canvas: the mark's centre is at canvas (+-260, 480)).
        const double k = shot.Width() / 1080.0;
        auto markArea = [&](bool blue) {
            // Canvas coordinates start at the centre with y upwards, picture ones at the top left
            // with y downwards. At half size the blue mark's centre, (-260, 480), lands on pixel
            // (140, 240), and the probe is 120 by 25 pixels around it.
            const int x = int((540 + (blue ? -260 : 260)) * k), y = int((960 - 480) * k);
            return SDL_Rect{x - int(120 * k), y - int(25 * k), int(240 * k), int(50 * k)};
        };
        // The mark does not have to fill the probed area, so three tenths of green is enough, and
        // the loser's side may hold a few stray pixels.
        EXPECT_GT(shot.Share(markArea(c.victory), testsupport::Rgb(0x2DB84C), 10), 0.3);
        EXPECT_LT(shot.Share(markArea(!c.victory), testsupport::Rgb(0x2DB84C), 10), 0.05);
        LoadNow("Quiz");
    }
}

}  // namespace

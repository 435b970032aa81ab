/*
 * Plays the start-up through to the main menu and then disturbs the connection in two ways:
 * scripted pings that fail or come late, and reachability statuses set by hand. Both lead to the
 * same "Erro!" dialog, whose button either shows a toast while offline or restarts the game from
 * the splash once connected. The request counts kept by the fixture show whether a new login
 * really took place.
 */
#include "app/StartupScenes.h"
#include "backend/Controller.h"
#include "backend/NetworkChecker.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/scenes/FadeManager.h"
#include "online/ConnectionManager.h"
#include "tests/startup/StartupFixture.h"

using BackgroundTasks::NetworkChecker;
using platform::NetworkStatus;

namespace {
// A ping whose outcome is fixed when it is made. It never changes while the checker waits, so a
// test decides the verdict in advance.
struct ScriptedPing : BackgroundTasks::Ping {
    bool done;
    int ms;
    ScriptedPing(bool d, int t) : done(d), ms(t) {}
    bool IsDone() const override { return done; }
    int Time() const override { return ms; }
};
}  // namespace

class WatcherTest : public testsupport::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        // The outcome is read when a ping is created, so `pingDone` and `pingMs` must be set
        // before the check starts.
        NetworkChecker::pingFactory = [this](const std::string&) { return std::make_unique<ScriptedPing>(pingDone, pingMs); };
    }
    void TearDown() override {
        // The factory holds `this`; left in place, it would reach into a destroyed fixture from
        // the next test.
        NetworkChecker::pingFactory = nullptr;
        StartupTest::TearDown();
    }
    NetworkChecker* Checker() { return NetworkChecker::Instance(); }
    // One probe of both addresses, judged after the waiting time.
    void Probe(bool done, int ms) {
        pingDone = done;
        pingMs = ms;
        Checker()->CheckNetwork();
        // The check only starts the pings; the verdict falls once the waiting time is over. The
        // extra 0.1 s steps past that moment.
        StepSeconds(Checker()->waitingTime + 0.1);
    }
    int DialogCopies() {
        int n = 0;
        // Counts scenes by name, because a dialog opened twice would show up as two loaded scenes
        // where `Loaded` still says just true.
        for (auto* s : engine::SceneManager::GetLoadedScenes()) n += s->Name() == "GenericModal";
        return n;
    }
    // The defaults describe a quick, good ping, so checks made during the start-up do not add
    // failures of their own.
    bool pingDone = true;
    int pingMs = 20;
};

TEST_F(WatcherTest, OneFailedProbeOnlyCountsTheSecondOpensErro) {
    ASSERT_TRUE(PlayToMainMenu());
    ASSERT_NE(Checker(), nullptr);
    EXPECT_TRUE(Checker()->InternetConnection());
    Probe(false, -1);
    EXPECT_EQ(Checker()->ErrorConnections(), 1);
    EXPECT_FALSE(Loaded("GenericModal"));
    EXPECT_TRUE(log.Contains("PING 1 isDone: False | Time: -1"));
    // This ping does finish, but 5 ms over the limit: a waiting time of 2 s would give 2005 ms.
    Probe(true, int(Checker()->waitingTime * 1000) + 5);  // too slow counts as a failure
    EXPECT_EQ(Checker()->ErrorConnections(), 2);
    ASSERT_TRUE(StepUntil([&] { return ModalTitle() == "Erro!"; }, 120));
    EXPECT_EQ(ModalContinueText(), "Tentar Novamente");
    EXPECT_TRUE(Checker()->InternetConnection());  // the menus are never held back
    Screenshot(std::string(TEST_OUTPUT_DIR) + "/startup_erro.png");
}

TEST_F(WatcherTest, ASuccessfulProbeBetweenFailuresResetsTheCount) {
    ASSERT_TRUE(PlayToMainMenu());
    Probe(false, -1);
    Probe(true, 30);
    EXPECT_EQ(Checker()->ErrorConnections(), 0);
    Probe(false, -1);
    EXPECT_EQ(Checker()->ErrorConnections(), 1);
    StepSeconds(1);
    EXPECT_FALSE(Loaded("GenericModal"));
    // Setting the state by hand feeds the same counter as a probe: false takes it from 1 to 2, and
    // true clears it.
    Checker()->SetInternetConnection(false);
    EXPECT_EQ(Checker()->ErrorConnections(), 2);
    Checker()->SetInternetConnection(true);
    EXPECT_EQ(Checker()->ErrorConnections(), 0);
}

TEST_F(WatcherTest, StatusChangesOpenOneDialogAndARetryOfflineShowsOnlyTheToast) {
    ASSERT_TRUE(PlayToMainMenu());
    StepSeconds(1);  // the menu's fade ends
    auto& reach = platform::Reachability::Current();
    reach.SetStatus(NetworkStatus::WalledGarden);
    ASSERT_TRUE(StepUntil([&] { return ModalTitle() == "Erro!"; }, 120));
    // Two more changes while the dialog is up must not stack further copies.
    reach.SetStatus(NetworkStatus::NoDNSConnection);
    reach.SetStatus(NetworkStatus::PendingCheck);
    StepSeconds(1);
    EXPECT_EQ(DialogCopies(), 1);
    int loginsBefore = Count("LoginWithCustomID");
    // The queue may already hold notices, so the test compares with its size before the press and
    // looks at the last entry.
    size_t queued = NotificationManager::notificationsToShow->size();
    PressModalContinue();
    ASSERT_EQ(NotificationManager::notificationsToShow->size(), queued + 1);
    EXPECT_EQ(NotificationManager::notificationsToShow->back().notificationText,
              NotificationManager::GetNotification(NotificationTypes::NoInternetConnection)->notificationText);
    StepSeconds(1);
    EXPECT_FALSE(Loaded("GenericModal"));
    EXPECT_TRUE(Loaded("MainMenu"));
    EXPECT_TRUE(Checker()->OpeningModal());
    // An unchanged login count shows that the retry did not restart the game.
    EXPECT_EQ(Count("LoginWithCustomID"), loginsBefore);
    // The next change opens a new dialog.
    reach.SetStatus(NetworkStatus::NoDNSConnection);
    ASSERT_TRUE(StepUntil([&] { return ModalTitle() == "Erro!"; }, 120));
    EXPECT_EQ(DialogCopies(), 1);
}

TEST_F(WatcherTest, ARetryOnceConnectedStartsOverFromTheSplashWithANewLogin) {
    ASSERT_TRUE(PlayToMainMenu());
    StepSeconds(1);
    // These pointers serve only for comparison after the restart, when their objects have been
    // replaced. The player's id is copied as a string for the same reason.
    auto* oldFade = Keldrun::FadeManager::Instance();
    auto* oldController = Norv::Game::VornaOuQuelta::Controllers::Controller::Instance();
    auto* oldConnection = GameClient::ConnectionManager::Instance();
    std::string id = oldController->currentPlayer->ID;
    int logins = Count("LoginWithCustomID"), reads = Count("GetUserData");
    auto& reach = platform::Reachability::Current();
    reach.SetStatus(NetworkStatus::NoDNSConnection);
    ASSERT_TRUE(StepUntil([&] { return ModalTitle() == "Erro!"; }, 120));
    // The status must be back to connected before the press; otherwise the button would only show
    // the toast.
    reach.SetStatus(NetworkStatus::Connected);
    bool splash = false;
    // The listener latches the splash when it loads, so the later wait does not depend on catching
    // it while it is still loaded.
    engine::SceneManager::SceneLoaded().Add([&](engine::Scene* s, engine::LoadSceneMode) { splash = splash || s->Name() == "Splash"; });
    PressModalContinue();
    EXPECT_TRUE(Checker()->RestartUnderWay());
    // No frame has run since the first press, so the dialog is still there to be pressed again.
    PressModalContinue();  // a second press during the restart changes nothing
    Step();
    EXPECT_NE(Keldrun::FadeManager::Instance(), oldFade);
    ASSERT_TRUE(StepUntil([&] { return splash; }, 120));
    EXPECT_FALSE(Checker()->RestartUnderWay());
    // Made again by the splash scene.
    EXPECT_NE(Keldrun::FadeManager::Instance(), nullptr);
    EXPECT_NE(Norv::Game::VornaOuQuelta::Controllers::Controller::Instance(), nullptr);
    EXPECT_NE(Norv::Game::VornaOuQuelta::Controllers::Controller::Instance(), oldController);
    EXPECT_NE(GameClient::ConnectionManager::Instance(), nullptr);
    EXPECT_NE(GameClient::ConnectionManager::Instance(), oldConnection);
    ASSERT_TRUE(StepUntilLoaded("MainMenu", 40));
    // One login more, not two, although the button was pressed twice.
    EXPECT_EQ(Count("LoginWithCustomID"), logins + 1);
    EXPECT_EQ(Count("GetUserData"), reads + 1);  // the record is read anew
    EXPECT_EQ(Norv::Game::VornaOuQuelta::Controllers::Controller::Instance()->currentPlayer->ID, id);
    // The only tap was in the first run. `StepUntilLoaded` presses nothing, so the second run
    // reached the menu without the guest button and with the same player id.
    EXPECT_EQ(guestTaps, 1);
}

/*
 * Checks the loading scene between the login and the main menu: the progress bar, the pictures of
 * owned items, the weekly ranking check and the reading of the player's record. Each case prepares
 * service answers or failures, the clock and the stored preferences, and then plays the chain and
 * reads the bar, the request counts and the log. NextRun comes first in a row, then that row's
 * preparations, then the play-through. The record tests make an account in a full first run before
 * they replace what the service holds for it.
 */
#include <cmath>
#include <deque>

#include "backend/Controller.h"
#include "backend/PlayerBehaviour.h"
#include "backend/PlayerStruct.h"
#include "backend/startup/ProgressManager.h"
#include "engine/core/Dispatcher.h"
#include "tests/startup/StartupFixture.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;
using RankingWeek::LocalDateTime;

class ProgressTest : public testsupport::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        // The hook returns the fetch function, and both capture this fixture, so it is set again
        // for each test. A fetch notes its URL and then either keeps the callback for the test to
        // answer or posts a success, which arrives through the dispatcher and not inside the fetch
        // call.
        ProgressManager::imageFetch = [this]() -> ProgressManager::ImageFetch {
            return [this](const std::string& url, std::function<void(bool)> done) {
                fetched.push_back(url);
                if (holdPictures) pending.push_back(done);
                else engine::MainThreadDispatcher::Post([done] { done(true); });
            };
        };
    }
    // Owned items with these many pictures each, in place of the service's catalog.
    void OwnItemsWithPictures(std::vector<int> pictures) {
        // The two answers are joined by Id: one lists what the player owns, the other describes
        // those items. With {3, 1}, item0 gets three pictures and item1 gets one.
        Json owned = Json::array(), items = Json::array();
        for (size_t i = 0; i < pictures.size(); ++i) {
            std::string id = "item" + std::to_string(i);
            owned.push_back({{"Id", id}, {"Amount", 1}});
            Json images = Json::array();
            for (int p = 0; p < pictures[i]; ++p)
                images.push_back({{"Tag", "T" + std::to_string(p)}, {"Url", "local://backend/images/" + id + "/" + std::to_string(p) + ".png"}});
            items.push_back({{"Id", id}, {"Tags", {"shirts"}}, {"Images", images}});
        }
        // A null continuation token says that this page is the last, so one answer is enough for
        // each list.
        answers["GetInventoryItems"] = {{"Items", owned}, {"ContinuationToken", nullptr}};
        answers["SearchItems"] = {{"Items", items}, {"ContinuationToken", nullptr}};
    }
    ProgressManager* Manager() { return engine::FindObjectOfType<ProgressManager>(); }
    // Gives -1, a value the bar does not take, while the manager or its slider does not exist; the
    // waits can therefore ask in any scene.
    float Fraction() {
        auto* m = Manager();
        return m && m->sliderProgress ? m->sliderProgress->Value() : -1;
    }
    std::string Label() {
        auto* m = Manager();
        return m && m->textSliderProgress ? m->textSliderProgress->ParsedText() : "";
    }
    // Runs the chain past the login as a returning player (introduction already seen).
    void Returning(LocalDateTime now, const std::string& lastLogin) {
        // Marks the introduction as seen, so the run goes to the ranking check instead of showing
        // the pages.
        prefs->Set(ProgressManager::FIRST_TIME_WARNING_RANKING, 1);
        if (lastLogin.empty()) prefs->DeleteKey(ProgressManager::LAST_LOGIN);
        else prefs->Set(ProgressManager::LAST_LOGIN, lastLogin);
        // The clock is captured by value and stands still: every reading in the run gives the same
        // moment, however many frames are stepped.
        ProgressManager::now = [now] { return now; };
    }
    std::vector<std::string> fetched;
    // Callbacks of the fetches not answered yet, oldest first.
    std::deque<std::function<void(bool)>> pending;
    bool holdPictures = false;  // answered by the test, one by one
};

TEST_F(ProgressTest, WithoutPicturesTheBarStopsAt75AndTheFinishStartsAtOnce) {
    OwnItemsWithPictures({0, 0});
    engine::SceneManager::LoadSceneAsync(DefaultScene());
    ASSERT_TRUE(StepUntil([&] {
        // The condition also acts: it presses the guest button in each frame where it exists,
        // which carries the chain past the login while it waits.
        if (auto* g = ButtonNamed("Convidado")) g->Click();
        return Label() == "75%";
    }, 60 * 30));
    EXPECT_FLOAT_EQ(Fraction(), 0.75f);
    EXPECT_TRUE(fetched.empty());
    // The avatar shows with the name for 3 s of real time, then the introduction.
    auto* name = engine::GameObject::Find("Nome");
    ASSERT_NE(name, nullptr);
    StepSeconds(0.2);
    EXPECT_TRUE(name->ActiveInHierarchy());
    EXPECT_EQ(TextOf("Nome"), Controller::Instance()->currentPlayer->Name());
    StepSeconds(0.8);
    Screenshot(std::string(TEST_OUTPUT_DIR) + "/startup_loading.png");
    // 0.2 + 0.8 + 1.7 = 2.7 s have passed, so the introduction must not be there yet; the next
    // wait allows one more second, which covers the 3 s mark.
    StepSeconds(1.7);
    EXPECT_FALSE(Loaded("PagedModal"));
    ASSERT_TRUE(StepUntilLoaded("PagedModal", 1));
    EXPECT_FLOAT_EQ(Fraction(), 0.75f);
}

TEST_F(ProgressTest, FourPicturesAdvanceTheBar625PointsEachFromTheLastOne) {
    OwnItemsWithPictures({3, 1});
    holdPictures = true;
    engine::SceneManager::LoadSceneAsync(DefaultScene());
    ASSERT_TRUE(StepUntil([&] {
        if (auto* g = ButtonNamed("Convidado")) g->Click();
        return !pending.empty();
    }, 60 * 30));
    // The bar stands at 75% until the first picture is answered.
    EXPECT_FLOAT_EQ(Fraction(), 0.75f);
    // One at a time, from the end of the list.
    EXPECT_EQ(fetched, std::vector<std::string>{"local://backend/images/item1/0.png"});
    // The last 25 points are shared by 4 pictures, 6.25 each. The label cuts the fraction off and
    // does not round: 87.5 shows as 87% and 93.75 as 93%.
    const char* labels[] = {"81%", "87%", "93%", "100%"};
    for (int i = 0; i < 4; ++i) {
        // Exactly one request is open at a time: the next picture is asked for after the one
        // before is answered.
        ASSERT_EQ(pending.size(), 1u);
        auto done = pending.front();
        // Taken out before it is answered, because the answer brings the next request into the
        // same queue.
        pending.pop_front();
        done(i != 1);  // a picture that fails still counts
        Step();
        EXPECT_FLOAT_EQ(Fraction(), 0.75f + 0.0625f * float(i + 1));
        EXPECT_EQ(Label(), labels[i]);
    }
    // The list is walked from its end, so the first picture of the first item comes last.
    EXPECT_EQ(fetched.back(), "local://backend/images/item0/0.png");
    EXPECT_TRUE(log.Contains("A picture did not arrive"));
    ASSERT_TRUE(PlayToMainMenu(40, false));
}

TEST_F(ProgressTest, AFirstRunShowsTheThreePagesAndNeverLastWeeksPosition) {
    // An answer with points and a position is ready, so the missing log line below shows that the
    // first run did not ask, not that there was nothing to show.
    answers["GetLeaderboardAroundPlayer"] = {{"Leaderboard", {{{"Position", 2}, {"StatValue", 90}}}}, {"Version", 4}};
    std::vector<std::string> pages;
    engine::SceneManager::LoadSceneAsync(DefaultScene());
    ASSERT_TRUE(StepUntil([&] {
        if (auto* g = ButtonNamed("Convidado")) g->Click();
        return Loaded("PagedModal");
    }, 60 * 30));
    Step(3);
    auto* paged = engine::FindObjectOfType<Keldrun::PagedModalController>();
    ASSERT_NE(paged, nullptr);
    EXPECT_EQ(paged->PageCount(), 3);
    EXPECT_EQ(paged->view->textTitle->ParsedText(), "Você na televisão!!");
    Screenshot(std::string(TEST_OUTPUT_DIR) + "/startup_first_run.png");
    // Set by the time the pages are open; a later run reads it to skip them.
    EXPECT_EQ(engine::Preferences::GetInt(ProgressManager::FIRST_TIME_WARNING_RANKING), 1);
    ASSERT_TRUE(PlayToMainMenu(40, false));
    EXPECT_EQ(Count("GetLeaderboardAroundPlayer"), 0);
    EXPECT_FALSE(log.Contains("Last week's position"));
}

TEST_F(ProgressTest, TheResetAt21OnTheResetDaySplitsMenuFromLeaderboard) {
    // Sunday 2026-12-27 is the reset day of the shipped settings.
    struct Case {
        const char* name;
        LocalDateTime now;
        std::string last;
        bool asksLeaderboard;
    } cases[] = {
        {"after 21:00, last an hour before the reset", {2026, 12, 27, 22, 0, 0}, "12/27/2026 20:00:00", false},
        {"after 21:00, last after the reset", {2026, 12, 27, 22, 0, 0}, "12/27/2026 21:30:00", true},
        {"before 21:00, last on Monday", {2026, 12, 27, 20, 0, 0}, "12/21/2026 10:00:00", false},
        {"before 21:00, last before last week's reset", {2026, 12, 27, 20, 0, 0}, "12/20/2026 20:59:59", true},
        {"midweek, last after last Sunday's reset", {2026, 12, 30, 9, 0, 0}, "2026-12-27 21:00:01", false},
        {"never checked (the default)", {2026, 12, 30, 9, 0, 0}, "", true},
        {"a date that does not read", {2026, 12, 30, 9, 0, 0}, "31/31/2026 99:00", true},
    };
    // Before 21:00 on Sunday the reset that counts is a week old, 12/20 at 21:00. A last check at
    // 20:59:59 that day is one second before it and asks the leaderboard; one on Monday 12/21 does
    // not. The rows mix month-first and year-first dates, and both are read. A missing or
    // unreadable date counts as never checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NextRun();
        // The request list outlives NextRun, so it is emptied to keep the counts to this row.
        requests.clear();
        Returning(c.now, c.last);
        ASSERT_TRUE(PlayToMainMenu());
        EXPECT_EQ(Count("GetLeaderboardAroundPlayer") > 0, c.asksLeaderboard);
        // Asking the leaderboard also stores the current moment as the last check, in the form the
        // next run can read.
        if (c.asksLeaderboard) EXPECT_EQ(engine::Preferences::GetString(ProgressManager::LAST_LOGIN), c.now.ToInvariantString());
    }
}

TEST_F(ProgressTest, LastWeeksPositionNeedsPointsThisWeekAndAnEntryInBoth) {
    struct Case {
        const char* name;
        Json answer;
        bool logsPosition;
    } cases[] = {
        {"ranked", {{"Leaderboard", {{{"Position", 4}, {"StatValue", 30}}}}, {"Version", 5}}, true},
        {"no points this week", {{"Leaderboard", {{{"Position", 4}, {"StatValue", 0}}}}, {"Version", 5}}, false},
        {"no entries", {{"Leaderboard", Json::array()}, {"Version", 5}}, false},
        {"no list at all", Json::object(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NextRun();
        log.Clear();
        answers["GetLeaderboardAroundPlayer"] = c.answer;
        // An empty last login makes every row ask, so the rows differ only in what the leaderboard
        // answers.
        Returning({2026, 12, 30, 9, 0, 0}, "");
        ASSERT_TRUE(PlayToMainMenu());
        // The leaderboard is asked for at least twice, whatever the answer holds, because this
        // week and last week are separate requests.
        EXPECT_EQ(Count("GetLeaderboardAroundPlayer") >= 2, true);
        // The service counts positions from 0 and the log from 1, so position 4 is logged as 5º.
        EXPECT_EQ(log.Contains("Last week's position: 5º"), c.logsPosition);
    }
}

TEST_F(ProgressTest, WithoutUsedRankingTheOtherStatisticsAreReadAndTheMenuComes) {
    // This title data replaces the service's own and leaves out "UsedRanking". Without that name
    // no leaderboard can be asked for, but the statistics are still read and the chain goes on.
    answers["GetTitleData"] = {{"Data", {{"DayOfWeekResetRanking", "Sunday"}, {"QuantityVornaQuelta", "6"}}}};
    Returning({2026, 12, 30, 9, 0, 0}, "");
    ASSERT_TRUE(PlayToMainMenu());
    EXPECT_EQ(Count("GetPlayerStatistics"), 1);
    EXPECT_EQ(Count("GetLeaderboardAroundPlayer"), 0);
    EXPECT_TRUE(log.Contains("No \"UsedRanking\""));
    EXPECT_EQ(Controller::Settings->count("UsedRanking"), 0u);
}

TEST_F(ProgressTest, ATitleDataFailureQuitsAfterTheCrashReport) {
    // With -1 the failure does not wear off, so asking again could not save the run.
    failures["GetTitleData"] = {500, 1500, "sem dados", -1};
    engine::SceneManager::LoadSceneAsync(DefaultScene());
    ASSERT_TRUE(StepUntil([&] {
        if (auto* g = ButtonNamed("Convidado")) g->Click();
        return quits > 0;
    }, 60 * 30));
    EXPECT_TRUE(log.Contains("Erro ao dados do jogo - Error: sem dados"));
    EXPECT_FALSE(Loaded("MainMenu"));
}

// Unlike missing title data, missing statistics do not end the game. The failed step does not move
// the bar, so it ends at 50% where it would reach 75%, and with no pictures nothing else can move
// it.
TEST_F(ProgressTest, AFailedStatisticsReadEndsTheBarOneStepShortAndGoesOn) {
    failures["GetPlayerStatistics"] = {500, 1500, "sem estatísticas", -1};
    OwnItemsWithPictures({0});
    ASSERT_TRUE(PlayToMainMenu());
    EXPECT_TRUE(log.Contains("Erro ao resgatar informações do Jogador - Error: sem estatísticas"));
    EXPECT_TRUE(log.Contains("[Loading] 50%"));
    EXPECT_FALSE(log.Contains("[Loading] 75%"));
}

class StoredRecordTest : public ProgressTest {
protected:
    // A first run makes the account; the stored record is then set to `text`.
    std::string AccountWithRecord(const std::string& text) {
        // The account has to exist in the service before a record can be attached to it, hence a
        // complete first run.
        EXPECT_TRUE(PlayToMainMenu());
        std::string player = platform::BackendClient::Shared()->PlayerId();
        // Written straight into the service's database, so the text can be something the game
        // would not save itself. The conflict clause replaces the record that the first run may
        // have left.
        service->Database().Run("INSERT INTO user_data(player_id, key, value) VALUES(?1, 'PlayerData', ?2)"
                                " ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value",
                                {player, text});
        NextRun();
        // Requests and log lines of the first run are dropped, so the counts in the tests belong
        // to the second run alone.
        requests.clear();
        log.Clear();
        return player;
    }
};

TEST_F(StoredRecordTest, AFailedReadAsksAgainAndNeverWritesOverTheStoredRecord) {
    PlayerStruct kept;
    kept.PlayerMoney = 55;
    kept.PlayerPersonal = PlayerPersonal{};
    kept.PlayerPersonal->Name = "Ana";
    std::string text = kept.ToJson();
    std::string player = AccountWithRecord(text);
    // Two failures: the first read and the first retry fail, and the third read succeeds, which is
    // why three requests are expected at the end.
    failures["GetUserData"] = {500, 1500, "sem dados do jogador", 2};
    engine::SceneManager::LoadSceneAsync(DefaultScene());
    ASSERT_TRUE(StepUntil([&] { return ModalTitle() == "OPS"; }, 60 * 30));
    EXPECT_EQ(ModalContinueText(), "Tentar Novamente!");
    // Nothing saves the defaults behind the dialog, whatever else asks to.
    PlayerBehaviour::SavePlayerData(PlayerStruct{}, nullptr);
    StepSeconds(5);
    // A save asked for before the record has been read is not sent. Sending it would replace the
    // stored 55 coins and the name with defaults.
    EXPECT_EQ(Count("UpdateUserData"), 0);
    EXPECT_EQ(StoredPlayerData(player), text);
    PressModalContinue();  // fails again: the dialog comes back
    ASSERT_TRUE(StepUntil([&] { return Count("GetUserData") == 2 && ModalTitle() == "OPS"; }, 600));
    Step(30);
    PressModalContinue();
    ASSERT_TRUE(PlayToMainMenu(40, false));
    EXPECT_EQ(Count("GetUserData"), 3);
    auto held = PlayerBehaviour::GetPlayerData();
    // The next line looks inside this optional value, so a missing one must end the test here.
    ASSERT_TRUE(held.PlayerPersonal);
    EXPECT_EQ(held.PlayerPersonal->Name, "Ana");
    // The record read is what is saved back (coins from the real balance).
    EXPECT_NE(StoredPlayerData(player).find("\"Ana\""), std::string::npos);
}

TEST_F(StoredRecordTest, AStoredRecordThatDoesNotReadIsKeptAsideAndTheMenuComesWithDefaults) {
    // Broken on purpose: the text starts like a record but is not valid JSON.
    std::string player = AccountWithRecord("{\"PlayerMoney\": 12, oops");
    ASSERT_TRUE(PlayToMainMenu());
    auto backup = service->Database().One("SELECT value FROM user_data WHERE player_id = ?1 AND key = ?2",
                                          {player, std::string(PlayerStruct::BACKUP_USER_DATA_KEY)});
    ASSERT_TRUE(backup);
    // The backup is the stored text character for character, so nothing is lost when defaults take
    // over.
    EXPECT_EQ((*backup)[0].s, "{\"PlayerMoney\": 12, oops");
    EXPECT_TRUE(log.Contains("The stored PlayerData does not read"));
    EXPECT_TRUE(log.HasErrors());
    // The defaults carry no personal part, which shows that nothing was taken from the broken
    // text.
    EXPECT_FALSE(PlayerBehaviour::GetPlayerData().PlayerPersonal);
}

TEST_F(ProgressTest, AnAccountWithoutANameLeavesTheDisplayNameAlone) {
    struct Case {
        const char* name;
        Json info;
        std::string expected;
    } cases[] = {
        {"blank title name", {{"TitleDisplayName", "   "}, {"Username", "joao"}}, "Maria"},
        {"null names", {{"TitleDisplayName", nullptr}, {"Username", nullptr}}, "Maria"},
        {"user name when the title name is null", {{"TitleDisplayName", nullptr}, {"Username", "joao"}}, "joao"},
        {"the title name", {{"TitleDisplayName", "Zeca"}}, "Zeca"},
    };
    // A null title name falls back to the user name, and if that is null too the stored name
    // stays. A blank title name does not fall back: with "joao" as user name the result is still
    // "Maria".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NextRun();
        // Set after NextRun and before the play-through, so the end value shows whether the login
        // replaced it.
        prefs->Set("DisplayName", std::string("Maria"));
        answers["GetAccountInfo"] = c.info;
        ASSERT_TRUE(PlayToMainMenu());
        EXPECT_EQ(engine::Preferences::GetString("DisplayName"), c.expected);
        EXPECT_EQ(Controller::Instance()->currentPlayer->Name(), c.expected);
    }
}

/*
 * Runs AdManager against the ad service's test mode on stepped frames and checks which callback a
 * request hears, how often and on which thread. A typical test boots a manager, raises a request
 * through the static request structs, steps frames until the service's answer reaches the main
 * thread, and then reads the overlay, the captured log and the counters. Test scripts on MobileAds
 * decide how loads and shows end, so they must be set before the load they are meant for. Banner
 * tests load scenes instead, and the settings test at the end reads the shipped JSON without the
 * fixture.
 */
#include <atomic>
#include <fstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/ads/AdManager.h"
#include "platform/ads/MobileAds.h"
#include "tests/support/UiFixture.h"

using platform::ads::MobileAds;
using platform::ads::TestAdOutcome;
using platform::ads::TestAdScript;

namespace {

// Counts the callbacks of a request. The lambdas hold this, so the object must stay in place and
// outlive any request that carries them. The thread that creates it is taken as the main one, and
// offMainThread stays true after a single call from elsewhere.
struct Outcomes {
    int success = 0;
    int failed = 0;
    bool offMainThread = false;
    std::thread::id main = std::this_thread::get_id();
    std::function<void()> Success() {
        return [this] {
            ++success;
            if (std::this_thread::get_id() != main) offMainThread = true;
        };
    }
    std::function<void()> Failed() {
        return [this] {
            ++failed;
            if (std::this_thread::get_id() != main) offMainThread = true;
        };
    }
};

// Counts back-key presses that reach the game.
class BackKeyCounter : public engine::Component {
public:
    // Counts what Input reports during Update, so a press the open ad has taken leaves it
    // unchanged.
    int presses = 0;
    void Update() override {
        if (engine::Input::BackKeyDown()) ++presses;
    }
};

// The keys cover different routes on purpose: "Desligado" is mapped but to None, "Jogo" leads to a
// slot that is set up late, and a key such as "Nenhum" is left out altogether. Tests rely on these
// differences, so a new key must not reuse those names.
AdSettings TestSettings() {
    AdSettings s;
    s.isTest = true;
    s.networkCode = "123";
    s.sceneNamesShowBanner = {{"Menu", PossibleAds::VoqBannerMenu}, {"Loja", PossibleAds::VoqBannerStore}};
    s.sceneNamesHideBanner = {"Partida"};
    s.scenesNamesShowInterstitial = {{"PlayMenu", PossibleAds::VoqInterstitial},
                                     {"Avatar", PossibleAds::VoqInterstitialAvatar},
                                     {"Desligado", PossibleAds::None},
                                     {"Jogo", PossibleAds::VoqInterstitialGameplay}};
    s.scenesNamesShowRewarded = {{"End Game", PossibleAds::VoqRewardedDoubleCoin}};
    // The bound is inclusive, and names follow the slot's number: slot 1 gets "unit_1", which the
    // network path test expects for VoqInterstitial.
    for (int v = 0; v <= POSSIBLE_ADS_LAST; ++v) s.AdUnitNames[PossibleAds(v)] = "unit_" + std::to_string(v);
    return s;
}

}  // namespace

class AdManagerTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::EventSystem::Ensure();
        MobileAds::SetSettleEachFrame(true);
        for (const char* n : {"Menu", "Loja", "Partida", "Outra"})
            Register(n, [n = std::string(n)](engine::Scene&) { engine::GameObject::Create(n + "Root"); });
    }
    // The slots take their turns a tenth of a second apart, the last at about 1.6 s, so 2 s covers
    // them all. The start-up loads happen in here too; a script that should affect them has to be
    // set before this call.
    AdManager* Boot(AdSettings s = TestSettings()) {
        auto* m = AdManager::Create(s);
        StepSeconds(2);  // every slot has had its turn
        return m;
    }
    // Frames for the service's worker to answer and the main thread to hear it.
    void Settle(int frames = 3) { Step(frames); }
    engine::GameObject* Overlay() { return engine::GameObject::Find("TestAdOverlay"); }
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
    // line. The frames stepped at the end let the close event and its callback arrive before the
    // caller checks.
    void TapClose() {
        auto* close = engine::GameObject::Find("AdClose");
        ASSERT_NE(close, nullptr);
        Tap(close);
        Settle();
    }
};

TEST_F(AdManagerTest, SlotsAreSetUpOneEveryTenthOfASecondOverValuesZeroToSixteen) {
    AdSettings s = TestSettings();
    // Every slot mapped somewhere, so each one gets an object at its turn.
    for (int v = 0; v <= POSSIBLE_ADS_LAST; ++v) {
        auto slot = PossibleAds(v);
        std::string key = "k" + std::to_string(v);
        // The predicates sort each slot into the map of its kind; the rewarded map takes what is
        // neither banner nor interstitial. The "k" keys stand beside those of TestSettings and
        // replace none of them.
        if (IsBannerSlot(slot)) s.sceneNamesShowBanner[key] = slot;
        else if (IsInterstitialSlot(slot)) s.scenesNamesShowInterstitial[key] = slot;
        else s.scenesNamesShowRewarded[key] = slot;
    }
    auto* m = AdManager::Create(s);
    auto count = [&] { return m->_adBanners.size() + m->_adInterstitials.size() + m->_adRewards.size(); };
    Step(1);  // Start: slot 0
    EXPECT_EQ(count(), 1u);
    EXPECT_EQ(m->_adBanners.count(PossibleAds::VoqBanner), 1u);
    StepSeconds(0.1);
    EXPECT_EQ(count(), 2u);
    EXPECT_EQ(m->_adInterstitials.count(PossibleAds::VoqInterstitial), 1u);
    // Slot n has its turn n tenths after the start: slot 15 at 1.5 s and slot 16 at 1.6 s.
    // Stopping halfway between them, at 0.1 + 1.45 = 1.55 s, keeps the count of 16 from depending
    // on which frame a turn falls in.
    StepSeconds(1.45);  // 1.55 s: slot 15 has had its turn, slot 16 not yet
    EXPECT_EQ(count(), 16u);
    EXPECT_EQ(m->_adBanners.count(PossibleAds::VoqBannerGameplay), 0u);
    StepSeconds(0.1);
    EXPECT_EQ(count(), 17u);
    StepSeconds(1);
    EXPECT_EQ(count(), 17u);  // None (999) is never a slot
    // The counter stops one past the last slot, so the extra second above has started no further
    // turns.
    EXPECT_EQ(m->_contInitialize, POSSIBLE_ADS_LAST + 1);
}

TEST_F(AdManagerTest, RequestsThatReachNoAdObjectAreIgnoredAndLogged) {
    Outcomes o;
    auto* m = AdManager::Create(TestSettings());
    Step(1);
    // "Jogo" maps to slot 15, whose object comes 1.5 s after start.
    AdManagerStruct::RequestInterstitial(o.Success(), o.Failed(), "Jogo");
    EXPECT_TRUE(log.Contains("[ADS] Slot VoqInterstitialGameplay has no ad yet; request ignored"));
    AdManagerStruct::RequestInterstitial(o.Success(), o.Failed(), "Desligado");  // maps to None
    AdManagerStruct::RequestInterstitial(o.Success(), o.Failed(), "Nenhum");     // maps to nothing
    // One line for each route: a slot without its object yet, a key mapped to None, and a key in
    // no map.
    EXPECT_EQ(log.Count("request ignored"), 3);
    EXPECT_FALSE(m->HasPendingRequest());
    // Slot 15 gets its object during these seconds. An ignored request must not be kept and shown
    // then, so the counters and the overlay stay empty.
    StepSeconds(3);
    EXPECT_EQ(o.success + o.failed, 0);
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdManagerTest, InterstitialShowsATestAdAndSucceedsOnceOnCloseOnTheMainThread) {
    Boot();
    log.Clear();
    Outcomes o;
    AdManagerStruct::RequestInterstitial(o.Success(), o.Failed(), "PlayMenu");
    Settle();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(MobileAds::IsShowingFullScreenAd());
    EXPECT_NE(Overlay()->FindDeep("AdMark"), nullptr);
    EXPECT_EQ(o.success, 0);
    TapClose();
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(o.success, 1);
    EXPECT_EQ(o.failed, 0);
    EXPECT_FALSE(o.offMainThread);
    // The lines, in order: request, show, the service's events, close, the next load.
    const std::vector<std::string> expected = {
        "[ADS] OnAdTrigger Interstitial",
        "[ADS] Showing interstitial ad.",
        "[ADS] Interstitial ad full screen content opened.",
        "[ADS] Interstitial ad recorded an impression.",
        "[ADS] Interstitial ad paid 1200 BRL.",
        "[ADS] Interstitial ad full screen content closed.",
        "[ADS] Loading the interstitial ad.",
        "[ADS] Interstitial ad loaded with response : {ResponseId: test-"};
    // Matches the list as an ordered subsequence: at moves on when a line begins with
    // expected[at], and other lines may stand in between. Comparing only the beginning leaves out
    // the part of the response id after "test-". If the walk ends early, expected[at] is the first
    // line not found.
    size_t at = 0;
    for (auto& line : log.Lines())
        if (at < expected.size() && line.text.rfind(expected[at], 0) == 0) ++at;
    EXPECT_EQ(at, expected.size()) << "missing: " << (at < expected.size() ? expected[at] : "");
}

// A later background load failing (the reload after the close) reaches nobody.
TEST_F(AdManagerTest, ALaterBackgroundLoadFailureNeverRunsAFinishedRequestsFailure) {
    Boot();
    Outcomes o;
    AdManagerStruct::RequestInterstitial(o.Success(), o.Failed(), "PlayMenu");
    Settle();
    // Set while the loaded ad is on screen, so it strikes the reload that the close starts. The
    // request has had its success by then, and failed must stay 0.
    MobileAds::SetTestScript("VoqInterstitial", {TestAdOutcome::FailedToLoad});
    TapClose();
    Settle();
    EXPECT_TRUE(log.Contains("[ADS] interstitial ad failed to load an ad with error : Code: 3, Message: No fill"));
    EXPECT_EQ(o.success, 1);
    EXPECT_EQ(o.failed, 0);
}

TEST_F(AdManagerTest, NotReadyShowReloadsAndOnlyThatReloadsFailureReachesTheRequest) {
    // The start-up load fails: nobody hears of it.
    MobileAds::SetTestScript("VoqInterstitial", {TestAdOutcome::FailedToLoad});
    Boot();
    EXPECT_TRUE(log.Contains("[ADS] interstitial ad failed to load"));
    Outcomes o;
    AdManagerStruct::RequestInterstitial(o.Success(), o.Failed(), "PlayMenu");
    EXPECT_TRUE(log.Contains("[ADS] Interstitial ad is not ready yet, getting..."));
    // The script is still in force, so the reload started by this request fails as well. That
    // failure belongs to the request, unlike the one at start-up.
    Settle();
    EXPECT_EQ(o.failed, 1);
    EXPECT_FALSE(o.offMainThread);
    // Not ready, and the reload it starts succeeds: no callback at all.
    MobileAds::ClearTestScripts();
    // A second set of counters keeps the two requests apart: o.failed staying at 1 shows that the
    // earlier request is not called again.
    Outcomes later;
    AdManagerStruct::RequestInterstitial(later.Success(), later.Failed(), "PlayMenu");
    Settle();
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(later.success + later.failed, 0);
    EXPECT_EQ(o.failed, 1);
}

// The script is swapped before the frames that bring the failed show, so the show still fails as
// first scripted while the reload after it meets FailedToLoad. With two failures in the service,
// failed at 1 proves that only the show's was passed on.
TEST_F(AdManagerTest, FailedShowFailsItsRequestOnceAndTheReloadAfterItReachesNobody) {
    MobileAds::SetTestScript("VoqInterstitial", {TestAdOutcome::FailedToShow});
    Boot();
    Outcomes o;
    AdManagerStruct::RequestInterstitial(o.Success(), o.Failed(), "PlayMenu");
    MobileAds::SetTestScript("VoqInterstitial", {TestAdOutcome::FailedToLoad});  // the reload after the failure
    Settle(5);
    EXPECT_TRUE(log.Contains("[ADS] Interstitial ad failed to open full screen content with error : Code: 1, Message: Test ad failed to show"));
    EXPECT_EQ(o.failed, 1);
    EXPECT_EQ(o.success, 0);
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdManagerTest, ANewerRequestReplacesThePendingOne) {
    Boot();
    Outcomes first, second;
    AdManagerStruct::RequestRewarded(first.Success(), first.Failed(), "End Game");
    // The first one is on screen; a second request comes meanwhile (the service refuses
    // a second full-screen ad): only the second request hears, once.
    AdManagerStruct::RequestInterstitial(second.Success(), second.Failed(), "PlayMenu");
    Settle();
    EXPECT_EQ(second.failed, 1);
    // Longer than the rewarded ad's five seconds, so the first request's reward falls due while
    // its ad is open. Its counters must stay at 0 all the same, because the second request has
    // taken its place.
    StepSeconds(6);
    TapClose();
    EXPECT_EQ(first.success + first.failed, 0);
    EXPECT_EQ(second.success + second.failed, 1);
}

TEST_F(AdManagerTest, RewardedAdCountsFiveRealSecondsDownBeforeTheReward) {
    Boot();
    Outcomes o;
    AdManagerStruct::RequestRewarded(o.Success(), o.Failed(), "End Game");
    Settle();
    ASSERT_NE(Overlay(), nullptr);
    engine::Time::SetTimeScale(0);  // a paused game: the ad counts real time
    // With 4.5 of the 5 seconds gone, the remaining 0.5 s is shown rounded up as "1 s". The next
    // 0.6 s brings the total to at least 5.1 s, past the reward.
    StepSeconds(4.5);
    EXPECT_EQ(o.success, 0);
    auto* countdown = Overlay()->FindDeep("AdCountdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->ParsedText(), "Recompensa em 1 s");
    StepSeconds(0.6);
    Settle();
    EXPECT_EQ(o.success, 1);
    EXPECT_TRUE(log.Contains("[ADS] Rewarded ad rewarded the user. Type: moedas, amount: 1."));
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->ParsedText(), "Recompensa recebida!");
    // Success came with the reward, while the ad was still open; closing it must not count a
    // second one.
    TapClose();
    EXPECT_EQ(o.success, 1);
    EXPECT_EQ(o.failed, 0);
    EXPECT_FALSE(o.offMainThread);
}

TEST_F(AdManagerTest, RewardedAdClosedBeforeTheRewardCallsNeitherCallback) {
    struct Case {
        const char* name;
        TestAdScript script;
        // Seconds to step before a tap is tried. The last case waits 1.5 s so that its scripted
        // close at 1 s has happened.
        double wait;
    };
    const Case cases[] = {
        {"closed by a tap at 2 s", {TestAdOutcome::Loaded, -1}, 2},
        {"scripted to close early", {TestAdOutcome::ClosedEarly, -1}, 0},
        {"scripted to close early after 1 s", {TestAdOutcome::ClosedEarly, 1}, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp and TearDown once for the whole test, so the loop does it by
        // hand to give each case a fresh engine and manager. The framework's own TearDown then
        // ends the last case.
        TearDown();
        SetUp();
        MobileAds::SetTestScript("VoqRewardedDoubleCoin", c.script);
        Boot();
        Outcomes o;
        AdManagerStruct::RequestRewarded(o.Success(), o.Failed(), "End Game");
        Settle();
        StepSeconds(c.wait);
        // A scripted close may have removed the overlay already, and TapClose fails when it finds
        // no close button.
        if (Overlay()) TapClose();
        Settle();
        // Passes the time at which the reward would have come, so a countdown still running after
        // the close would show up in the counters.
        StepSeconds(6);
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_EQ(o.success + o.failed, 0);
        EXPECT_TRUE(log.Contains("Rewarded ad full screen content closed."));
    }
}

TEST_F(AdManagerTest, ScriptedUserClosesAfterItsSeconds) {
    MobileAds::SetDefaultTestScript({TestAdOutcome::Loaded, 2});
    Boot();
    Outcomes o;
    AdManagerStruct::RequestInterstitial(o.Success(), o.Failed(), "PlayMenu");
    Settle();
    StepSeconds(1.8);
    EXPECT_NE(Overlay(), nullptr);
    StepSeconds(0.3);
    Settle();
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(o.success, 1);
    // A rewarded one closes only after its reward.
    AdManagerStruct::RequestRewarded(o.Success(), o.Failed(), "End Game");
    Settle();
    StepSeconds(4);
    EXPECT_NE(Overlay(), nullptr);
    StepSeconds(1.2);
    Settle();
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(o.success, 2);
}

TEST_F(AdManagerTest, OpenAdHoldsScaledTimeAndTakesTheBackKey) {
    Boot();
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<BackKeyCounter>();
    engine::Time::SetTimeScale(1);
    AdManagerStruct::RequestInterstitial("PlayMenu");
    Settle();
    ASSERT_NE(Overlay(), nullptr);
    const double scaled = engine::Time::GetTime();
    StepSeconds(2);
    // Scaled time stands still although TimeScale still reads 1, so the ad's hold is separate from
    // the scale the game sets.
    EXPECT_NEAR(engine::Time::GetTime(), scaled, 1e-9);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);  // the game's time scale is left as set
    PressBack();
    Settle();
    EXPECT_EQ(Overlay(), nullptr);
    // The press closed the ad and must not also act in the game underneath.
    EXPECT_EQ(counter->presses, 0);
    StepSeconds(1);
    // Scaled time runs again after the close; the second stepped should add about 1, and 0.9
    // leaves room for frame steps.
    EXPECT_GT(engine::Time::GetTime(), scaled + 0.9);
    PressBack();  // no ad: the game has the key again
    EXPECT_EQ(counter->presses, 1);
}

// A single load removes the scene the request was made in, so an overlay that belonged to that
// scene would vanish with it. "Partida" is also on the banners' hide list, which must not take
// down a full-screen ad.
TEST_F(AdManagerTest, OverlayStaysAcrossASingleSceneLoad) {
    Boot();
    LoadNow("Outra");
    AdManagerStruct::RequestInterstitial("PlayMenu");
    LoadNow("Partida");
    Settle();
    EXPECT_NE(Overlay(), nullptr);
    TapClose();
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdManagerTest, EventsAfterTheManagerIsGoneAreDropped) {
    auto* m = Boot();
    Outcomes o;
    AdManagerStruct::RequestInterstitial(o.Success(), o.Failed(), "PlayMenu");
    Settle();
    ASSERT_NE(Overlay(), nullptr);
    engine::Destroy(m->gameObject());
    // The frame lets the destruction take effect before the service closes its ad, so the close
    // event finds no manager. The missing log line shows that the manager's handler did not run,
    // beyond the callbacks staying silent.
    Step();
    MobileAds::CloseFullScreenAd();
    Settle();
    EXPECT_EQ(o.success + o.failed, 0);
    EXPECT_FALSE(log.Contains("[ADS] Interstitial ad full screen content closed."));
}

TEST_F(AdManagerTest, BannersFollowTheActiveSceneAndTheHideList) {
    auto* m = Boot();
    int shown = 0, hidden = 0;
    // Splits the banner messages by their flag, so a change of banner shows up as one hide and one
    // show.
    Keldrun::DataEvent::Register<AdBannerStruct>([&](const AdBannerStruct& b) { (b.IsShowingBanner ? shown : hidden)++; });
    LoadNow("Menu");
    Settle();
    auto* strip = engine::GameObject::Find("AdBannerStrip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(m->heightBanner->Value, platform::ads::TEST_BANNER_HEIGHT);
    EXPECT_EQ(m->_lastPossibleBannerAd, PossibleAds::VoqBannerMenu);
    EXPECT_TRUE(log.Contains("[ADS] Banner view loaded an ad with response : "));
    // An additive scene of a map becomes active and brings its banner; one in no map leaves
    // the active scene alone.
    LoadNow("Outra", engine::LoadSceneMode::Additive);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Menu");
    LoadNow("Loja", engine::LoadSceneMode::Additive);
    Settle();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Loja");
    EXPECT_EQ(m->_lastPossibleBannerAd, PossibleAds::VoqBannerStore);
    EXPECT_EQ(hidden, 1);  // the menu's banner went first
    // A scene of the hide list takes every banner down; the slot stays None.
    LoadNow("Partida");
    Settle();
    EXPECT_EQ(engine::GameObject::Find("AdBannerStrip"), nullptr);
    EXPECT_EQ(m->_possibleAd, PossibleAds::None);
    // The second hide is the store banner's, after the menu's before it.
    EXPECT_EQ(hidden, 2);
}

TEST_F(AdManagerTest, ManualBannerFlagAndTheSafeAreaLiftAControlAboveTheBanner) {
    auto* m = Boot();
    auto* canvas = engine::CreateCanvas("Tela", 0);
    auto* footer = engine::CreateImage(canvas->gameObject(), "Rodape", engine::Color::White(), {1080, 200});
    engine::RectTransform::Of(footer->gameObject())->SetAnchoredPosition({0, -860});
    footer->gameObject()->AddComponent<BannerSafeArea>();
    Step();
    AdManualBannerStruct::ShowingBanner();
    EXPECT_TRUE(m->isShowingBanner->Value);
    // Loaded additively so that the canvas with the footer stays; a single load would remove it
    // with its scene.
    LoadNow("Menu", engine::LoadSceneMode::Additive);
    Settle();
    EXPECT_NEAR(engine::RectTransform::Of(footer->gameObject())->AnchoredY(), -860 + platform::ads::TEST_BANNER_HEIGHT, 1e-3);
    AdManualBannerStruct::HidingBanner();
    Step();
    // The footer returns to exactly -860, so the lift is taken back in full and does not add up
    // over repeated banners.
    EXPECT_NEAR(engine::RectTransform::Of(footer->gameObject())->AnchoredY(), -860, 1e-3);
}

TEST_F(AdManagerTest, OutsideTestModeSlotsUseTheNetworkPathAndGetNoFill) {
    AdSettings s = TestSettings();
    s.isTest = false;
    auto* m = Boot(s);
    // The path joins the network code from the settings, a fixed middle part and the slot's unit
    // name.
    EXPECT_EQ(m->UnitPath(PossibleAds::VoqInterstitial), "/123/vorna_ou_quelta/unit_1");
    EXPECT_EQ(m->_adInterstitials.at(PossibleAds::VoqInterstitial)->_adUnitId, "/123/vorna_ou_quelta/unit_1");
    EXPECT_TRUE(log.Contains("[ADS] interstitial ad failed to load an ad with error : Code: 3, Message: No fill"));
    Outcomes o;
    AdManagerStruct::RequestInterstitial(o.Success(), o.Failed(), "PlayMenu");
    Settle();
    // The start-up load got no fill, so the request finds no ad ready and starts a load of its
    // own; that one gets no fill too and its failure is passed on.
    EXPECT_EQ(o.failed, 1);
}

// Reads the real asset from GAME_ASSETS_DIR, so renaming a scene there without changing the keys
// here fails the test. Slots count from 0, so the unit names number one more than
// POSSIBLE_ADS_LAST.
TEST(AdSettingsTest, TheShippedAssetMapsKnownSlotsAndKeepsMatchOverlaysOut) {
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/settings/ads.json");
    ASSERT_TRUE(in);
    auto s = AdSettings::FromJson(nlohmann::json::parse(in));
    EXPECT_TRUE(s.isTest);
    EXPECT_EQ(s.AdUnitNames.size(), size_t(POSSIBLE_ADS_LAST + 1));
    EXPECT_EQ(s.scenesNamesShowInterstitial.at("PlayMenu"), PossibleAds::VoqInterstitial);
    EXPECT_EQ(s.scenesNamesShowInterstitial.at("S_Gameplay - Vorna ou Quelta"), PossibleAds::VoqInterstitialGameplay);
    EXPECT_EQ(s.scenesNamesShowInterstitial.at("Avatar"), PossibleAds::VoqInterstitialAvatar);
    EXPECT_EQ(s.scenesNamesShowInterstitial.at("End Game"), PossibleAds::VoqInterstitialEndGame);
    EXPECT_EQ(s.scenesNamesShowRewarded.at("End Game"), PossibleAds::VoqRewardedDoubleCoin);
    EXPECT_EQ(s.scenesNamesShowRewarded.count("Store"), 1u);
    // These names must be in none of the four maps. A mapped scene loaded additively becomes the
    // active one and brings its banner, and a listed one hides banners, so an entry here would
    // change the ads in the middle of a match.
    for (const char* overlay : {"Round", "Result", "Roleta", "Minigame_Choque", "Mesa", "PopUp_Pause", "PopUp_Quit",
                                "PopUp_Settings", "RaycastCanvas", "Notification"}) {
        SCOPED_TRACE(overlay);
        EXPECT_EQ(s.sceneNamesShowBanner.count(overlay), 0u);
        EXPECT_EQ(s.sceneNamesHideBanner.count(overlay), 0u);
        EXPECT_EQ(s.scenesNamesShowInterstitial.count(overlay), 0u);
        EXPECT_EQ(s.scenesNamesShowRewarded.count(overlay), 0u);
    }
    // A slot name that is none is left out with a line.
    engine::LogCapture log;
    // "A" is dropped for its unknown slot name and "B" is kept, so one bad entry does not cost the
    // rest of the map.
    auto bad = AdSettings::FromJson(nlohmann::json::parse(R"({"scenesNamesShowInterstitial":{"A":"VoqNada","B":"VoqInterstitial"}})"));
    EXPECT_EQ(bad.scenesNamesShowInterstitial.size(), 1u);
    EXPECT_TRUE(log.Contains("names no ad slot"));
}

// A requester that waits (the end screen's bonus) always hears once: closed early, not ready,
// replaced, or reaching no ad all end it with the closed callback, never with success or failure.
TEST_F(AdManagerTest, ARequestEndedWithNeitherOutcomeHearsTheClosedCallbackOnce) {
    Boot();
    // Like Outcomes with the closed callback added. The lambdas refer to the object, so each one
    // has to outlive its request.
    struct Heard {
        int success = 0, failed = 0, closed = 0;
    };
    auto request = [](Heard& h, const char* key) {
        AdManagerStruct::RequestRewarded([&h] { ++h.success; }, [&h] { ++h.failed; }, [&h] { ++h.closed; }, key);
    };
    Heard early;
    request(early, "End Game");
    Settle();
    StepSeconds(1);
    TapClose();
    // The reward's time passes after the early close, so a late reward or a second closed callback
    // would be counted here.
    StepSeconds(6);
    EXPECT_EQ(early.closed, 1);
    EXPECT_EQ(early.success + early.failed, 0);

    Heard replaced, newer;
    request(replaced, "End Game");
    Settle();
    // Replacing ends the first request at once with closed. The newer one starts a load instead of
    // a show, and when that load succeeds it too ends with closed, since the fresh ad is not shown
    // for it.
    request(newer, "End Game");  // its slot's ad is on screen: not ready, it loads again
    Settle();
    EXPECT_EQ(replaced.closed, 1);
    EXPECT_EQ(newer.closed, 1);
    EXPECT_EQ(newer.success + newer.failed, 0);
    MobileAds::CloseFullScreenAd();
    Settle();
    // The replaced request's ad closes only now. Its sum staying at 1 shows that this late event
    // does not reach it again.
    EXPECT_EQ(replaced.closed + replaced.success + replaced.failed, 1);

    Heard nowhere;
    request(nowhere, "Nenhum");
    // Checked without stepping a frame: a request that reaches no ad is answered inside the call
    // itself.
    EXPECT_EQ(nowhere.closed, 1);

    // Not ready: the reload it starts comes back with an ad, and the request is over.
    MobileAds::SetTestScript("VoqRewardedDoubleCoin", {TestAdOutcome::FailedToLoad});
    // Its counters were checked above and are not read again, so early can be reused just to use
    // up the loaded ad and leave the slot empty.
    request(early, "End Game");  // the one loaded after the last close shows...
    Settle();
    MobileAds::CloseFullScreenAd();  // ...its reload after the close fails
    Settle();
    // Cleared so that the load started by the next request succeeds; with the script still set it
    // would end in failed instead of closed.
    MobileAds::ClearTestScripts();
    Heard notReady;
    request(notReady, "End Game");
    Settle();
    EXPECT_TRUE(log.Contains("[ADS] Rewarded ad is not ready yet, getting..."));
    EXPECT_EQ(notReady.closed, 1);
    EXPECT_EQ(notReady.success + notReady.failed, 0);
}

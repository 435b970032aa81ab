/*
 * Covers the guest login from the first tap to later runs: how the device id is made and where it
 * is stored, the name given to a new account, and what happens when the service refuses. The
 * fixture can make named service calls fail or cut the service off, and it keeps the stores across
 * NextRun, which is how a returning player is played. An id in the protected store lets the login
 * pass without its screen, so a test that needs the guest button must start without one.
 */
#include <regex>

#include "backend/NetworkController.h"
#include "backend/login/LoginModalController.h"
#include "backend/login/LoginSSOAccountController.h"
#include "engine/core/Random.h"
#include "foundation/framework/DataEvent.h"
#include "tests/startup/StartupFixture.h"

class LoginTest : public testsupport::StartupTest {
protected:
    // Steps to the login screen's buttons.
    engine::Button* ToGuestButton() {
        engine::SceneManager::LoadSceneAsync(DefaultScene());
        engine::Button* guest = nullptr;
        // Waits up to 1200 frames, 20 s at 60 a second. The result stays null if the button does
        // not come, so callers check it before clicking.
        StepUntil([&] { return (guest = ButtonNamed("Convidado")) != nullptr; }, 60 * 20);
        return guest;
    }
    // Gives an empty string when nothing is stored or the record has no IdDevice. It expects a
    // JSON record, so it is not for an id still stored as bare text.
    std::string StoredId() {
        auto text = protectedStore->Get(LoginSSOAccountController::KEY);
        if (!text) return {};
        return Json::parse(*text).value("IdDevice", "");
    }
};

TEST_F(LoginTest, TheFirstIdIsTheDeviceIdentifierAnd32HexDigitsKeptApartAndReusedWithoutTheScreen) {
    ASSERT_TRUE(PlayToMainMenu());
    std::string id = StoredId();
    EXPECT_TRUE(std::regex_match(id, std::regex(DeviceIdentifier::Get() + "[0-9a-f]{32}"))) << id;
    EXPECT_FALSE(prefs->HasKey(LoginSSOAccountController::KEY));
    std::string player = platform::BackendClient::Shared()->PlayerId();

    NextRun();
    int shown = 0;
    engine::SceneManager::LoadSceneAsync(DefaultScene());
    ASSERT_TRUE(StepUntil([&] {
        // Counts the frames in which the login graphics are active; a screen shown for a single
        // frame would already make the count 1.
        if (auto* g = engine::GameObject::Find("Graphics"); g && g->ActiveInHierarchy()) ++shown;
        // The introduction waits for its button, so it is pressed here in each frame where the
        // modal exists; otherwise the main menu would not be reached.
        if (auto* paged = engine::FindObjectOfType<Keldrun::PagedModalController>()) paged->OnContinue();
        return Loaded("MainMenu");
    }, 60 * 40));
    EXPECT_EQ(shown, 0);  // the screen never showed
    EXPECT_EQ(StoredId(), id);
    EXPECT_EQ(platform::BackendClient::Shared()->PlayerId(), player);
}

TEST_F(LoginTest, TheButtonsShowTheAccountOneWithoutAction) {
    auto* guest = ToGuestButton();
    ASSERT_NE(guest, nullptr);
    auto* account = ButtonNamed("ContaQal");
    ASSERT_NE(account, nullptr);
    // The account button is shown but cannot be pressed; the guest button is the one the other
    // tests use.
    EXPECT_FALSE(account->interactable);
    EXPECT_EQ(TextOf("ContaQal"), "Jogar com Conta Qal");
    EXPECT_EQ(TextOf("Convidado"), "Jogar como Convidado");
    StepSeconds(1);  // the loading scene's fade ends
    Screenshot(std::string(TEST_OUTPUT_DIR) + "/startup_login.png");
}

TEST_F(LoginTest, AnAccountWithoutANameGetsJogadorAndSixCharactersBeforeTheLoginEvent) {
    std::string nameAtEvent;
    auto guest = ToGuestButton();
    ASSERT_NE(guest, nullptr);
    // The name is read from the service's database inside the handler, at the moment of the event.
    // Reading it after the wait would also pass if the name were written too late.
    Keldrun::DataEvent::Register<StructLoginResult>([&](const StructLoginResult& r) {
        auto row = service->Database().One("SELECT display_name FROM accounts WHERE player_id = ?1",
                                           {r.eventData.Response.UserID});
        nameAtEvent = row ? (*row)[0].s : "";
    });
    guest->Click();
    ASSERT_TRUE(StepUntil([&] { return !nameAtEvent.empty(); }, 600));
    EXPECT_TRUE(std::regex_match(nameAtEvent, std::regex("Jogador #[A-Z0-9]{6}"))) << nameAtEvent;
    EXPECT_TRUE(log.Contains("Update Result: " + nameAtEvent));
}

TEST_F(LoginTest, TheRateLimitRetriesAfterTwoSecondsOfRealTime) {
    // The last number is how many requests fail: 1 lets the second one through, and -1 keeps
    // failing until the entry is cleared.
    failures["LoginWithCustomID"] = {429, 1199, "too many requests", 1};
    auto* guest = ToGuestButton();
    ASSERT_NE(guest, nullptr);
    guest->Click();
    ASSERT_TRUE(StepUntil([&] { return Count("LoginWithCustomID") == 1; }, 60));
    // A frozen game (time scale 0) does not hold the retry.
    engine::Time::SetTimeScale(0);
    // After 1.9 s there is still one request, and after 2.1 s there are two, which places the
    // retry at about two seconds.
    StepSeconds(1.9);
    EXPECT_EQ(Count("LoginWithCustomID"), 1);
    StepSeconds(0.2);
    EXPECT_EQ(Count("LoginWithCustomID"), 2);
    engine::Time::SetTimeScale(1);
    // A rate limit that is retried on its own must not show the player a dialog.
    EXPECT_EQ(GenericModal(), nullptr);
    ASSERT_TRUE(StepUntilLoaded("InitialLoading"));
    ASSERT_TRUE(StepUntil([&] { return !Loaded("Login"); }, 600));
}

TEST_F(LoginTest, OtherErrorsAndAnUnreachableServiceOfferTentarNovamenteWhichLogsIn) {
    struct Case {
        const char* name;
        // The fixture is passed in, so the functions in the table need no captures.
        std::function<void(LoginTest&)> breakIt, mendIt;
    } cases[] = {
        {"refused", [](LoginTest& t) { t.failures["LoginWithCustomID"] = {500, 1500, "internal error", -1}; },
         [](LoginTest& t) { t.failures.clear(); }},
        {"unreachable", [](LoginTest& t) { t.unreachable = true; }, [](LoginTest& t) { t.unreachable = false; }},
        {"account info", [](LoginTest& t) { t.failures["GetAccountInfo"] = {500, 1500, "internal error", -1}; },
         [](LoginTest& t) { t.failures.clear(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        NextRun();
        // The previous row ended logged in. Its stored id would skip the screen and its guest
        // button, so it is removed before the service is broken.
        protectedStore->Clear();
        c.breakIt(*this);
        auto* guest = ToGuestButton();
        ASSERT_NE(guest, nullptr);
        guest->Click();
        ASSERT_TRUE(StepUntil([&] { return ModalTitle() == "OPS"; }, 600));
        EXPECT_EQ(ModalContinueText(), "Tentar Novamente!");
        StepSeconds(3);
        EXPECT_TRUE(Loaded("Login"));  // nothing went on behind the dialog
        // The service is mended before the button is pressed, so the retry itself is what logs in.
        c.mendIt(*this);
        PressModalContinue();
        ASSERT_TRUE(StepUntil([&] { return !Loaded("Login"); }, 600));
        EXPECT_FALSE(StoredId().empty());
    }
}

TEST_F(LoginTest, ADeviceAccountLeftInThePreferencesAsBareTextMovesIntoTheProtectedStore) {
    engine::Preferences::SetString(LoginSSOAccountController::KEY, "old-guest-id");
    EXPECT_TRUE(LoginSSOAccountController::ExistAccountInDevice());
    EXPECT_EQ(LoginSSOAccountController::GetAccountInDevice().IdDevice, "old-guest-id");
    EXPECT_FALSE(LoginSSOAccountController::GetAccountInDevice().Email);
    EXPECT_FALSE(prefs->HasKey(LoginSSOAccountController::KEY));
    // Reading the account moved the text as it was; it is turned into a record only by the login
    // further down.
    EXPECT_EQ(protectedStore->Get(LoginSSOAccountController::KEY), "old-guest-id");
    ASSERT_TRUE(PlayToMainMenu());
    EXPECT_EQ(guestTaps, 0);
    // Logged in under the stored id; it became a record.
    EXPECT_EQ(StoredId(), "old-guest-id");
    // A record with an id alone does not count as logged; one stored together with an e-mail does.
    EXPECT_FALSE(LoginSSOAccountController::OnLogged());
    LoginSSOAccountController::OnLoginInDevice("PS_abc", std::string("a@b.c"));
    EXPECT_TRUE(LoginSSOAccountController::OnLogged());
}

// Logout has to empty both stores: the device account and the token in the protected one, and
// ordinary settings in the preferences.
TEST_F(LoginTest, LogoutAlsoClearsTheProtectedStore) {
    LoginSSOAccountController::OnLoginInDevice("someone", std::nullopt);
    protectedStore->Set("API_TOKEN", "secret");
    engine::Preferences::SetInt("vibration", 1);
    Norv::Backend::NetworkController::Instance().Logout();
    EXPECT_FALSE(LoginSSOAccountController::ExistAccountInDevice());
    EXPECT_FALSE(protectedStore->Get("API_TOKEN"));
    EXPECT_FALSE(prefs->HasKey("vibration"));
}

TEST_F(LoginTest, RandomStringDrawsFromCapitalsAndDigits) {
    engine::Random::Set(std::make_shared<engine::SeededRandom>(7));
    std::string all;
    // 200 strings of 6 give 1200 characters, so a digit among them is practically certain, and the
    // fixed seed makes the result repeatable.
    for (int i = 0; i < 200; ++i) {
        std::string s = LoginModalController::RandomString(6);
        ASSERT_EQ(s.size(), 6u);
        all += s;
    }
    EXPECT_TRUE(std::regex_match(all, std::regex("[A-Z0-9]+")));
    EXPECT_NE(all.find_first_of("0123456789"), std::string::npos);
    // Two ids made one after the other must differ, or two guests could share an account.
    EXPECT_NE(LoginModalController::MakeGuestId(), LoginModalController::MakeGuestId());
}

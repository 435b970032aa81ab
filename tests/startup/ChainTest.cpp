/*
 * Plays the start-up scenes as one chain and checks what moves it on or holds it: the logo's
 * waiting time, the connection check and the order of scenes on a first run. Scene-load listeners
 * record what happened while the steps run, and the checks read those records afterwards.
 */
#include <regex>

#include "app/StartupScenes.h"
#include "backend/Controller.h"
#include "backend/startup/LogoController.h"
#include "engine/video/VideoPlayer.h"
#include "tests/startup/StartupFixture.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

class ChainTest : public testsupport::StartupTest {};

TEST_F(ChainTest, ALogoWithoutAClipWaitsOneSecondThenFadesIntoTheSplashAtFullRate) {
    CreatePersistentManagers();
    Register("LogoNoClip", [](engine::Scene&) {
        auto* video = engine::GameObject::Create("Video")->AddComponent<engine::VideoPlayer>();
        auto* logo = engine::GameObject::Create("Logo")->AddComponent<LogoController>();
        logo->videoPlayer = engine::Ref<engine::VideoPlayer>(video);
    });
    // -1 means not loaded yet, so only the first load of the splash sets the time.
    double splashAt = -1;
    engine::SceneManager::SceneLoaded().Add([&](engine::Scene* s, engine::LoadSceneMode) {
        if (s->Name() == "Splash" && splashAt < 0) splashAt = engine::Time::UnscaledTime();
    });
    LoadNow("LogoNoClip");
    double start = engine::Time::UnscaledTime();
    Step();
    // The frame rate and vertical sync must be set by the logo's first frame, not at the end of
    // its wait.
    EXPECT_EQ(engine::Time::TargetFrameRate(), 120);
    EXPECT_FALSE(engine::Time::VSync());
    ASSERT_TRUE(StepUntilLoaded("Splash", 5));
    // One second of waiting, then the 0.5 s fade before the load.
    EXPECT_GE(splashAt - start, 1.5 - 0.05);
    EXPECT_LT(splashAt - start, 1.5 + 0.2);
}

TEST_F(ChainTest, OfflineAtTheCheckShowsAvisoWithoutTheLoginAndItsButtonQuits) {
    engine::SceneManager::LoadSceneAsync("Splash");
    Step();
    platform::Reachability::Current().SetStatus(platform::NetworkStatus::NoDNSConnection);
    ASSERT_TRUE(StepUntil([&] { return ModalTitle() == "Aviso"; }, 600));
    EXPECT_TRUE(log.Contains("No internet connection"));
    // Two more seconds behind the open dialog show that the chain is held: no login scene, no
    // login request and no quit until the button is pressed.
    StepSeconds(2);
    EXPECT_FALSE(Loaded("Login"));
    EXPECT_EQ(Count("LoginWithCustomID"), 0);
    EXPECT_EQ(quits, 0);
    PressModalContinue();
    EXPECT_EQ(quits, 1);
    StepSeconds(1);
    EXPECT_FALSE(Loaded("Login"));
}

TEST_F(ChainTest, AFirstRunGoesFromTheLogoToTheMenuAsAGuest) {
    std::vector<std::string> scenes;
    engine::SceneManager::SceneLoaded().Add([&](engine::Scene* s, engine::LoadSceneMode) {
        // Scenes outside this list are ignored. A listed scene that loaded twice would appear
        // twice and break the comparison.
        for (const char* n : {"Logo", "Splash", "InitialLoading", "Login", "PagedModal", "MainMenu"})
            if (s->Name() == n) scenes.push_back(n);
    });
    ASSERT_TRUE(PlayToMainMenu());
    EXPECT_EQ(scenes, (std::vector<std::string>{"Logo", "Splash", "InitialLoading", "Login", "PagedModal", "MainMenu"}));
    EXPECT_EQ(guestTaps, 1);
    auto* c = Controller::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->currentPlayer->ID, platform::BackendClient::Shared()->PlayerId());
    // Two empty ids would also be equal, so the line above proves nothing without this one.
    EXPECT_FALSE(c->currentPlayer->ID.empty());
    EXPECT_TRUE(std::regex_match(c->currentPlayer->Name(), std::regex("Jogador #[A-Z0-9]{6}")));
    // The remote settings are the title data now.
    EXPECT_EQ(Controller::Settings->at("UsedRanking"), "RankingSemanal");
    EXPECT_FALSE(log.HasErrors());
}

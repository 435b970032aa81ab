/*
 * Drives the pause pop-up through real taps over the loaded gameplay scene. SetUp builds the scene
 * and a persistent Controller holding a player record, Open brings the pop-up up, and each test
 * taps one of its controls and checks what that changed: volumes, stored preferences, the loss
 * count or the loaded scenes.
 */
#include "app/GameScenes.h"
#include "backend/Controller.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Toggle.h"
#include "foundation/modal/ModalManager.h"
#include "foundation/notifications/NotificationUI.h"
#include "foundation/sound/SoundManager.h"
#include "match/pause/PauseController.h"
#include "tests/support/UiFixture.h"

using Keldrun::SceneName;
using Norv::Game::VornaOuQuelta::Controllers::Controller;

class PauseTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterGameScenes();
        CreatePersistentManagers();
        LoadNow("S_Gameplay - Vorna ou Quelta");
        auto* c = engine::GameObject::Create("Controller")->AddComponent<Controller>();
        engine::DontDestroyOnLoad(c->gameObject());
        // The quit test reads and compares Loses on this record, so a player must exist before the
        // pop-up is used.
        if (!c->currentPlayer) c->SetPlayerInfo(std::make_shared<PlayerInfo>());
        StepSeconds(0.6);
    }
    // Returns null when the pop-up did not appear within the second, so callers assert on the
    // pointer before using it.
    PauseController* Open() {
        Keldrun::ModalManager::OpenModal(SceneName::PopUp_Pause);
        StepSeconds(1);
        return engine::FindObjectOfType<PauseController>();
    }
};

TEST_F(PauseTest, MutedGameOpensWithSoundOffAndSwitchingOnRestoresBothVolumes) {
    // Both volumes go to 0 before the pop-up opens, because the toggle's state is checked as it
    // stands on opening.
    Keldrun::SoundManagerStruct::ChangeSoundVolume(0);
    Keldrun::SoundManagerStruct::ChangeMusicVolume(0);
    Step(2);
    auto* pause = Open();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->audioToggle->toggle->IsOn());
    EXPECT_TRUE(pause->vibrationToggle->toggle->IsOn());  // "vibration" defaults to "True"
    Tap(pause->audioToggle->gameObject());
    Step(2);
    EXPECT_FLOAT_EQ(Keldrun::SoundManager::GetAudioVolume(), 1);
    EXPECT_FLOAT_EQ(Keldrun::SoundManager::GetMusicVolume(), 1);
    Tap(pause->vibrationToggle->gameObject());
    EXPECT_EQ(engine::Preferences::GetString("vibration"), "False");
}

TEST_F(PauseTest, QuitCountsALossAndGoesToTheMenuWithTheToast) {
    auto* pause = Open();
    ASSERT_NE(pause, nullptr);
    // Taken before the tap, since quitting changes this same record.
    int loses = Controller::Instance()->currentPlayer->Loses;
    Tap(pause->gameObject()->FindDeep("Sair"));
    EXPECT_EQ(Controller::Instance()->currentPlayer->Loses, loses + 1);
    EXPECT_FALSE(Controller::Instance()->GetVictory());
    bool toastShown = false;
    // Polls frame by frame for at most 120 steps and stops at the first sight of the toast, so its
    // exact frame does not matter.
    for (int i = 0; i < 120 && !toastShown; ++i) {
        Step();
        auto* ui = engine::FindObjectOfType<NotificationUI>();
        toastShown = ui && ui->IsShowing();
    }
    EXPECT_TRUE(toastShown);
    StepSeconds(1);
    EXPECT_TRUE(engine::SceneManager::IsLoaded("MainMenu"));
    EXPECT_FALSE(engine::SceneManager::IsLoaded("S_Gameplay - Vorna ou Quelta"));
}

TEST_F(PauseTest, ContinueClosesThePopUp) {
    auto* pause = Open();
    ASSERT_NE(pause, nullptr);
    Tap(pause->gameObject()->FindDeep("Continuar"));
    StepSeconds(1);
    // The pop-up and its backdrop are separate scenes, and both have to be unloaded.
    EXPECT_FALSE(engine::SceneManager::IsLoaded("PopUp_Pause"));
    EXPECT_FALSE(engine::SceneManager::IsLoaded("ModalBackground"));
}

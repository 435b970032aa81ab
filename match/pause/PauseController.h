#pragma once
#include "engine/core/Engine.h"
#include "foundation/framework/EngineScoped.h"
#include "foundation/ui/AnimToggle.h"
#include "match/state/MatchContext.h"

// The in-match pause pop-up ("PopUp_Pause"): sound and vibration switches, resume, and
// leaving the match (which counts as a loss).
class PauseController : public engine::Component {
public:
    engine::Ref<Keldrun::AnimToggle> audioToggle;
    engine::Ref<Keldrun::AnimToggle> vibrationToggle;

    void Start() override;
    void Close();
    void Quit();
    void AudioToggle();
    void VibrationToggle();
    // Interstitial, then the main menu; nothing in the pop-up starts it.
    engine::Routine ADToMenu();

    // Whether the game-server connection is up, and how to drop it without a leave message.
    static inline Keldrun::StaticFacade<std::function<bool()>, MatchContext::OnlineSwitch> isConnected;
    static inline std::function<void()> brutalDisconnectRoom;
};

// Builds the "PopUp_Pause" scene.
void BuildPausePopUpScene();

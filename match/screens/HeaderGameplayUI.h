#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/scenes/SceneNames.h"
#include "match/quiz/IGameplayHeader.h"
#include "online/lobby/MatchMakingAvatar.h"

// The strip at the top of every match screen: the settings button (pause pop-up), the
// countdown as number and bar, both sides' scores and avatars.
class HeaderGameplayUI : public engine::Component, public IGameplayHeader {
public:
    static constexpr const char* PAUSE_MODAL = Keldrun::SceneNames::Of(Keldrun::SceneName::PopUp_Pause);

    engine::Ref<engine::Button> btnSettings;
    engine::Ref<engine::Text> timerTMP;
    engine::Ref<engine::Image> timerFill;
    engine::Ref<engine::Text> blueScore;
    engine::Ref<engine::Text> yellowScore;
    std::vector<engine::Ref<MatchMakingAvatar>> avatars;

    void UpdateAvatars();
    // "00" format: rounded, at least two digits.
    void UpdateTimer(float timer, float maxTimer) override;
    void UpdateScore(int bScore, int yScore);
    static std::string FormatTimer(float timer);

protected:
    void Start() override;

private:
    void OpenPause();
};

// Shows the avatar manager's blue and yellow players in the first slot of each colour.
void ShowSideAvatars(const std::vector<engine::Ref<MatchMakingAvatar>>& slots);

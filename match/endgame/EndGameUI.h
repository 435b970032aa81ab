#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/avatars/CharacterAnimation.h"
#include "match/state/TeamColor.h"

// The end screen's view: the winner's light and mark, the loser taking the pie, both
// totals, the coins and the bonus offer, and the entry animation.
class EndGameUI : public engine::Component {
public:
    engine::Ref<engine::RectTransform> logo, charBlue, charYellow, prizeBtn, exitBtn, btnShinning, victoryLightBlue,
        victoryLightYellow;
    engine::Ease customEase = engine::Ease::OutElastic;
    float duration = 0.75f;
    float delay = 0.2f;
    engine::Ref<engine::GameObject> victoryBlue, victoryYellow;
    engine::Ref<engine::GameObject> coinHolderBlue, coinHolderYellow;
    engine::Ref<engine::Text> coinTxtBlue, coinTxtYellow, scoreTxtBlue, scoreTxtYellow, bonusPrize;
    engine::Ref<CharacterAnimation> loser;
    // Animation ids of the pie hit and the idle after it.
    int tortanacara = 6;
    int tortanacaraIdle = 8;

    void Initialize(TeamColor winnerColor, TeamColor playerColor, const std::string& scoreBlue, const std::string& scoreYellow,
                    const std::string& coinBlue, const std::string& coinYellow, const std::string& bonus);
    void AnimateEntry();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine LoserRoutine(engine::Ref<CharacterAnimation> character);
};

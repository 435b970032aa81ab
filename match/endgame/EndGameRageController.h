#pragma once
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/avatars/CharacterAnimation.h"
#include "match/state/MatchContext.h"

// Plays a named trigger on the result badge ("Right" or "Wrong"): a short pop of its scale.
class FeedbackAnimator : public engine::Component {
public:
    engine::Ref<engine::Image> badge;
    engine::Ref<engine::Text> label;
    void SetTrigger(const std::string& trigger);
    const std::string& LastTrigger() const { return lastTrigger; }

private:
    std::string lastTrigger;
};

// The short end screen of a match that ended early: victory or defeat with the player's
// character, the statistics (no coins, no ranking), play again (the lobby) or the main menu.
class EndGameRageController : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "EndGameRageQuit";

    engine::Ref<engine::Button> btnRestart, btnMainMenu;
    engine::Ref<CharacterAnimation> animator;
    engine::Ref<FeedbackAnimator> feedbackAnimator;
    std::map<TeamColor, engine::Color> holderSprites;
    engine::Ref<engine::Image> characterHolderSprite;
    engine::Ref<engine::RawImage> characterImage;
    engine::Ref<engine::GameObject> victory, defeat;

    // For scene bindings: the main menu.
    void ADEndToMenu();
    void OnClickRestart();

    bool StatisticsSent() const { return statisticsSent; }

protected:
    void Start() override;

private:
    void UploadStatistics();

    MatchContext::Kind kind = MatchContext::Kind::None;
    bool leaving = false;
    bool statisticsSent = false;
};

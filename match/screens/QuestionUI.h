#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/bots/IQuestionUI.h"
#include "match/events/QuestionEvents.h"
#include "match/screens/AnswerFeedbackUI.h"
#include "match/screens/CharacterAvatarInGame.h"
#include "match/screens/PlayerUIController.h"
#include "match/screens/QuestionOptionUI.h"
#include "match/screens/RoundFeedback.h"
#include "match/state/GameMode.h"

// The view of the single-player question rounds. The local (blue) side answers or passes on
// its turns; every outcome shows with the banner, sounds, the presenter's voice and the
// avatars; the pie round adds the buzzer and the pie panel. It talks back only by bus records.
class QuestionUI : public engine::Component, public IQuestionUI {
public:
    using Result = QuestionEvents::QuestionResult::Result;
    static constexpr float BUZZER_DELAY = 0.5f;
    // The pie scene's question panel: its default state, and the trigger that brings in the options.
    static constexpr const char* QUESTIONS_PANEL_IDLE = "Idle";

    GameMode mode = GameMode::VornaOuQuelta;
    engine::Ref<engine::Text> txtTitle;
    std::vector<engine::Ref<QuestionOptionUI>> options;
    // The pass button (none in the pie scene); its child label shows the turn state.
    engine::Ref<engine::Button> skipQuestion;
    engine::Ref<engine::GameObject> questionsPanel;
    // In the pie round, the pie panel.
    engine::Ref<RoundFeedback> resultPanel;
    engine::Ref<engine::GameObject> warning;
    std::array<CharacterAvatarInGame, 2> _characterAvatarInGames;
    engine::Ref<engine::Button> btnResponder;
    float QuestionDelay = 5;
    engine::Tween m_txtTitleTween;
    engine::Ref<AnswerFeedbackUI> answerFeedbackUI;
    engine::Ref<PlayerUIController> playerUIController;

    // The local buzzer press.
    void OnAnswerClicked();
    // A buzzer press of that side; only the first press of a question counts.
    void OnAnswerClicked(TeamColor color) override;
    bool IsAnswerButtonActive() const override;
    bool HasAnswerBeenPressed() const override { return answerPressed; }
    void SetInteractable(bool isMyTurn);

    void OnSkipQuestion();
    void OnReskipQuestion();
    void OnPay();

    void OnQuestionLoaded(const QuestionEvents::QuestionLoaded& e);
    void OnQuestionResult(const QuestionEvents::QuestionResult& e);
    void OnSingleChangeTurn(const QuestionEvents::SingleChangeTurn& e);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsPie() const { return mode == GameMode::TortaNaCara; }
    void SetSkipHandler(void (QuestionUI::*handler)());
    void SetSkipLabel(GameState state);
    void SetOptions(bool interactable, float alpha);
    void RefreshScores(GameMode pointsMode);
    void PlayAvatar(TeamColor side, int first);
    void ShowQuestionsPanel(bool on);
    bool NobodyPressed();
    engine::Routine BuzzerPressed(TeamColor color);
    bool answerPressed = false;
};

#pragma once
#include "match/bots/BotControllerBase.h"
#include "match/bots/IQuestionUI.h"
#include "match/bots/NormalGameBot.h"
#include "match/events/QuestionEvents.h"

// The quiz bot. On its side's turn it waits for the question, then lets its behaviour decide;
// in the pie round it presses the buzzer 3-6 s (real time) after each question appears,
// unless a side pressed first.
class QuestionsBotController : public BotController<NormalGameBot> {
public:
    // The question screen (a component implementing IQuestionUI); only the pie round needs it.
    engine::Ref<engine::Component> _questionUI;

    void StartTurn(const QuestionEvents::SingleChangeTurn& e);
    void OnQuestionStartLoading(const QuestionEvents::QuestionStartLoading& e);
    void OnQuestionLoaded(const QuestionEvents::QuestionLoaded& e);

    bool IsQuestionLoaded() const { return isQuestionLoaded; }
    float ClickedTime() const { return _clickedTime; }
    bool IsPressingButton() const { return pressingButton.IsRunning(); }

protected:
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine TurnRoutine();
    engine::Routine PressButtonRoutine();
    void StopPressing();
    IQuestionUI* FindQuestionUI() const;

    engine::Coroutine pressingButton;
    engine::Coroutine c_startingTurn;
    engine::Coroutine c_deciding;
    bool isQuestionLoaded = false;
    float _clickedTime = 0;
};

#pragma once
#include "match/state/TeamColor.h"

// What the quiz bot needs of the single-player question screen in the pie round.
class IQuestionUI {
public:
    virtual ~IQuestionUI() = default;
    // A buzzer press of that side.
    virtual void OnAnswerClicked(TeamColor color) = 0;
    // The buzzer is shown and can be pressed.
    virtual bool IsAnswerButtonActive() const = 0;
    // Some side has already pressed the buzzer for the question on screen.
    virtual bool HasAnswerBeenPressed() const = 0;
};

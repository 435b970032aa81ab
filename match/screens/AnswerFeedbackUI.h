#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "match/screens/QuestionOptionUI.h"

// The banner that tells right, wrong or time-out and marks the options. In the pass round it
// also ends the question (QuestionFeedbacks), on which the rules move on.
class AnswerFeedbackUI : public engine::Component {
public:
    static constexpr float ENTRY_Y = -284;

    // Background with a canvas group on its object.
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Text> titleTMP;
    engine::Ref<engine::Text> scoreTMP;
    engine::Color correctColor = engine::Color::FromRgb(0x2DB84C);
    engine::Color wrongColor = engine::Color::FromRgb(0xE0413A);
    std::vector<engine::Ref<QuestionOptionUI>> options;
    int rightAnswer = -1;
    bool isCorrect = false;

    void ShowFeedback(bool isCorrect, int score, int rightAnswer = -1, bool tortaNaCara = false);
    // Ends the question, then paints the clicked option (and the right one after a miss).
    void OptionFeedback(int id, bool correct);
    void ShowTimeIsOver();
    void Hide();

private:
    engine::CanvasGroup* Group() const;
    void Paint(int index, engine::Color c);
    bool hasRestPosition = false;
    engine::Vec2 restPosition;
};

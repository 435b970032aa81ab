#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/events/QuestionEvents.h"

// One answer option: a tap publishes its answer id. A paying side can no longer answer, so a
// pay drops the button's click handlers until the next SetAnswer.
class QuestionOptionUI : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> buttonCanvasGroup;
    // Press feedback; enabled only while the option may be tapped (optional).
    engine::Ref<engine::Component> pressButtonAnimation;
    engine::Ref<engine::Text> txtAnswer;
    engine::Ref<engine::Button> btnQuestion;
    // The option's background, painted by the answer banner.
    engine::Ref<engine::Image> image;

    // The text is an answer from the question service: shown as typed.
    void SetAnswer(const std::string& text, int id);
    void OnClick();
    int AnswerID() const { return m_answerID; }
    void OnPayQuestionClicked(const QuestionEvents::PayQuestionClicked& e);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int m_answerID = 0;
    bool subscribed = false;
};

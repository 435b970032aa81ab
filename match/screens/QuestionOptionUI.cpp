/*
 * Turns a tap on an option into a bus message that carries the answer id given by SetAnswer.
 */
#include "match/screens/QuestionOptionUI.h"

#include "match/events/BusHandlers.h"

void QuestionOptionUI::Awake() {
    SubscribeBus(this, &QuestionOptionUI::OnPayQuestionClicked);
    subscribed = true;
}

void QuestionOptionUI::OnDestroy() {
    if (subscribed) UnsubscribeBus(this, &QuestionOptionUI::OnPayQuestionClicked);
    subscribed = false;
}

void QuestionOptionUI::SetAnswer(const std::string& text, int id) {
    if (auto* t = txtAnswer.Get()) t->SetPlainText(text);
    m_answerID = id;
    if (auto* b = btnQuestion.Get()) {
        // The same button serves question after question, so the old listener goes first;
        // otherwise the second question's tap would publish twice.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(engine::Delegate<void()>::Bind(this, &QuestionOptionUI::OnClick));
    }
}

void QuestionOptionUI::OnClick() { PublishBus(QuestionEvents::QuestionClicked(m_answerID)); }

void QuestionOptionUI::OnPayQuestionClicked(const QuestionEvents::PayQuestionClicked&) {
    if (auto* b = btnQuestion.Get()) b->onClick.RemoveAllListeners();
}

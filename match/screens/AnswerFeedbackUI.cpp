/*
 * Shows the banner for an answer or a time-out, colours the options and publishes the
 * QuestionFeedbacks record that ends the question. ShowFeedback must run before OptionFeedback,
 * which relies on the outcome and right answer stored there. A time-out needs no second call, as
 * ShowTimeIsOver publishes the record itself.
 */
#include "match/screens/AnswerFeedbackUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "match/events/BusHandlers.h"

engine::CanvasGroup* AnswerFeedbackUI::Group() const {
    auto* b = bg.Get();
    return b ? b->GetComponent<engine::CanvasGroup>() : nullptr;
}

void AnswerFeedbackUI::ShowFeedback(bool correct, int score, int right, bool tortaNaCara) {
    auto* b = bg.Get();
    if (!b) return;
    // Tweens left from an earlier banner would otherwise go on changing the values set below.
    engine::Tweens::Complete(b);
    if (auto* g = Group()) engine::Tweens::Complete(g);
    if (auto* rt = engine::RectTransform::Of(b->gameObject())) engine::Tweens::Complete(rt);
    b->color = correct ? correctColor : wrongColor;
    if (auto* t = titleTMP.Get()) t->SetPlainText(correct ? "Certa resposta!" : "Resposta errada!");
    if (auto* t = scoreTMP.Get()) {
        std::string line;
        if (correct) {
            line = "+";
            line += std::to_string(score);
            line += "pts.";
        } else line = tortaNaCara ? "Errou!" : "Perde tudo!";
        t->SetPlainText(line);
    }
    b->gameObject()->SetActive(true);
    auto* g = Group();
    if (g) g->alpha = 0;
    if (auto* rt = engine::RectTransform::Of(b->gameObject())) {
        // The resting place is read once, on the first showing; a later reading could catch the
        // banner in the middle of its entry.
        if (!hasRestPosition) {
            restPosition = rt->AnchoredPosition();
            hasRestPosition = true;
        }
        rt->SetAnchoredPosition({restPosition.x, ENTRY_Y});
        engine::Ref<engine::CanvasGroup> group(g);
        // The banner drops in for 0.2 s, waits 0.5 s and fades for 0.2 s, so it is gone after
        // about 0.9 s. The group is held by Ref because it may be destroyed before the move
        // completes.
        engine::UiTweens::AnchorPos(rt, restPosition, 0.2f).SetEase(engine::Ease::OutBounce).OnComplete([group] {
            if (auto* gg = group.Get()) engine::UiTweens::Fade(gg, 0, 0.2f).SetDelay(0.5f);
        });
    }
    if (g) engine::UiTweens::Fade(g, 1, 0.2f);
    isCorrect = correct;
    rightAnswer = right;
}

void AnswerFeedbackUI::Paint(int index, engine::Color c) {
    if (index < 0 || index >= int(options.size())) return;
    if (auto* o = options[size_t(index)].Get())
        if (auto* img = o->image.Get()) img->color = c;
}

// The turn follows the outcome stored by ShowFeedback, while the colour follows the argument.
void AnswerFeedbackUI::OptionFeedback(int id, bool correct) {
    PublishBus(QuestionEvents::QuestionFeedbacks(false, !isCorrect));
    for (size_t i = 0; i < options.size(); ++i) {
        auto* o = options[i].Get();
        if (!o || o->AnswerID() != id) continue;
        Paint(int(i), correct ? correctColor : wrongColor);
    }
    // The right option comes from outside: painted only when it names one of the options.
    if (!correct && rightAnswer >= 1 && rightAnswer <= int(options.size())) Paint(rightAnswer - 1, correctColor);
}

void AnswerFeedbackUI::ShowTimeIsOver() {
    auto* b = bg.Get();
    if (!b) return;
    engine::Tweens::Complete(b);
    if (auto* g = Group()) engine::Tweens::Complete(g);
    if (auto* rt = engine::RectTransform::Of(b->gameObject())) {
        engine::Tweens::Complete(rt);
        // An entry cut short could leave the banner off its place; if none has run yet, there is
        // no stored position to restore.
        if (hasRestPosition) rt->SetAnchoredPosition(restPosition);
    }
    b->color = wrongColor;
    if (auto* t = titleTMP.Get()) t->SetPlainText("Tempo esgotado");
    if (auto* t = scoreTMP.Get()) t->SetPlainText("Perde tudo!");
    b->gameObject()->SetActive(true);
    auto* g = Group();
    // Without a group there is no fade to wait for, so the record goes out at once; otherwise the
    // question would not end.
    if (!g) {
        PublishBus(QuestionEvents::QuestionFeedbacks(false, true));
        return;
    }
    g->alpha = 1;
    // The 1 s delay and 0.2 s fade make the 1.2 s that HeadlessAnswerBanner uses as TIME_UP_DELAY.
    engine::UiTweens::Fade(g, 0, 0.2f).SetDelay(1).OnComplete([] { PublishBus(QuestionEvents::QuestionFeedbacks(false, true)); });
}

// Puts the options back to white as well, so the colours of one answer do not carry over to the
// next question.
void AnswerFeedbackUI::Hide() {
    for (size_t i = 0; i < options.size(); ++i) Paint(int(i), engine::Color::White());
    if (auto* b = bg.Get()) b->gameObject()->SetActive(false);
}

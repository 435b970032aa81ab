/*
 * Opens the result panel and publishes that feedback has begun, then lets a coroutine close it
 * after a real-time wait. That coroutine publishes the end together with changeTurn before calling
 * the Hide hook.
 */
#include "match/screens/RoundFeedback.h"

#include "engine/core/GameObject.h"
#include "match/events/BusHandlers.h"
#include "match/events/QuestionEvents.h"

engine::GameObject* RoundFeedback::Panel() const {
    auto* p = panel.Get();
    return p ? p : gameObject();
}

void RoundFeedback::SetPanelShown(bool on) {
    if (auto* p = Panel()) p->SetActive(on);
}

void RoundFeedback::Initialize(bool changeTurn) {
    SetPanelShown(true);
    PublishBus(QuestionEvents::QuestionFeedbacks(true, false));
    Show(changeTurn, {}, {});
}

// The base version ignores both callbacks, so a subclass that needs them must override Show.
void RoundFeedback::Show(bool changeTurn, std::function<void()>, std::function<void()>) {
    StartCoroutine(HideAfter(changeTurn));
}

engine::Routine RoundFeedback::HideAfter(bool changeTurn) {
    co_await engine::WaitForSecondsRealtime(timeToHide);
    SetPanelShown(false);
    PublishBus(QuestionEvents::QuestionFeedbacks(false, changeTurn));
    Hide();
}

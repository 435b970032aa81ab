/*
 * Decides how the bot reacts to a question and publishes that choice on the bus after a random
 * delay. Choose starts the coroutine, MakeDecision rolls against odds set by game mode and state,
 * and Behave receives the callback that publishes.
 */
#include "match/bots/NormalGameBot.h"

#include "engine/core/Random.h"
#include "match/events/BusHandlers.h"
#include "match/events/QuestionEvents.h"
#include "match/state/SinglePlayerManager.h"

// Passes a shared pointer that the coroutine keeps, so the bot outlives the wait. The bot must
// therefore be owned by a shared_ptr.
engine::Routine NormalGameBot::Choose(float clickedTime) { return ChooseRoutine(shared_from_this(), clickedTime); }

engine::Routine NormalGameBot::ChooseRoutine(std::shared_ptr<NormalGameBot> self, float clickedTime) {
    // Rolled before the wait, so a state change during the delay does not alter the choice.
    const Decision decision = self->MakeDecision(clickedTime);
    co_await engine::WaitForSeconds(engine::Random::Range(self->minTimeToDecision, self->maxTimeToDecision));
    self->Behave([decision] {
        switch (decision) {
            case Decision::Pass: PublishBus(QuestionEvents::SkipQuestionClicked{}); break;
            case Decision::Answer: PublishBus(QuestionEvents::QuestionClicked(QuestionEvents::QuestionClicked::BOT_ANSWER)); break;
            case Decision::Miss: PublishBus(QuestionEvents::QuestionClicked(QuestionEvents::QuestionClicked::BOT_MISS)); break;
        }
    });
}

NormalGameBot::Decision NormalGameBot::MakeDecision(float clickedTime) const {
    const int r = engine::Random::Range(0, 100);
    const GameMode mode = SinglePlayerManager::Info ? SinglePlayerManager::Info->Mode : GameMode::VornaOuQuelta;
    const GameState state = SinglePlayerManager::GetState();
    // The limit is a percentage: with 10, rolls 0 to 9 answer and the rest miss.
    auto answerBelow = [r](int limit) { return r < limit ? Decision::Answer : Decision::Miss; };
    switch (mode) {
        case GameMode::TortaNaCara:
            // Later clicks raise the odds: a clickedTime of 2 falls in the second band, giving
            // 20%.
            if (clickedTime < 1.5f) return answerBelow(10);
            if (clickedTime < 3.f) return answerBelow(20);
            if (clickedTime < 4.5f) return answerBelow(40);
            return answerBelow(80);
        case GameMode::VornaOuQuelta:
            switch (state) {
                case GameState::Vorna: return answerBelow(50);
                case GameState::Quelta:
                case GameState::Paga:
                    // Splits into 60% answer, 30% pass and 10% miss.
                    if (r < 60) return Decision::Answer;
                    return r < 90 ? Decision::Pass : Decision::Miss;
                case GameState::Minigame: return Decision::Answer;
            }
            return Decision::Answer;
        case GameMode::Pisos: return Decision::Answer;
    }
    return Decision::Answer;
}

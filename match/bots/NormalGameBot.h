#pragma once
#include <memory>

#include "engine/core/Routine.h"
#include "match/bots/BotBehaviour.h"

// The quiz bot's behaviour: decide at once, wait 2-10 s of game time, then answer, miss or pass.
class NormalGameBot : public BotBehaviour, public std::enable_shared_from_this<NormalGameBot> {
public:
    enum class Decision { Pass = 0, Answer = 1, Miss = 2 };

    float maxTimeToDecision = 10;
    float minTimeToDecision = 2;

    void Behave(std::function<void()> onBehave) override {
        if (onBehave) onBehave();
    }
    // Runs on the bot component that awaits it; publishes the decision on the bus.
    engine::Routine Choose(float clickedTime);
    // By the match's mode and turn state, from a fresh draw in [0, 99]; clickedTime is the
    // buzzer delay of the pie round.
    Decision MakeDecision(float clickedTime) const;

private:
    static engine::Routine ChooseRoutine(std::shared_ptr<NormalGameBot> self, float clickedTime);
};

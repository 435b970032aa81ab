#pragma once
#include <functional>
#include <vector>

#include "match/bots/BotBehaviour.h"
#include "match/bots/BotControllerBase.h"
#include "minigames/bubbles/Bubble.h"

class SingleplayerBubbleManager;

// The yellow bot of the offline round: every few seconds it picks one of its kinds and
// touches the first bubble of that kind on the field, if there is one.
class BubblesBotController : public BotController<BubbleBotBehaviour> {
public:
    std::vector<BubblePtr> bubblesToTouch;
    float minTimeToWait = 0.8f;
    float maxTimeToWait = 1.6f;
    engine::Coroutine c_choosing;

    void StartBot();
    void StopBot();
    engine::Routine ChooseBubble(std::vector<BubblePtr> bubbles, std::function<void()> onChoose);
    bool Running() const { return c_choosing.IsRunning(); }
    int Touches() const { return touches; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Ref<SingleplayerBubbleManager> manager;
    int touches = 0;
};

/*
 * Plays the bot's turns as a coroutine tied to the round's events. Start subscribes StartBot and
 * StopBot to the manager, and OnDisable removes both. StartBot passes a callback to the
 * behaviour's Behave, and that callback launches ChooseBubble, whose handle in c_choosing lets
 * StopBot end the loop.
 */
#include "minigames/bubbles/BubblesBotController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "minigames/bubbles/BubbleBehaviour.h"
#include "minigames/bubbles/SingleplayerBubbleManager.h"

void BubblesBotController::Start() {
    if (auto* m = SingleplayerBubbleManager::Instance()) {
        manager = engine::Ref<SingleplayerBubbleManager>(m);
        m->MinigameStart.Add(engine::Delegate<void()>::Bind(this, &BubblesBotController::StartBot));
        m->MinigameEnd.Add(engine::Delegate<void()>::Bind(this, &BubblesBotController::StopBot));
    }
    _behaviour = std::make_shared<BubbleBotBehaviour>();
}

void BubblesBotController::OnDisable() {
    if (auto* m = manager.Get()) {
        m->MinigameStart.Remove(engine::Delegate<void()>::Bind(this, &BubblesBotController::StartBot));
        m->MinigameEnd.Remove(engine::Delegate<void()>::Bind(this, &BubblesBotController::StopBot));
    }
}

void BubblesBotController::StartBot() {
    if (!_behaviour) _behaviour = std::make_shared<BubbleBotBehaviour>();
    engine::Ref<BubblesBotController> self(this);
    // Captures a Ref and not this, so a callback that comes after the controller is gone does
    // nothing.
    _behaviour->Behave([self] {
        auto* bot = self.Get();
        if (!bot) return;
        // Ends the earlier loop first, since two at once would double the bot's touch rate.
        if (bot->c_choosing) bot->StopCoroutine(bot->c_choosing);
        bot->c_choosing = bot->StartCoroutine(bot->ChooseBubble(bot->bubblesToTouch, nullptr));
    });
}

void BubblesBotController::StopBot() {
    engine::Log::Info("Stopping");
    if (c_choosing) StopCoroutine(c_choosing);
    c_choosing = engine::Coroutine();
}

// The list is taken by value because the loop outlives the call; later edits to bubblesToTouch
// reach it only on a restart.
engine::Routine BubblesBotController::ChooseBubble(std::vector<BubblePtr> bubbles, std::function<void()> onChoose) {
    while (true) {
        co_await engine::WaitForSeconds(engine::Random::Range(minTimeToWait, maxTimeToWait));
        // An empty list leaves the bot idle rather than picking from nothing.
        if (bubbles.empty()) continue;
        const BubblePtr& kind = bubbles[size_t(engine::Random::Range(0, int(bubbles.size())))];
        auto found = SingleplayerBubbleManager::GetAllBubblesOfType(kind.get());
        if (!found.empty()) {
            ++touches;
            found.front()->Touch(Color());
        }
        if (onChoose) onChoose();
    }
}

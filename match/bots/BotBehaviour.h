#pragma once
#include <functional>

// What a bot does when it acts; every behaviour calls onBehave at once.
class BotBehaviour {
public:
    virtual ~BotBehaviour() = default;
    virtual void Behave(std::function<void()> onBehave) = 0;
};

class BubbleBotBehaviour : public BotBehaviour {
public:
    void Behave(std::function<void()> onBehave) override {
        if (onBehave) onBehave();
    }
};

class FakeFloorBotBehaviour : public BotBehaviour {
public:
    void Behave(std::function<void()> onBehave) override {
        if (onBehave) onBehave();
    }
};

#pragma once

// The gameplay header as the quiz rules see it: it shows the answer countdown.
class IGameplayHeader {
public:
    virtual ~IGameplayHeader() = default;
    virtual void UpdateTimer(float time, float maxTime) = 0;
};

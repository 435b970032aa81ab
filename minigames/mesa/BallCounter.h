#pragma once
#include <vector>

#include "engine/core/Engine.h"

// One icon per ball: each ball counted in a hole lights the next one.
class BallCounter : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> counters;
    int Shown() const { return shown; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBallCounted();
    int shown = 0;
};

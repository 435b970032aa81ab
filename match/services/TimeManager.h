#pragma once
#include "foundation/framework/EngineScoped.h"
#include "match/state/MatchContext.h"

// The answer time in seconds (kept in the match context). The countdowns keep their own
// constant of 30.
class TimeManager {
    struct Source {
        static double& Slot() { return MatchContext::Current().answerTime; }
    };

public:
    static inline Keldrun::StaticFacade<double, Source> Time;
};

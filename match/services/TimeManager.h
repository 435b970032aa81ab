#pragma once

// The answer time in seconds. The countdowns keep their own constant of 30.
class TimeManager {
public:
    static inline double Time = 30;
};

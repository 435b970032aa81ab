#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"

// Starts the push, analytics and crash-report services when its scene starts.
class PushAnalyticsInit : public engine::Component {
public:
    // Whether the services' platform parts are there; "Available" lets them start.
    static inline std::function<std::string()> dependencyStatus = [] { return std::string("Available"); };

protected:
    void Start() override;
};

/*
 * Checks whether the platform parts are available, then writes the three enabled entries to the
 * local report logs, in a task handed to the main thread dispatcher.
 */
#include "backend/startup/PushAnalyticsInit.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "platform/reports/LocalReportLog.h"

void PushAnalyticsInit::Start() {
    std::string status = dependencyStatus ? dependencyStatus() : std::string("Available");
    // The status is copied into the task, so it needs nothing from this component later. An empty
    // dependencyStatus function counts as "Available".
    engine::MainThreadDispatcher::Post([status] {
        if (status != "Available") {
            engine::Log::Error("Could not resolve all push and analytics dependencies: " + status);
            return;
        }
        platform::LocalReportLog::Analytics().Write("collection", "analytics collection enabled");
        platform::LocalReportLog::Crash().Write("collection", "crash report collection enabled");
        // The push stand-in has no token or messages to hand over; the token would never be logged.
        platform::LocalReportLog::Push().Write("registration", "token registration enabled at start");
        engine::Log::Info("Push, analytics and crash reports initialised");
    });
}

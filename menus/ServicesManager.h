#pragma once

// App-store services (update and review prompts).
class ServicesManager {
public:
    // Asks the store for an app update; logs only until the store service exists.
    static void CheckUpdates();
};

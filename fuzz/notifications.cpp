// The notification texts and looks (assets/notifications).
#include "foundation/notifications/NotificationScriptable.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    // The loader takes an asset path, so the input goes to disk first; every run overwrites the
    // same file.
    fuzz::WriteAsset("notifications/fuzz.json", fuzz::AsText(data, size));
    (void)LoadNotificationDictionary("notifications/fuzz.json");
    return 0;
}

#include "foundation/framework/BaseController.h"
#include "foundation/framework/DataController.h"
#include "foundation/framework/DataEvent.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {
void ResetStatics() {
    Keldrun::DataController::RemoveAll();
    Keldrun::DataEvent::Clear();
    Keldrun::BaseController::ClearLoading();
}
}  // namespace testsupport

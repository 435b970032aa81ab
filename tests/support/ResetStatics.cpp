/*
 * Puts process-wide state back to a known start, so that what one test leaves in statics and
 * singletons does not reach the next. A single function does the work: it empties shared data and
 * events, clears the controllers and the backend client, then resets match, bot and player state.
 * State newly kept in a static needs its own line here, or results begin to depend on the order in
 * which tests run.
 */
#include "foundation/framework/BaseController.h"
#include "backend/Controller.h"
#include "backend/DeviceIdentifier.h"
#include "backend/GameController.h"
#include "backend/NetworkController.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendHttpDoor.h"
#include "backend/avatar/AvatarManager.h"
#include "foundation/framework/DataController.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/raycast/BlockRaycastController.h"
#include "foundation/framework/DataEvent.h"
#include "match/bots/BotControllerBase.h"
#include "match/services/MatchServices.h"
#include "match/services/TimeManager.h"
#include "match/state/MultiplayerManager.h"
#include "match/state/SinglePlayerManager.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {
void ResetStatics() {
    Keldrun::DataController::RemoveAll();
    Keldrun::DataEvent::Clear();
    Keldrun::BaseController::ClearLoading();
    // Match and player state that lives for the run.
    Norv::Game::VornaOuQuelta::Controllers::Controller::ResetStatics();
    Norv::Backend::NetworkController::Reset();
    Norv::Backend::GameController::Reset();
    platform::BackendClient::SetShared(nullptr);
    // The in-process backend of the shared client would carry accounts into the next test.
    platform::HttpClient::Shared()->Local().Unregister(platform::BackendHttpDoor::LOCAL_HOST);
    DeviceIdentifier::Reset();
    GameManager::ClearInativity();
    SinglePlayerManager::ResetInfo();
    MultiplayerManager::ResetInfo();
    BotControllerBase::ResetIdentity();
    MatchServices::Set(nullptr);
    // The clock restarts from 30, not zero, so a test that changed it leaves no trace here.
    TimeManager::Time = 30;
    NotificationManager::ClearQueue();
    BlockRaycastController::ResetPending();
    AvatarManager::Reset();
}
}  // namespace testsupport

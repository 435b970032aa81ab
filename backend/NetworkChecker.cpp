/*
 * Watches the connection and, when it fails, offers a retry that starts the game over.
 * CheckNetwork opens a round of two pings, Update judges it once waitingTime has passed, and
 * CountFailure turns repeated failures into a dialog. The dialog's button leads to Retry, which
 * calls Restart only when the platform reports a connection. Reachability changes and
 * SetInternetConnection feed the same state from outside the ping rounds.
 */
#include "backend/NetworkChecker.h"

#include "backend/Controller.h"
#include "backend/NetworkController.h"
#include "backend/startup/BackendLogin.h"
#include "engine/core/Log.h"
#include "foundation/modal/GenericModalController.h"
#include "foundation/modal/ModalManager.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/scenes/FadeManager.h"
#include "foundation/scenes/RaycastCanvasManager.h"
#include "foundation/sound/SoundManager.h"
#include "platform/reachability/TcpPing.h"

namespace BackgroundTasks {

namespace {
class TcpPingProbe : public Ping {
public:
    explicit TcpPingProbe(const std::string& address) : ping(address, 53) {}
    void Poll() override { ping.Poll(); }
    bool IsDone() const override { return ping.IsDone(); }
    int Time() const override { return ping.Time(); }

private:
    platform::TcpPing ping;
};

std::unique_ptr<Ping> MakePing(const std::string& address) {
    // A factory that is set replaces the real ping for both addresses, so a round can run without
    // a socket.
    if (NetworkChecker::pingFactory) return NetworkChecker::pingFactory(address);
    return std::make_unique<TcpPingProbe>(address);
}

template <class T>
void DestroyObjectOf(T* component) {
    // Destroys the whole game object, with its other components, and accepts null for a manager
    // that does not exist.
    if (component) engine::Destroy(component->gameObject());
}
}  // namespace

void NetworkChecker::Awake() { ClaimInstance(); }

void NetworkChecker::OnEnable() {
    Track(platform::Reachability::Current().StatusChanged.Add(
        engine::Delegate<void(platform::NetworkStatus)>::Bind(this, &NetworkChecker::OnStatusChanged)));
}

void NetworkChecker::OnStatusChanged(platform::NetworkStatus status) {
    if (status == platform::NetworkStatus::Connected) {
        NotificationManager::ShowNotification(NotificationTypes::HasInternetConnection);
        return;
    }
    // A reported loss opens the dialog at once, without waiting for the second failure that
    // CountFailure asks for.
    OpenFailureDialog();
}

void NetworkChecker::SetInternetConnection(bool value) {
    if (value) {
        _internetConnection = true;
        _errorConnections = 0;
        return;
    }
    CountFailure();
}

void NetworkChecker::CountFailure() {
    _internetConnection = false;
    _errorConnections += 1;
    // One failure is tolerated: the first brings the count to 1 and shows nothing, the second
    // brings it to 2 and opens the dialog. A success in between sets the count back to 0.
    if (_errorConnections > 1 && !_openingModal) OpenFailureDialog();
}

void NetworkChecker::CheckNetwork() {
    if (platform::Reachability::Current().Status() != platform::NetworkStatus::Connected) {
        // With no connection reported there is nothing to ping, so the failure counts immediately.
        CountFailure();
        return;
    }
    // Only one round runs at a time. A call during a round is ignored, so frequent checks cannot
    // keep pushing back its start time.
    if (_ping || _pingRedundancy) return;
    _ping = MakePing(_pingAddress);
    _pingRedundancy = MakePing(_pingAddressRedundancy);
    _pinging = true;
    _pingStartTime = engine::Time::GetTime();
}

void NetworkChecker::Update() {
    if (!_ping || !_pingRedundancy) return;
    _ping->Poll();
    _pingRedundancy->Poll();
    // The verdict waits for the full time even if both pings finish early; until then they are
    // only polled.
    if (engine::Time::GetTime() - _pingStartTime < waitingTime) return;
    // waitingTime is in seconds and the ping time is compared in thousandths: with a waitingTime
    // of 2, a reply of 1999 passes and 2000 does not. The test for -1 is needed because -1 would
    // pass the upper limit.
    auto good = [this](const Ping& p) { return p.IsDone() && p.Time() != -1 && p.Time() < waitingTime * 1000; };
    // One good reply is enough, so a single unreachable address does not count as a lost
    // connection.
    if (good(*_ping) || good(*_pingRedundancy)) {
        _internetConnection = true;
        _errorConnections = 0;
    } else {
        engine::Log::Info("Debug para saber o que ta acontecendo PING 1 isDone: " + std::string(_ping->IsDone() ? "True" : "False") +
                          " | Time: " + std::to_string(_ping->Time()));
        engine::Log::Info("Debug para saber o que ta acontecendo PING 2 isDone: " +
                          std::string(_pingRedundancy->IsDone() ? "True" : "False") + " | Time: " + std::to_string(_pingRedundancy->Time()));
        CountFailure();
    }
    // Clearing both pings ends the round, which is what lets CheckNetwork start the next one.
    _ping.reset();
    _pingRedundancy.reset();
    _pinging = false;
}

void NetworkChecker::OpenFailureDialog() {
    _openingModal = true;
    // A dialog already on screen stays the only one; a restart on its way starts its own check.
    if (dialogUp || restarting) return;
    dialogUp = true;
    Keldrun::ModalStruct modal;
    modal.Title = ERROR_TITLE;
    modal.Description = ERROR_TEXT;
    modal.OnClickContinueText = "Tentar Novamente";
    modal.OnClickContinue = Keldrun::Action::Bind(this, &NetworkChecker::Retry);
    Keldrun::GenericModalController::ShowModal(modal);
    NotificationManager::ShowNotification(NotificationTypes::NoInternetConnection);
}

void NetworkChecker::Retry() {
    // Cleared before the status check, so a later loss can put the dialog up again even when this
    // retry finds no connection.
    dialogUp = false;
    if (platform::Reachability::Current().Status() != platform::NetworkStatus::Connected) {
        NotificationManager::ShowNotification(NotificationTypes::NoInternetConnection);
        return;
    }
    _openingModal = false;
    Restart();
}

void NetworkChecker::Restart() {
    if (restarting) return;
    // Set before anything is torn down, so a second call returns early and OpenFailureDialog shows
    // nothing until the splash scene has loaded.
    restarting = true;
    engine::Log::Info("[Network] Connected again: starting over from " + std::string(SPLASH_SCENE));
    if (destroyOtherManagers) destroyOtherManagers();
    Norv::Backend::NetworkController::Reset();
    DestroyObjectOf(Norv::Game::VornaOuQuelta::Controllers::Controller::Instance());
    DestroyObjectOf(Keldrun::ModalManager::Instance());
    DestroyObjectOf(NotificationManager::Instance());
    DestroyObjectOf(Keldrun::RaycastCanvasManager::Instance());
    DestroyObjectOf(Keldrun::SoundManager::Instance());
    DestroyObjectOf(Keldrun::FadeManager::Instance());
    DestroyObjectOf(BackendLogin::Instance());
    // The load may finish after this component is destroyed, so the callback holds a Ref and
    // checks it instead of capturing this.
    engine::Ref<NetworkChecker> self(this);
    auto op = engine::SceneManager::LoadSceneAsync(SPLASH_SCENE);
    if (!op) {
        // No load was started, so no completion will clear the flag; clearing it here lets a later
        // Restart try again.
        restarting = false;
        return;
    }
    op->OnCompleted([self](engine::AsyncOperation&) {
        if (auto* c = self.Get()) c->restarting = false;
    });
}

}  // namespace BackgroundTasks

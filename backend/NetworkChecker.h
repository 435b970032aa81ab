#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/PersistentSingleton.h"
#include "platform/reachability/Reachability.h"

namespace BackgroundTasks {

// A round-trip probe as the watcher reads it.
class Ping {
public:
    virtual ~Ping() = default;
    virtual void Poll() {}
    virtual bool IsDone() const = 0;
    // Milliseconds; -1 when it failed.
    virtual int Time() const = 0;
};

// Watches connectivity for the whole run: a lost connection opens "Erro!"; its retry, once
// connected again, destroys the long-lived managers and starts again from "Splash".
class NetworkChecker : public engine::PersistentSingleton<NetworkChecker> {
public:
    // Two public DNS resolvers; the probe times a TCP connect to their port 53.
    static constexpr const char* _pingAddress = "8.8.8.8";
    static constexpr const char* _pingAddressRedundancy = "1.1.1.1";
    static constexpr const char* SPLASH_SCENE = "Splash";
    static constexpr const char* ERROR_TITLE = "Erro!";
    static constexpr const char* ERROR_TEXT = "Sem conexão com o servidor. Verifique sua conexão com a internet.";

    // Seconds before the probes are judged; a round trip must stay under waitingTime × 1000 ms.
    float waitingTime = 2;

    // Makes a probe of one address (tests set their own; the default times a TCP connect).
    static inline std::function<std::unique_ptr<Ping>(const std::string& address)> pingFactory;
    // Destroys the managers of layers above this one (game-server connection, roster, ads);
    // the app sets it.
    static inline std::function<void()> destroyOtherManagers;

    // Always true: the menus ask it before going online.
    bool InternetConnection() const { return true; }
    // True clears the failure count; false counts a failure.
    void SetInternetConnection(bool value);
    void CheckNetwork();
    // The dialog's button.
    void Retry();

    int ErrorConnections() const { return _errorConnections; }
    bool OpeningModal() const { return _openingModal; }
    bool Pinging() const { return _pinging; }
    bool RestartUnderWay() const { return restarting; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void OnStatusChanged(platform::NetworkStatus status);
    void CountFailure();
    void OpenFailureDialog();
    void Restart();

    std::unique_ptr<Ping> _ping;
    std::unique_ptr<Ping> _pingRedundancy;
    double _pingStartTime = 0;
    int _errorConnections = 0;
    bool _pinging = false;
    bool _internetConnection = true;
    bool _openingModal = false;
    // The dialog is on screen (it closes with its button); one at a time.
    bool dialogUp = false;
    bool restarting = false;
};

}  // namespace BackgroundTasks

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/MobileAds.h"

// One interstitial slot. Every event of the ads service comes back on the main thread before
// it is read here. A request id travels with each show and with the reload a not-ready show
// starts, so an outcome reaches only the request it belongs to; loads of no request carry 0.
class AdInterstitial : public std::enable_shared_from_this<AdInterstitial> {
public:
    std::function<void(const std::string& error, int requestId)> OnError;
    std::function<void(int requestId)> IsClosedAd;
    // A not-ready show's reload came back with an ad: that request is over, nothing showed.
    std::function<void(int requestId)> OnNothingShown;
    std::string _adUnitId = platform::ads::MobileAds::TestUnit(platform::ads::AdKind::Interstitial);
    std::string slotName;  // sent with each load (test ads are scripted by it)

    void Initialize(const std::string& adUnitId, bool isTest, std::function<void(const std::string&, int)> onError,
                    std::function<void(int)> onClosed);
    void LoadInterstitialAd(int requestId = 0);
    void ShowAd(int requestId);

private:
    std::shared_ptr<platform::ads::InterstitialAd> _interstitialAd;
    int loadGeneration = 0;
    void OnLoaded(int generation, int requestId, std::shared_ptr<platform::ads::InterstitialAd> ad,
                  std::optional<platform::ads::AdError> error);
};

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/MobileAds.h"

// One banner slot: a view at the bottom, as wide as the screen.
class AdBanner : public std::enable_shared_from_this<AdBanner> {
public:
    std::function<void(const std::string& error, int requestId)> OnError;
    // Receives the loaded banner's height (the manager's `heightBanner`).
    std::function<void(float)> SetHeightBanner;
    std::string _adUnitId = platform::ads::MobileAds::TestUnit(platform::ads::AdKind::Banner);
    std::string slotName;

    void Initialize(const std::string& adUnitId, bool isTest, std::function<void(const std::string&, int)> onError);
    void GetBanner();
    void DestroyAd();
    bool HasView() const { return _bannerView != nullptr; }

private:
    std::unique_ptr<platform::ads::BannerView> _bannerView;
    int viewGeneration = 0;
};

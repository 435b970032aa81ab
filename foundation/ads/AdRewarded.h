#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/MobileAds.h"

// One rewarded slot; see AdInterstitial for how outcomes find their request.
class AdRewarded : public std::enable_shared_from_this<AdRewarded> {
public:
    std::function<void(const std::string& error, int requestId)> OnError;
    std::function<void(int requestId)> IsClosedAd;
    // A not-ready show's reload came back with an ad: that request is over, nothing showed.
    std::function<void(int requestId)> OnNothingShown;
    std::function<void(int requestId)> IsEarnedReward;
    std::string _adUnitId = platform::ads::MobileAds::TestUnit(platform::ads::AdKind::Rewarded);
    std::string slotName;

    void Initialize(const std::string& adUnitId, bool isTest, std::function<void(const std::string&, int)> onError,
                    std::function<void(int)> onClosed, std::function<void(int)> onEarned);
    void LoadRewardedAd(int requestId = 0);
    void ShowAd(int requestId);

private:
    std::shared_ptr<platform::ads::RewardedAd> _rewardedAd;
    int loadGeneration = 0;
    void OnLoaded(int generation, int requestId, std::shared_ptr<platform::ads::RewardedAd> ad,
                  std::optional<platform::ads::AdError> error);
};

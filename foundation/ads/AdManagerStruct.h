#pragma once
#include <functional>
#include <string>

#include "foundation/framework/DataEvent.h"

// Ad slots. A slot's kind follows from its name: "VoqBanner..." banners, "VoqInterstitial..."
// interstitials, every other one a rewarded ad.
enum class PossibleAds : int {
    VoqBanner = 0,
    VoqInterstitial = 1,
    VoqRewarded = 2,
    VoqBannerMenu = 3,
    VoqBannerAvatar = 4,
    VoqBannerRanking = 5,
    VoqBannerStore = 6,
    VoqBannerFriends = 7,
    VoqBannerEndGame = 8,
    VoqRewardedDoubleCoin = 9,
    VoqRewardedItem = 10,
    VoqInterstitialEndGame = 11,
    VoqInterstitialAvatar = 12,
    VoqBannerPiso = 13,
    VoqInterstitialStart = 14,
    VoqInterstitialGameplay = 15,
    VoqBannerGameplay = 16,
    None = 999,
};
// The last slot value before `None`: slots 0 to this one get set up.
inline constexpr int POSSIBLE_ADS_LAST = 16;

// "VoqBannerMenu"; "" for a value that is no slot.
std::string PossibleAdsName(PossibleAds slot);
// The slot of a name; false for an unknown one.
bool PossibleAdsFromName(const std::string& name, PossibleAds& out);
bool IsBannerSlot(PossibleAds slot);
bool IsInterstitialSlot(PossibleAds slot);

// An ad request, raised as a data event; the ad manager serves it. The key is a placement: a
// scene name or a fixed text that the ad settings map to a slot.
struct AdManagerStruct {
    enum class AdTypes { Banner = 0, Interstitial = 1, Rewarded = 2 };
    AdTypes AdType = AdTypes::Banner;
    std::function<void()> OnSuccessCallback;
    std::function<void()> OnFailedCallback;
    std::string SceneName;
    // Runs when the request ends with neither: a rewarded ad closed before its reward, an ad
    // that was not ready (it only loads again), a request a newer one replaced, or one that
    // reached no ad. So a requester that waits always hears once.
    std::function<void()> OnClosedCallback;

    static void RequestInterstitial(const std::string& sceneName) { RequestInterstitial({}, {}, sceneName); }
    static void RequestInterstitial(std::function<void()> onSuccess, std::function<void()> onFailed,
                                    const std::string& sceneName) {
        Keldrun::DataEvent::Notify(AdManagerStruct{AdTypes::Interstitial, std::move(onSuccess), std::move(onFailed), sceneName});
    }
    static void RequestRewarded(const std::string& sceneName) { RequestRewarded({}, {}, sceneName); }
    static void RequestRewarded(std::function<void()> onSuccess, std::function<void()> onFailed, std::function<void()> onClosed,
                                const std::string& sceneName) {
        Keldrun::DataEvent::Notify(
            AdManagerStruct{AdTypes::Rewarded, std::move(onSuccess), std::move(onFailed), sceneName, std::move(onClosed)});
    }
    static void RequestRewarded(std::function<void()> onSuccess, std::function<void()> onFailed,
                                const std::string& sceneName) {
        Keldrun::DataEvent::Notify(AdManagerStruct{AdTypes::Rewarded, std::move(onSuccess), std::move(onFailed), sceneName});
    }
    static void RequestBanner(const std::string& sceneName) {
        Keldrun::DataEvent::Notify(AdManagerStruct{AdTypes::Banner, {}, {}, sceneName});
    }
    static const char* TypeName(AdTypes t) {
        switch (t) {
            case AdTypes::Banner: return "Banner";
            case AdTypes::Interstitial: return "Interstitial";
            case AdTypes::Rewarded: return "Rewarded";
        }
        return "?";
    }
};

// Raised true when a banner has loaded, false when one is destroyed.
struct AdBannerStruct {
    bool IsShowingBanner = false;
    static void Trigger(bool showing) { Keldrun::DataEvent::Notify(AdBannerStruct{showing}); }
    static void ShowingBanner() { Trigger(true); }
    static void HidingBanner() { Trigger(false); }
};

// Raised by screens that make room for a banner; layout follows the manager's copy.
struct AdManualBannerStruct {
    bool IsShowingBanner = false;
    static void Trigger(bool showing) { Keldrun::DataEvent::Notify(AdManualBannerStruct{showing}); }
    static void ShowingBanner() { Trigger(true); }
    static void HidingBanner() { Trigger(false); }
};

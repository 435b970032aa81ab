/*
 * Keeps one rewarded ad loaded ahead of time and shows it on request. Service events hop to the
 * main thread, where they are reported through the owner's callbacks with the id of the request
 * that caused them. After an ad closes or fails to open, the next one is loaded under id 0, which
 * stands for no request.
 */
#include "foundation/ads/AdRewarded.h"

#include "engine/core/Log.h"
#include "foundation/ads/MainThreadHop.h"

using platform::ads::AdError;
using platform::ads::AdValue;
using platform::ads::Reward;
using platform::ads::RewardedAd;

namespace {
// to_string writes six decimals, so 2.5 comes as 2.500000 and becomes 2.5, while 10 shrinks to
// "10." and then loses the point. The point also stops the trimming before the zeros of the whole
// part.
std::string Number(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

void AdRewarded::Initialize(const std::string& adUnitId, bool isTest, std::function<void(const std::string&, int)> onError,
                            std::function<void(int)> onClosed, std::function<void(int)> onEarned) {
    OnError = std::move(onError);
    IsClosedAd = std::move(onClosed);
    IsEarnedReward = std::move(onEarned);
    // In test mode the default test unit id stays in place.
    if (!isTest) _adUnitId = adUnitId;
    LoadRewardedAd();
}

void AdRewarded::LoadRewardedAd(int requestId) {
    if (_rewardedAd) {
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
    engine::Log::Info("[ADS] Loading the rewarded ad.");
    // Starting a load makes earlier ones stale: if load 1 answers after load 2 began, OnLoaded
    // sees 1 against 2, destroys that ad and reports nothing.
    const int generation = ++loadGeneration;
    platform::ads::AdRequest request;
    request.extras["slot"] = slotName;
    RewardedAd::Load(_adUnitId, request,
                     OnMainThread<AdRewarded, std::shared_ptr<RewardedAd>, std::optional<AdError>>(
                         weak_from_this(), [generation, requestId](AdRewarded& self, std::shared_ptr<RewardedAd> ad,
                                                                   std::optional<AdError> error) {
                             self.OnLoaded(generation, requestId, std::move(ad), std::move(error));
                         }));
}

void AdRewarded::OnLoaded(int generation, int requestId, std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
    if (generation != loadGeneration) {
        if (ad) ad->Destroy();
        return;
    }
    if (error || !ad) {
        const std::string text = error ? error->ToString() : "no ad";
        engine::Log::Info("[ADS] Rewarded ad failed to load an ad with error : " + text);
        if (OnError) OnError(text, requestId);
        return;
    }
    engine::Log::Info("[ADS] Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
    _rewardedAd = std::move(ad);
    // The fresh ad is kept for the next ShowAd, not shown late, so the request that triggered this
    // load ends here.
    if (requestId != 0 && OnNothingShown) OnNothingShown(requestId);
}

void AdRewarded::ShowAd(int requestId) {
    if (!_rewardedAd || !_rewardedAd->CanShowAd()) {
        engine::Log::Error("[ADS] Rewarded ad is not ready yet, getting...");
        LoadRewardedAd(requestId);
        return;
    }
    auto weak = weak_from_this();
    // Handlers are set anew before each show, so they carry the id of this request and not of an
    // earlier one.
    auto& ev = _rewardedAd->events;
    ev.OnAdPaid = OnMainThread<AdRewarded, AdValue>(weak, [](AdRewarded&, AdValue v) {
        engine::Log::Info("Rewarded ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    });
    ev.OnAdImpressionRecorded =
        OnMainThread<AdRewarded>(weak, [](AdRewarded&) { engine::Log::Info("Rewarded ad recorded an impression."); });
    ev.OnAdClicked = OnMainThread<AdRewarded>(weak, [](AdRewarded&) { engine::Log::Info("Rewarded ad was clicked."); });
    ev.OnAdFullScreenContentOpened =
        OnMainThread<AdRewarded>(weak, [](AdRewarded&) { engine::Log::Info("Rewarded ad full screen content opened."); });
    ev.OnAdFullScreenContentClosed = OnMainThread<AdRewarded>(weak, [requestId](AdRewarded& self) {
        if (self.IsClosedAd) self.IsClosedAd(requestId);
        engine::Log::Info("Rewarded ad full screen content closed.");
        // This destroys the ad whose event led here. The handler runs from the copy held by the
        // main thread queue, so it does not vanish in mid-call.
        self.LoadRewardedAd();
    });
    ev.OnAdFullScreenContentFailed = OnMainThread<AdRewarded, AdError>(weak, [requestId](AdRewarded& self, AdError e) {
        // The request fails before the reload starts, and the reload carries no id, so its own
        // outcome cannot touch the request again.
        if (self.OnError) self.OnError(e.ToString(), requestId);
        engine::Log::Error("Rewarded ad failed to open full screen content with error : " + e.ToString());
        self.LoadRewardedAd();
    });
    _rewardedAd->Show(OnMainThread<AdRewarded, Reward>(weak, [requestId](AdRewarded& self, Reward r) {
        if (self.IsEarnedReward) self.IsEarnedReward(requestId);
        engine::Log::Info("[ADS] Rewarded ad rewarded the user. Type: " + r.type + ", amount: " + Number(r.amount) + ".");
    }));
}

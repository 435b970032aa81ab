/*
 * Keeps one interstitial loaded ahead of time and shows it on request. The cycle is load, show,
 * then reload once the ad closes or fails to open. Load results are matched to the latest load by
 * a generation counter, while request ids tell the owner's callbacks which show an outcome belongs
 * to. A show without a ready ad turns into a load that carries its request id.
 */
#include "foundation/ads/AdInterstitial.h"

#include "engine/core/Log.h"
#include "foundation/ads/MainThreadHop.h"

using platform::ads::AdError;
using platform::ads::AdValue;
using platform::ads::InterstitialAd;

// Starts the first load itself, so the callbacks and unit id are set beforehand, and slotName
// should be set before this call. The object must already be held by a shared_ptr, since the load
// relies on weak_from_this.
void AdInterstitial::Initialize(const std::string& adUnitId, bool isTest,
                                std::function<void(const std::string&, int)> onError, std::function<void(int)> onClosed) {
    OnError = std::move(onError);
    IsClosedAd = std::move(onClosed);
    if (!isTest) _adUnitId = adUnitId;
    LoadInterstitialAd();
}

void AdInterstitial::LoadInterstitialAd(int requestId) {
    // The held ad is released before the new one is requested, so no ad is available until the
    // load succeeds.
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    engine::Log::Info("[ADS] Loading the interstitial ad.");
    // Each load takes a new number: if load 2 starts while load 1 is pending, the answer carrying
    // 1 is discarded in OnLoaded.
    const int generation = ++loadGeneration;
    platform::ads::AdRequest request;
    request.extras["slot"] = slotName;
    InterstitialAd::Load(_adUnitId, request,
                         OnMainThread<AdInterstitial, std::shared_ptr<InterstitialAd>, std::optional<AdError>>(
                             weak_from_this(), [generation, requestId](AdInterstitial& self, std::shared_ptr<InterstitialAd> ad,
                                                                       std::optional<AdError> error) {
                                 self.OnLoaded(generation, requestId, std::move(ad), std::move(error));
                             }));
}

void AdInterstitial::OnLoaded(int generation, int requestId, std::shared_ptr<InterstitialAd> ad,
                              std::optional<AdError> error) {
    // A newer load replaced this one; its own answer will come.
    if (generation != loadGeneration) {
        // The late ad was never stored, so it is destroyed here.
        if (ad) ad->Destroy();
        return;
    }
    // A result with neither error nor ad counts as a failure too, reported as "no ad".
    if (error || !ad) {
        const std::string text = error ? error->ToString() : "no ad";
        engine::Log::Info("[ADS] interstitial ad failed to load an ad with error : " + text);
        if (OnError) OnError(text, requestId);
        return;
    }
    engine::Log::Info("[ADS] Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
    _interstitialAd = std::move(ad);
    // After ShowAd(7) finds nothing ready, a successful reload reports 7 here and keeps the ad for
    // a later show. Background loads carry 0 and stay silent on success, though their failures do
    // reach OnError with id 0.
    if (requestId != 0 && OnNothingShown) OnNothingShown(requestId);
}

void AdInterstitial::ShowAd(int requestId) {
    if (!_interstitialAd || !_interstitialAd->CanShowAd()) {
        engine::Log::Error("[ADS] Interstitial ad is not ready yet, getting...");
        LoadInterstitialAd(requestId);
        return;
    }
    engine::Log::Info("[ADS] Showing interstitial ad.");
    // The events of this show carry its request.
    auto weak = weak_from_this();
    // The handlers are assigned anew for each show and before Show, so they are in place when its
    // events arrive.
    auto& ev = _interstitialAd->events;
    ev.OnAdPaid = OnMainThread<AdInterstitial, AdValue>(weak, [](AdInterstitial&, AdValue v) {
        engine::Log::Info("[ADS] Interstitial ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    });
    ev.OnAdImpressionRecorded = OnMainThread<AdInterstitial>(
        weak, [](AdInterstitial&) { engine::Log::Info("[ADS] Interstitial ad recorded an impression."); });
    ev.OnAdClicked = OnMainThread<AdInterstitial>(weak, [](AdInterstitial&) { engine::Log::Info("[ADS] Interstitial ad was clicked."); });
    ev.OnAdFullScreenContentOpened = OnMainThread<AdInterstitial>(
        weak, [](AdInterstitial&) { engine::Log::Info("[ADS] Interstitial ad full screen content opened."); });
    ev.OnAdFullScreenContentClosed = OnMainThread<AdInterstitial>(weak, [requestId](AdInterstitial& self) {
        // The owner hears of the close before the reload, which destroys the ad just shown. The
        // reload uses id 0 because this request is already answered.
        if (self.IsClosedAd) self.IsClosedAd(requestId);
        engine::Log::Info("[ADS] Interstitial ad full screen content closed.");
        self.LoadInterstitialAd();
    });
    ev.OnAdFullScreenContentFailed = OnMainThread<AdInterstitial, AdError>(weak, [requestId](AdInterstitial& self, AdError e) {
        // Failing to open ends the request through OnError instead of IsClosedAd, then a fresh ad
        // is loaded the same way.
        if (self.OnError) self.OnError(e.ToString(), requestId);
        engine::Log::Error("[ADS] Interstitial ad failed to open full screen content with error : " + e.ToString());
        self.LoadInterstitialAd();
    });
    _interstitialAd->Show();
}

/*
 * Manages one banner view: creates it on first demand, wires its events, loads ads into it and
 * tears it down. Events pass through OnMainThread and are then checked against the current view
 * before they act. A loaded banner reports its height to the owner and marks the banner as showing
 * through AdBannerStruct; destroying the view marks it as hidden.
 */
#include "foundation/ads/AdBanner.h"

#include "engine/core/Log.h"
#include "foundation/ads/AdManagerStruct.h"
#include "foundation/ads/MainThreadHop.h"

using platform::ads::AdError;
using platform::ads::AdValue;

void AdBanner::Initialize(const std::string& adUnitId, bool isTest, std::function<void(const std::string&, int)> onError) {
    OnError = std::move(onError);
    // In test mode the unit id keeps its default, the platform's test unit. The id is read when a
    // view is created, so this must run before GetBanner.
    if (!isTest) _adUnitId = adUnitId;
}

void AdBanner::GetBanner() {
    // An existing view is kept along with its handlers, and a repeated call only loads into it
    // again.
    if (!_bannerView) {
        engine::Log::Info("[ADS] Creating banner view");
        platform::ads::AdRequest request;
        request.extras["slot"] = slotName;
        _bannerView = std::make_unique<platform::ads::BannerView>(_adUnitId, request);
        // Events of a destroyed view are dropped: each view has its own generation.
        const int generation = ++viewGeneration;
        // The view belongs to this object and holds these callbacks, so a strong pointer here
        // would form a cycle. It also means the banner must be owned by a shared_ptr, or the weak
        // pointer is empty.
        auto weak = weak_from_this();
        // Both tests are needed. After DestroyAd the number still matches but the view is null;
        // after a following GetBanner a view exists but the number has moved on, say from 1 to 2,
        // so a late event from view 1 is dropped.
        auto live = [generation](AdBanner& self) { return self._bannerView && self.viewGeneration == generation; };
        auto& v = *_bannerView;
        v.OnBannerAdLoaded = OnMainThread<AdBanner>(weak, [live](AdBanner& self) {
            if (!live(self)) return;
            // The height goes out before the banner is announced as showing.
            if (self.SetHeightBanner) self.SetHeightBanner(self._bannerView->GetHeightInPixels());
            AdBannerStruct::ShowingBanner();
            engine::Log::Info("[ADS] Banner view loaded an ad with response : " + self._bannerView->GetResponseInfo().ToString());
        });
        v.OnBannerAdLoadFailed = OnMainThread<AdBanner, AdError>(weak, [live](AdBanner& self, AdError e) {
            if (!live(self)) return;
            engine::Log::Error("[ADS] Banner view failed to load an ad with error : " + e.ToString());
        });
        v.OnAdPaid = OnMainThread<AdBanner, AdValue>(weak, [live](AdBanner& self, AdValue value) {
            if (live(self))
                engine::Log::Info("[ADS] Banner view paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
        });
        v.OnAdImpressionRecorded = OnMainThread<AdBanner>(weak, [live](AdBanner& self) {
            if (live(self)) engine::Log::Info("[ADS] Banner view recorded an impression.");
        });
        v.OnAdClicked = OnMainThread<AdBanner>(weak, [live](AdBanner& self) {
            if (live(self)) engine::Log::Info("[ADS] Banner view was clicked.");
        });
        v.OnAdFullScreenContentOpened = OnMainThread<AdBanner>(weak, [live](AdBanner& self) {
            if (live(self)) engine::Log::Info("[ADS] Banner view full screen content opened.");
        });
        v.OnAdFullScreenContentClosed = OnMainThread<AdBanner>(weak, [live](AdBanner& self) {
            if (live(self)) engine::Log::Info("[ADS] Banner view full screen content closed.");
        });
    }
    engine::Log::Info("[ADS] Loading banner ad.");
    // Runs after the handlers are attached, so a new view's first result finds them in place.
    _bannerView->LoadAd();
}

void AdBanner::DestroyAd() {
    // Makes repeated calls harmless: without a view, HidingBanner isn't called.
    if (!_bannerView) return;
    engine::Log::Info("[ADS] Destroying banner ad.");
    AdBannerStruct::HidingBanner();
    _bannerView->Destroy();
    _bannerView.reset();
}

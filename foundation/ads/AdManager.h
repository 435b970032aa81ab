#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/PersistentSingleton.h"
#include "foundation/ads/AdBanner.h"
#include "foundation/ads/AdInterstitial.h"
#include "foundation/ads/AdManagerStruct.h"
#include "foundation/ads/AdRewarded.h"
#include "foundation/framework/BaseVariable.h"

// Slot unit names (beside the manager).
class AdUnits : public engine::Component {
public:
    std::map<PossibleAds, std::string> AdUnitNames;
};

// Which placement uses which slot, the unit names, the network code and test mode: the ads
// asset (settings/ads.json).
struct AdSettings {
    bool isTest = true;
    std::string networkCode;
    std::map<PossibleAds, std::string> AdUnitNames;
    std::map<std::string, PossibleAds> sceneNamesShowBanner;
    std::set<std::string> sceneNamesHideBanner;
    std::map<std::string, PossibleAds> scenesNamesShowInterstitial;
    std::map<std::string, PossibleAds> scenesNamesShowRewarded;

    // Unknown slot names are left out with a line; a missing file gives no ads.
    static AdSettings FromJson(const nlohmann::json& j, const std::string& source = "settings/ads.json");
    static AdSettings Load(const std::string& path = "settings/ads.json");
};

// Owns one ad object per slot, picks the slot of a request from its placement, shows banners
// as the active scene changes and reports interstitial and rewarded outcomes to the request
// they belong to, on the main thread.
class AdManager : public engine::PersistentSingleton<AdManager> {
public:
    static constexpr float INITIALIZE_STEP_SECONDS = 0.1f;

    int _contInitialize = 0;
    bool isTest = true;
    std::string networkCode;
    std::shared_ptr<Keldrun::Bool> isShowingBanner = std::make_shared<Keldrun::Bool>();
    std::shared_ptr<Keldrun::Float> heightBanner = std::make_shared<Keldrun::Float>();
    engine::Ref<AdUnits> _adUnits;
    PossibleAds _possibleAd = PossibleAds::None;
    PossibleAds _lastPossibleBannerAd = PossibleAds::None;
    std::map<std::string, PossibleAds> sceneNamesShowBanner;
    std::set<std::string> sceneNamesHideBanner;
    std::map<std::string, PossibleAds> scenesNamesShowInterstitial;
    std::map<std::string, PossibleAds> scenesNamesShowRewarded;
    std::map<PossibleAds, std::shared_ptr<AdBanner>> _adBanners;
    std::map<PossibleAds, std::shared_ptr<AdInterstitial>> _adInterstitials;
    std::map<PossibleAds, std::shared_ptr<AdRewarded>> _adRewards;

    // A manager object with its unit names and maps from the settings (kept for the run).
    static AdManager* Create(const AdSettings& settings);
    // The unit path of a slot outside test mode: "/<network>/vorna_ou_quelta/<unit name>".
    std::string UnitPath(PossibleAds slot) const;

    void SetHeightBanner(float height);
    void SetClosedAd(int requestId);
    void SetEarnedAd(int requestId);
    void OnError(const std::string& message, int requestId);

    // Whether a request is waiting for its outcome (tests).
    bool HasPendingRequest() const { return _pending.has_value(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct PendingRequest {
        int id = 0;
        std::function<void()> onSuccess;
        std::function<void()> onFailed;
        std::function<void()> onClosed;
    };
    // The interstitial or rewarded request being served; a newer one replaces it.
    std::optional<PendingRequest> _pending;
    int _nextRequestId = 0;
    engine::ConnectionList sceneConnections;

    engine::Routine Initialize();
    void InitializeSlot(PossibleAds slot);
    void OnAdTrigger(const AdManagerStruct& data);
    void OnBannerEvent(const AdBannerStruct&) {}
    void OnManualBanner(const AdManualBannerStruct& data) { isShowingBanner->Value = data.IsShowingBanner; }
    void RequestBannerAd(bool hide, const std::string& sceneName, PossibleAds slot);
    void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
    void OnActiveSceneChanged(engine::Scene* previous, engine::Scene* next);
    void Finish(int requestId, bool success);
    // Ends a request with neither outcome (a rewarded ad closed without its reward).
    void Drop(int requestId);
    // The request waiting, if any, ends with neither outcome.
    void EndPending();
    bool InAnyMap(int value) const;
};

// Starts the ads service when it is created.
class InitializeAdManager : public engine::Component {
public:
    engine::Ref<AdManager> adManager;
    void Awake() override;
};

// Keeps a bottom-anchored control above the banner: its y offset follows the manager's
// `heightBanner` while `isShowingBanner` holds.
class BannerSafeArea : public engine::Component {
public:
    float restY = 0;
    void Awake() override;
    void LateUpdate() override;
};

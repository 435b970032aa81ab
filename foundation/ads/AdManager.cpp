/*
 * Maps placements to ad slots and steers the ad objects behind them. Settings read from JSON are
 * copied onto a single manager, whose routine then builds an ad object for each mapped slot, step
 * by step. Requests arrive as data events: banner requests are acted on at once, while an
 * interstitial or rewarded request becomes the one pending request, and its id travels through the
 * ad object and back to decide which callback runs. Active scene changes feed the same path by
 * raising banner requests.
 */
#include "foundation/ads/AdManager.h"

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"

using Keldrun::DataEvent;

namespace {
// Indexed by the slot's integer value, so the order must match values 0 to 16 of `PossibleAds`;
// index 3, for example, is VoqBannerMenu. A slot added to the enum needs its name here and a
// raised POSSIBLE_ADS_LAST, or the loops and range checks miss it.
const char* const NAMES[] = {"VoqBanner",           "VoqInterstitial",        "VoqRewarded",           "VoqBannerMenu",
                             "VoqBannerAvatar",     "VoqBannerRanking",       "VoqBannerStore",        "VoqBannerFriends",
                             "VoqBannerEndGame",    "VoqRewardedDoubleCoin",  "VoqRewardedItem",       "VoqInterstitialEndGame",
                             "VoqInterstitialAvatar", "VoqBannerPiso",        "VoqInterstitialStart",  "VoqInterstitialGameplay",
                             "VoqBannerGameplay"};

std::map<std::string, PossibleAds> ReadMap(const nlohmann::json& j, const char* member, const engine::JsonSource& src) {
    std::map<std::string, PossibleAds> out;
    for (auto& [key, value] : engine::JsonObject(j, member, src).items()) {
        PossibleAds slot;
        auto name = engine::JsonAs<std::string>(value);
        // The name "None" passes this test, so a placement may be mapped to no slot; later
        // requests for it end without an ad.
        if (!name || !PossibleAdsFromName(*name, slot)) {
            src.Entry(std::string(member)).Problem(key, "names no ad slot", engine::ENTRY_LEFT_OUT);
            continue;
        }
        out[key] = slot;
    }
    return out;
}
}  // namespace

std::string PossibleAdsName(PossibleAds slot) {
    const int v = int(slot);
    // None is 999, outside the table, so it is answered before the range check.
    if (slot == PossibleAds::None) return "None";
    return v >= 0 && v <= POSSIBLE_ADS_LAST ? NAMES[v] : "";
}

bool PossibleAdsFromName(const std::string& name, PossibleAds& out) {
    if (name == "None") {
        out = PossibleAds::None;
        return true;
    }
    for (int v = 0; v <= POSSIBLE_ADS_LAST; ++v)
        if (name == NAMES[v]) {
            out = PossibleAds(v);
            return true;
        }
    return false;
}

// The kind is read from the text of the name, so renaming a slot can change how it is built and
// served. "None" and the "" of an unknown value match neither this test nor the next.
bool IsBannerSlot(PossibleAds slot) { return PossibleAdsName(slot).find("VoqBanner") != std::string::npos; }
bool IsInterstitialSlot(PossibleAds slot) { return PossibleAdsName(slot).find("VoqInterstitial") != std::string::npos; }

AdSettings AdSettings::FromJson(const nlohmann::json& j, const std::string& source) {
    engine::JsonSource src{source};
    AdSettings s;
    // A missing flag means test mode, in which a rewarded slot keeps its test unit id instead of
    // the configured path.
    s.isTest = engine::JsonRead<bool>(j, "isTest", true, src);
    s.networkCode = engine::JsonRead<std::string>(j, "networkCode", "", src);
    for (auto& [name, slot] : ReadMap(j, "sceneNamesShowBanner", src)) s.sceneNamesShowBanner[name] = slot;
    for (auto& name : engine::JsonReadList<std::string>(j, "sceneNamesHideBanner", {}, src)) s.sceneNamesHideBanner.insert(name);
    s.scenesNamesShowInterstitial = ReadMap(j, "scenesNamesShowInterstitial", src);
    s.scenesNamesShowRewarded = ReadMap(j, "scenesNamesShowRewarded", src);
    for (auto& [key, value] : engine::JsonObject(j, "AdUnitNames", src).items()) {
        PossibleAds slot;
        auto unit = engine::JsonAs<std::string>(value);
        if (!PossibleAdsFromName(key, slot) || !unit) {
            src.Entry(std::string("AdUnitNames")).Problem(key, "is no ad slot with a unit name", engine::ENTRY_LEFT_OUT);
            continue;
        }
        s.AdUnitNames[slot] = *unit;
    }
    return s;
}

AdSettings AdSettings::Load(const std::string& path) {
    auto j = engine::Resources::LoadJson(path);
    if (!j) {
        engine::Log::Warning("[ADS] no ad settings in " + path + "; no ads");
        // Default settings have empty maps, so a manager made from them sets up no slot.
        AdSettings none;
        return none;
    }
    return FromJson(*j, path);
}

// An existing manager is returned unchanged and the given settings are then ignored. Otherwise the
// fields are filled right here, because Start looks up the AdUnits component and begins the
// routine that reads the maps.
AdManager* AdManager::Create(const AdSettings& settings) {
    if (auto* existing = Instance()) return existing;
    auto* go = engine::GameObject::Create("AdManager");
    auto* units = go->AddComponent<AdUnits>();
    units->AdUnitNames = settings.AdUnitNames;
    auto* m = go->AddComponent<AdManager>();
    m->isTest = settings.isTest;
    m->networkCode = settings.networkCode;
    m->sceneNamesShowBanner = settings.sceneNamesShowBanner;
    m->sceneNamesHideBanner = settings.sceneNamesHideBanner;
    m->scenesNamesShowInterstitial = settings.scenesNamesShowInterstitial;
    m->scenesNamesShowRewarded = settings.scenesNamesShowRewarded;
    go->AddComponent<InitializeAdManager>()->adManager = engine::Ref<AdManager>(m);
    return m;
}

void AdManager::Awake() { ClaimInstance(); }

void AdManager::OnEnable() {
    Track(DataEvent::Register<AdManagerStruct>(DataEvent::Handler<AdManagerStruct>::Bind(this, &AdManager::OnAdTrigger)));
    Track(DataEvent::Register<AdBannerStruct>(DataEvent::Handler<AdBannerStruct>::Bind(this, &AdManager::OnBannerEvent)));
    Track(DataEvent::Register<AdManualBannerStruct>(
        DataEvent::Handler<AdManualBannerStruct>::Bind(this, &AdManager::OnManualBanner)));
}

void AdManager::Start() {
    // A manager that did not become the instance stops here, so scene changes are not answered
    // twice and slots are not built twice.
    if (Instance() != this) return;
    sceneConnections.Add(engine::SceneManager::SceneLoaded().Add(
        engine::Event<engine::Scene*, engine::LoadSceneMode>::Handler::Bind(this, &AdManager::OnSceneLoaded)));
    sceneConnections.Add(engine::SceneManager::ActiveSceneChanged().Add(
        engine::Event<engine::Scene*, engine::Scene*>::Handler::Bind(this, &AdManager::OnActiveSceneChanged)));
    // Needed before the routine starts, because UnitPath reads the names through it and would
    // otherwise leave them empty.
    _adUnits = engine::Ref<AdUnits>(GetComponent<AdUnits>());
    StartCoroutine(Initialize());
}

void AdManager::OnDestroy() {
    sceneConnections.DisconnectAll();
    // Ad objects go with the manager; the service's late events find nobody.
    for (auto& [slot, banner] : _adBanners) banner->DestroyAd();
    _adBanners.clear();
    _adInterstitials.clear();
    _adRewards.clear();
    _pending.reset();
}

// With network code 123 and unit name menu, the result is /123/vorna_ou_quelta/menu. A slot
// without a unit name yields a path that ends in the slash.
std::string AdManager::UnitPath(PossibleAds slot) const {
    std::string name;
    if (auto* units = _adUnits.Get()) {
        auto it = units->AdUnitNames.find(slot);
        if (it != units->AdUnitNames.end()) name = it->second;
    }
    return "/" + networkCode + "/vorna_ou_quelta/" + name;
}

// Looks at the slots the maps point to, not at their keys; a slot that no placement uses gets no
// ad object and loads nothing.
bool AdManager::InAnyMap(int value) const {
    for (auto* m : {&sceneNamesShowBanner, &scenesNamesShowInterstitial, &scenesNamesShowRewarded})
        for (auto& [key, slot] : *m)
            if (int(slot) == value) return true;
    return false;
}

// One slot per step, 0.1 s apart, over every value below `None`.
engine::Routine AdManager::Initialize() {
    // The wait follows unmapped slots too, so slot 16 has its turn after sixteen waits, about 1.6
    // s. A request that comes before its slot's turn finds no ad object and is ignored.
    while (_contInitialize <= POSSIBLE_ADS_LAST) {
        const int k = _contInitialize;
        if (InAnyMap(k)) InitializeSlot(PossibleAds(k));
        _contInitialize += 1;
        co_await engine::WaitForSeconds(INITIALIZE_STEP_SECONDS);
    }
}

// The callbacks capture the manager as a bare pointer. A rewarded ad's handlers run only while
// that ad object lives, so OnDestroy has to release the ad objects along with the manager.
void AdManager::InitializeSlot(PossibleAds slot) {
    const std::string unit = UnitPath(slot);
    auto onError = [this](const std::string& message, int requestId) { OnError(message, requestId); };
    if (IsBannerSlot(slot)) {
        auto banner = std::make_shared<AdBanner>();
        banner->slotName = PossibleAdsName(slot);
        banner->SetHeightBanner = [this](float h) { SetHeightBanner(h); };
        _adBanners[slot] = banner;
        banner->Initialize(unit, isTest, onError);
    } else if (IsInterstitialSlot(slot)) {
        auto ad = std::make_shared<AdInterstitial>();
        ad->slotName = PossibleAdsName(slot);
        _adInterstitials[slot] = ad;
        ad->OnNothingShown = [this](int id) { Drop(id); };
        // An interstitial has no reward to wait for, so its close is reported as the success of
        // the request.
        ad->Initialize(unit, isTest, onError, [this](int id) { SetClosedAd(id); });
    } else {
        auto ad = std::make_shared<AdRewarded>();
        ad->slotName = PossibleAdsName(slot);
        _adRewards[slot] = ad;
        // A rewarded ad succeeds on its reward; its close only ends the request.
        ad->OnNothingShown = [this](int id) { Drop(id); };
        // When the reward is handled first, SetEarnedAd clears the request and the later Drop
        // finds no match. A close handled first ends the request, and a reward after it is
        // ignored.
        ad->Initialize(unit, isTest, onError, [this](int id) { Drop(id); }, [this](int id) { SetEarnedAd(id); });
    }
}

// The request type picks which of the three maps counts, so one scene name can have both a banner
// and an interstitial. A name found only in the banner map but requested as Rewarded leaves
// `_possibleAd` at None, and the request ends.
void AdManager::OnAdTrigger(const AdManagerStruct& data) {
    using T = AdManagerStruct::AdTypes;
    engine::Log::Info(std::string("[ADS] OnAdTrigger ") + AdManagerStruct::TypeName(data.AdType));
    _possibleAd = PossibleAds::None;
    const std::string& key = data.SceneName;
    auto banner = sceneNamesShowBanner.find(key);
    auto interstitial = scenesNamesShowInterstitial.find(key);
    auto rewarded = scenesNamesShowRewarded.find(key);
    if (banner != sceneNamesShowBanner.end() && data.AdType == T::Banner) {
        // The former banner has to go before `_lastPossibleBannerAd` is overwritten, as that field
        // is what finds it.
        if (auto it = _adBanners.find(_lastPossibleBannerAd); it != _adBanners.end()) it->second->DestroyAd();
        _possibleAd = _lastPossibleBannerAd = banner->second;
    } else if (interstitial != scenesNamesShowInterstitial.end() && data.AdType == T::Interstitial) {
        _possibleAd = interstitial->second;
    } else if (rewarded != scenesNamesShowRewarded.end() && data.AdType == T::Rewarded) {
        _possibleAd = rewarded->second;
    }

    if (data.AdType == T::Banner) {
        const bool show = banner != sceneNamesShowBanner.end();
        // The show map wins over the hide set, and a name in neither leaves the current banner
        // alone. A hide passes None from here, which removes every banner.
        if (show || sceneNamesHideBanner.count(key)) RequestBannerAd(!show, key, _possibleAd);
        return;
    }
    // A new interstitial or rewarded request replaces the one waiting, served or not.
    EndPending();
    // Ids start at 1, since 0 marks loads that belong to no request.
    _pending = PendingRequest{++_nextRequestId, data.OnSuccessCallback, data.OnFailedCallback, data.OnClosedCallback};
    const int id = _pending->id;
    if (_possibleAd == PossibleAds::None) {
        engine::Log::Info("[ADS] No ad slot for \"" + key + "\"; request ignored");
        // Ending the request, not just returning, lets the requester's onClosed run.
        EndPending();
        return;
    }
    if (data.AdType == T::Rewarded) {
        auto it = _adRewards.find(_possibleAd);
        if (it == _adRewards.end()) {
            engine::Log::Info("[ADS] Slot " + PossibleAdsName(_possibleAd) + " has no ad yet; request ignored");
            EndPending();
            return;
        }
        it->second->ShowAd(id);
    } else {
        auto it = _adInterstitials.find(_possibleAd);
        if (it == _adInterstitials.end()) {
            engine::Log::Info("[ADS] Slot " + PossibleAdsName(_possibleAd) + " has no ad yet; request ignored");
            EndPending();
            return;
        }
        it->second->ShowAd(id);
    }
}

void AdManager::RequestBannerAd(bool hide, const std::string& sceneName, PossibleAds slot) {
    if (!hide) {
        // A placement can be a fixed text instead of a scene name, so finding no scene is normal.
        if (auto* scene = engine::SceneManager::GetSceneByName(sceneName)) engine::SceneManager::SetActiveScene(scene);
        auto it = _adBanners.find(slot);
        if (it == _adBanners.end()) {
            engine::Log::Info("[ADS] Slot " + PossibleAdsName(slot) + " has no banner yet; request ignored");
            return;
        }
        it->second->GetBanner();
        return;
    }
    if (slot == PossibleAds::None) {
        for (auto& [s, banner] : _adBanners) banner->DestroyAd();
        return;
    }
    if (auto it = _adBanners.find(slot); it != _adBanners.end()) it->second->DestroyAd();
}

void AdManager::OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode) {
    if (!scene || mode != engine::LoadSceneMode::Additive) return;
    const std::string& name = scene->Name();
    // Making the scene active leads to OnActiveSceneChanged, which raises its banner request.
    // Additive scenes in neither collection leave the active scene, and so the banner, as they
    // were.
    if (sceneNamesShowBanner.count(name) || sceneNamesHideBanner.count(name)) engine::SceneManager::SetActiveScene(scene);
}

void AdManager::OnActiveSceneChanged(engine::Scene*, engine::Scene* next) {
    if (next) AdManagerStruct::RequestBanner(next->Name());
}

void AdManager::SetHeightBanner(float height) { heightBanner->Value = height; }
void AdManager::SetClosedAd(int requestId) { Finish(requestId, true); }
void AdManager::SetEarnedAd(int requestId) { Finish(requestId, true); }
void AdManager::OnError(const std::string&, int requestId) { Finish(requestId, false); }

void AdManager::Drop(int requestId) {
    // An ad may report back after a newer request took over: with request 4 pending, an end for
    // request 3 changes nothing.
    if (requestId != 0 && _pending && _pending->id == requestId) EndPending();
}

void AdManager::EndPending() {
    if (!_pending) return;
    // The callback is moved out and the request cleared before the call, because the callback may
    // raise a new request; clearing afterwards would wipe that one.
    auto onClosed = std::move(_pending->onClosed);
    _pending.reset();
    if (onClosed) onClosed();
}

// Each request hears once, and only its own outcome; loads of no request reach nobody.
void AdManager::Finish(int requestId, bool success) {
    if (requestId == 0 || !_pending || _pending->id != requestId) return;
    // Taken out before the call for the same reason as in EndPending. onClosed is discarded with
    // it, so a request that succeeded or failed does not also hear a close.
    auto request = std::move(*_pending);
    _pending.reset();
    auto& callback = success ? request.onSuccess : request.onFailed;
    if (callback) callback();
}

void InitializeAdManager::Awake() {
    // The status is ignored, and the manager's slot set-up does not wait for it.
    platform::ads::MobileAds::Initialize([](platform::ads::MobileAds::InitializationStatus) {});
}

void BannerSafeArea::Awake() {
    if (auto* rt = engine::RectTransform::Of(gameObject())) restY = rt->AnchoredY();
}

void BannerSafeArea::LateUpdate() {
    auto* rt = engine::RectTransform::Of(gameObject());
    auto* m = AdManager::Instance();
    if (!rt) return;
    // With restY 20 and a banner height of 50 the control sits at 70, and it returns to 20 when
    // the flag falls or there is no manager. Adding to restY, not to the current position, keeps
    // the lift from piling up each frame. The flag comes from AdManualBannerStruct events, not
    // from a banner having loaded.
    const float lift = m && m->isShowingBanner->Value ? m->heightBanner->Value : 0;
    if (rt->AnchoredY() != restY + lift) rt->SetAnchoredY(restY + lift);
}

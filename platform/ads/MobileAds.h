#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

// The mobile ads service as the game calls it: initialise, banner views, interstitial and
// rewarded ads, each with its events. It serves its own test ads, drawn by the engine above
// everything and marked "Anúncio de teste". Only the published test units have ads: any other
// unit fails to load with "No fill".
//
// Like a real ads SDK, it raises every event and load completion on a worker thread of its
// own, never on the main thread: a handler must hand its work to the main thread before it
// touches game state. The worker runs events one after another, in the order they happened.
namespace platform::ads {

enum class AdKind { Banner, Interstitial, Rewarded };

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const;
};

struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
};

struct Reward {
    std::string type;
    double amount = 0;
};

struct ResponseInfo {
    std::string responseId;
    std::string adapter;
    std::string ToString() const;
};

// Extras travel with a request; the test ads read "slot" to find a scripted outcome.
struct AdRequest {
    std::map<std::string, std::string> extras;
};

// What a test ad does, scripted per unit or per request "slot" extra.
enum class TestAdOutcome {
    Loaded,        // loads and shows; the user closes it (a rewarded one after its reward)
    FailedToLoad,  // the load fails
    FailedToShow,  // loads, but showing it fails
    ClosedEarly,   // shows; the user closes it at once (a rewarded one before its reward)
    Rewarded,      // rewarded: the countdown runs out, the reward comes, then it closes
};
struct TestAdScript {
    TestAdOutcome outcome = TestAdOutcome::Loaded;
    // A scripted user closes the ad this many seconds of real time after it opened (a
    // rewarded ad not before its reward unless closed early); below 0 waits for a tap.
    double closeAfterSeconds = -1;
};

// Seconds of real time a rewarded test ad counts down before the reward.
inline constexpr double REWARDED_COUNTDOWN_SECONDS = 5;
// Height of a test banner in screen units (the 1080-wide reference screen).
inline constexpr float TEST_BANNER_HEIGHT = 150;

// Events of a full-screen ad; copies of the handlers run on the SDK's worker thread.
struct FullScreenContentEvents {
    std::function<void(AdValue)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(AdError)> OnAdFullScreenContentFailed;
};

class MobileAds {
public:
    struct InitializationStatus {
        bool ready = true;
    };
    // Completes on the worker thread.
    static void Initialize(std::function<void(InitializationStatus)> done);
    // The published test unit of a kind.
    static std::string TestUnit(AdKind kind);
    // Scripts for test ads, by unit id or by the request's "slot" extra; the slot wins.
    static void SetTestScript(const std::string& key, TestAdScript script);
    static void SetDefaultTestScript(TestAdScript script);
    static void ClearTestScripts();
    // Waits until the worker has raised everything queued (tests, headless runs).
    static void WaitIdle();
    // When on, each frame ends by waiting for the worker, so a headless run on a virtual clock
    // sees events in the same frame every time. Off by default (a window).
    static void SetSettleEachFrame(bool on);
    // The full-screen test ad on screen, if any (its close button closes it).
    static bool IsShowingFullScreenAd();
    static void CloseFullScreenAd();
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    // Calls back on the worker thread with an ad, or with none and an error.
    static void Load(const std::string& adUnitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> done);
    bool CanShowAd() const;
    void Show();
    void Destroy();
    ResponseInfo GetResponseInfo() const { return response; }
    FullScreenContentEvents events;

    struct Private;
    std::shared_ptr<Private> impl;
    ResponseInfo response;
};

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    static void Load(const std::string& adUnitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)> done);
    bool CanShowAd() const;
    // `onReward` runs on the worker thread when the user earned the reward.
    void Show(std::function<void(Reward)> onReward);
    void Destroy();
    ResponseInfo GetResponseInfo() const { return response; }
    FullScreenContentEvents events;

    struct Private;
    std::shared_ptr<Private> impl;
    ResponseInfo response;
};

// An anchored adaptive banner as wide as the screen, at the bottom.
class BannerView {
public:
    BannerView(const std::string& adUnitId, const AdRequest& request);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd();
    void Destroy();
    // Height of the loaded banner in screen units (0 before).
    float GetHeightInPixels() const;

    // Handlers run on the worker thread; set them before LoadAd.
    std::function<void()> OnBannerAdLoaded;
    std::function<void(AdError)> OnBannerAdLoadFailed;
    std::function<void(AdValue)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    ResponseInfo GetResponseInfo() const { return response; }

    struct Private;
    std::shared_ptr<Private> impl;

private:
    std::string unitId;
    AdRequest request;
    ResponseInfo response;
};

}  // namespace platform::ads

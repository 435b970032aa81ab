/*
 * Plays scripted test ads inside the game, drawn with the engine's own UI. Loads and shows are
 * decided on the main thread, which owns AdsState, as that state has no lock; handlers are queued
 * to one EventWorker and run on its thread in the order raised. LoadFullScreen stores a script in
 * the ad, ShowFullScreen turns the ad into a FullScreenShow, TestAdScreen advances that show each
 * frame, and CloseShow ends it, whether the script, the back key or the button asks. Banners skip
 * the show state and keep their own strip.
 */
#include "platform/ads/MobileAds.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace platform::ads {

namespace {

// Above BANNER_SORTING_ORDER, so that a full-screen ad covers a banner that is still up.
constexpr int OVERLAY_SORTING_ORDER = 32000;
constexpr int BANNER_SORTING_ORDER = 31000;
constexpr int ERROR_NO_FILL = 3;
constexpr int ERROR_SHOW = 1;
const engine::Color OVERLAY_BACK{0.08f, 0.09f, 0.13f, 1};
const engine::Color BANNER_BACK{0.93f, 0.93f, 0.95f, 1};
const engine::Color MARK{1.0f, 0.78f, 0.12f, 1};

// One worker thread that raises events in order.
class EventWorker {
public:
    EventWorker() : thread([this] { Loop(); }) {}
    ~EventWorker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            // Events not yet started are dropped. One that is already running finishes first,
            // because join waits for Loop to return.
            queue.clear();
        }
        cv.notify_all();
        thread.join();
    }
    void Post(std::function<void()> fn) {
        {
            std::lock_guard lock(mutex);
            // Loop takes no more work once stopping is set, so a late event is discarded instead
            // of being queued for nobody.
            if (stopping) return;
            queue.push_back(std::move(fn));
        }
        cv.notify_all();
    }
    // Blocks until the queue is empty and the last handler has returned. Must not be called from a
    // handler: busy stays true while that handler runs, so it would wait for itself.
    void WaitIdle() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return (queue.empty() && !busy) || stopping; });
    }

private:
    void Loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            cv.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) break;
            auto fn = std::move(queue.front());
            queue.pop_front();
            busy = true;
            // Handlers run without the lock, so they may raise further events and other threads
            // can post meanwhile.
            lock.unlock();
            // An exception that left the thread function would end the process; a standard one is
            // logged and the next event still runs.
            try {
                fn();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("[Ads SDK] an event handler threw: ") + e.what());
            }
            lock.lock();
            busy = false;
            if (queue.empty()) idle.notify_all();
        }
        // Wakes a WaitIdle caller that was still blocked when stopping was set.
        idle.notify_all();
    }
    std::mutex mutex;
    std::condition_variable cv, idle;
    std::deque<std::function<void()>> queue;
    // Covers the time when an event has left the queue but has not finished; an empty queue alone
    // does not mean idle.
    bool busy = false;
    bool stopping = false;
    // Declared last because Loop starts at once and uses the mutex, conditions and flags above,
    // which must be built by then.
    std::thread thread;
};

// One showing of one ad, shared by AdsState and the TestAdScreen. It takes its own copies of the
// handlers and script, so a change to the ad during the show has no effect on it.
struct FullScreenShow {
    AdKind kind = AdKind::Interstitial;
    FullScreenContentEvents events;
    std::function<void(Reward)> onReward;
    TestAdScript script;
    bool rewarded = false;
    bool closed = false;
};

struct AdsState {
    // Declared first so it is destroyed last: nothing below is used by queued events.
    std::unique_ptr<EventWorker> worker = std::make_unique<EventWorker>();
    std::map<std::string, TestAdScript> scripts;
    TestAdScript defaultScript;
    bool hooked = false;
    // When set, the end-of-frame hook waits for the worker.
    bool settle = false;
    int responses = 0;
    engine::Ref<engine::GameObject> overlay;
    std::shared_ptr<FullScreenShow> showing;
};

// Goes through the current engine, so entry points that may run without one test Engine::Exists
// first.
AdsState& State() { return engine::Engine::Current().Local<AdsState>(); }

void CloseShow();

void EnsureHooked() {
    auto& s = State();
    // Raise comes here for each event; without this test each call would add another pair of
    // hooks.
    if (s.hooked) return;
    s.hooked = true;
    // After the input system's own hook, so this frame's keys are read, and before any
    // component reads them: an open ad takes the back key.
    engine::Input::EnsureHooked();
    auto& e = engine::Engine::Current();
    e.AddHook(engine::FramePhase::Input, [] {
        if (!State().showing || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
        engine::Input::UseKey(engine::KeyCode::Escape);
        CloseShow();
    });
    e.AddHook(engine::FramePhase::EndOfFrame, [] {
        // With settle on, events raised during the frame are handled before it ends, so tests see
        // the same order each run. The main thread is blocked meanwhile, so a handler must not
        // wait for it.
        if (State().settle) State().worker->WaitIdle();
    });
}

// The one way onto the worker. Whatever fn captures is used on another thread, so callers capture
// copies or shared pointers.
void Raise(std::function<void()> fn) {
    EnsureHooked();
    State().worker->Post(std::move(fn));
}

// Copies a handler now (on the main thread) so the worker never reads a field the game
// may be changing.
template <class F, class... A>
void RaiseCopy(const F& handler, A... args) {
    if (!handler) return;
    Raise([h = handler, args...] { h(args...); });
}

// Looks for the request's "slot" extra first, then the unit, then the default. A slot without a
// script of its own falls through to the unit's.
TestAdScript ScriptFor(const std::string& unit, const AdRequest& request) {
    auto& s = State();
    if (auto slot = request.extras.find("slot"); slot != request.extras.end())
        if (auto it = s.scripts.find(slot->second); it != s.scripts.end()) return it->second;
    if (auto it = s.scripts.find(unit); it != s.scripts.end()) return it->second;
    return s.defaultScript;
}

ResponseInfo NextResponse(const char* adapter) {
    // Counts up before use, so the first response is "test-1". Failed loads do not come here and
    // take no number.
    return ResponseInfo{"test-" + std::to_string(++State().responses), adapter};
}

engine::Text* Label(engine::GameObject* parent, const char* name, const std::string& text, float size,
                    engine::Color color, engine::Vec2 box, engine::Vec2 at) {
    auto* t = engine::CreateText(parent, name, "", size, color, box);
    t->SetPlainText(text);
    engine::RectTransform::Of(t->gameObject())->SetAnchoredPosition(at);
    return t;
}

// The full-screen test ad: counts real time (a phone's ad plays on while the game waits).
class TestAdScreen : public engine::Component {
public:
    std::shared_ptr<FullScreenShow> show;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Text> closeLabel;
    double elapsed = 0;

    void Update() override {
        // Keeps a closed show from counting on and granting a reward after its closed event.
        if (!show || show->closed) return;
        // Scaled time is held while the ad is open, so only the unscaled delta moves.
        elapsed += engine::Time::UnscaledDeltaTime();
        const bool rewardedKind = show->kind == AdKind::Rewarded;
        const bool early = show->script.outcome == TestAdOutcome::ClosedEarly;
        if (rewardedKind && !show->rewarded && !early) {
            const double left = REWARDED_COUNTDOWN_SECONDS - elapsed;
            // The small margin absorbs rounding in the summed frame times, which could otherwise
            // delay the reward by a frame.
            if (left <= 1e-9) {
                show->rewarded = true;
                // Raised before any CloseShow in this update, so the reward handler runs ahead of
                // the closed handler.
                if (show->onReward) Raise([h = show->onReward] { h(Reward{"moedas", 1}); });
                if (countdown) countdown->SetPlainText("Recompensa recebida!");
            } else if (countdown) {
                // Rounds up to whole seconds: 3.2 left gives int(4.199) = 4, and exactly 3 left
                // gives int(3.999) = 3.
                countdown->SetPlainText("Recompensa em " + std::to_string(int(left + 0.999)) + " s");
            }
        }
        const double after = show->script.closeAfterSeconds;
        // An early close needs no reward; with a negative delay it happens on the first update.
        // Otherwise a delay of 0 or more is honoured, but a rewarded ad still waits for its
        // reward. With no delay, the Rewarded outcome closes as soon as the reward is granted, and
        // other outcomes stay up until the player closes the ad.
        bool closeNow = false;
        if (early) closeNow = after < 0 || elapsed + 1e-9 >= after;
        else if (after >= 0) closeNow = elapsed + 1e-9 >= after && (!rewardedKind || show->rewarded);
        else if (show->script.outcome == TestAdOutcome::Rewarded) closeNow = show->rewarded;
        if (closeNow) CloseShow();
    }
};

void OpenShow(std::shared_ptr<FullScreenShow> show) {
    auto& s = State();
    s.showing = show;
    // Paired with the release in CloseShow, which runs once per show; a missed pair would leave
    // the game's scaled time held.
    engine::Time::HoldScaledTime();
    auto* canvas = engine::CreateCanvas("TestAdOverlay", OVERLAY_SORTING_ORDER);
    auto* root = canvas->gameObject();
    engine::DontDestroyOnLoad(root);
    auto* back = engine::CreateImage(root, "AdBackground", OVERLAY_BACK);
    engine::RectTransform::Of(back->gameObject())->Stretch();
    const bool rewarded = show->kind == AdKind::Rewarded;
    Label(root, "AdMark", "Anúncio de teste", 64, MARK, {1000, 120}, {0, 700});
    Label(root, "AdKind", rewarded ? "Vídeo premiado" : "Anúncio em tela cheia", 56, engine::Color::White(),
          {1000, 120}, {0, 200});
    auto* card = engine::CreateImage(root, "AdCard", engine::Color{0.2f, 0.45f, 0.85f, 1}, {760, 420});
    card->shape = engine::ImageShape::Rounded;
    engine::RectTransform::Of(card->gameObject())->SetAnchoredPosition({0, -150});
    Label(card->gameObject(), "AdText", "Seu anúncio aqui", 60, engine::Color::White(), {720, 140}, {0, 0});
    auto* screen = root->AddComponent<TestAdScreen>();
    screen->show = show;
    if (rewarded)
        screen->countdown = engine::Ref<engine::Text>(Label(root, "AdCountdown",
                                                            show->script.outcome == TestAdOutcome::ClosedEarly
                                                                ? ""
                                                                : "Recompensa em 5 s",
                                                            52, MARK, {1000, 100}, {0, -520}));
    // Usable from the start. Closing a rewarded ad before the countdown ends raises the closed
    // event and no reward.
    auto* close = engine::CreateButton(root, "AdClose", "Fechar", engine::Color{0.85f, 0.85f, 0.88f, 1}, {300, 130});
    engine::RectTransform::Of(close->gameObject())->SetAnchoredPosition({330, 860});
    close->onClick.AddAuthoredListener([] { MobileAds::CloseFullScreenAd(); });
    s.overlay = engine::Ref<engine::GameObject>(root);
    // Queued in this order, and the single worker keeps it: opened, impression, paid.
    RaiseCopy(show->events.OnAdFullScreenContentOpened);
    RaiseCopy(show->events.OnAdImpressionRecorded);
    RaiseCopy(show->events.OnAdPaid, AdValue{rewarded ? 2500 : 1200, "BRL"});
}

void CloseShow() {
    auto& s = State();
    // A shared copy, not a reference: the show's handlers are still needed after s.showing is
    // reset.
    auto show = s.showing;
    if (!show || show->closed) return;
    // Set before anything else, so the screen and any second close request see the show as
    // finished.
    show->closed = true;
    s.showing.reset();
    engine::Time::ReleaseScaledTime();
    if (auto* go = s.overlay.Get()) engine::Destroy(go);
    s.overlay = {};
    RaiseCopy(show->events.OnAdFullScreenContentClosed);
}

// Decides a load on the main thread; the completion comes from the worker.
template <class Ad>
void LoadFullScreen(AdKind kind, const std::string& unit, const AdRequest& request,
                    std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> done) {
    // Without a completion nobody could receive the ad, so nothing is loaded.
    if (!done) return;
    // Only the test unit of the same kind fills. A rewarded unit passed to an interstitial load
    // gets the no-fill error too.
    if (unit != MobileAds::TestUnit(kind)) {
        Raise([done] { done(nullptr, AdError{ERROR_NO_FILL, "No fill"}); });
        return;
    }
    auto script = ScriptFor(unit, request);
    if (script.outcome == TestAdOutcome::FailedToLoad) {
        Raise([done] { done(nullptr, AdError{ERROR_NO_FILL, "No fill"}); });
        return;
    }
    auto ad = std::make_shared<Ad>();
    ad->impl = std::make_shared<typename Ad::Private>();
    // The script is fixed at load time; scripts set later affect later loads, not this ad.
    ad->impl->script = script;
    ad->response = NextResponse(kind == AdKind::Rewarded ? "TestRewarded" : "TestInterstitial");
    // The lambda shares ownership, which keeps the ad alive until the completion has received it.
    Raise([done, ad] { done(ad, std::nullopt); });
}

template <class Ad>
void ShowFullScreen(Ad& ad, AdKind kind, std::function<void(Reward)> onReward) {
    if (!ad.CanShowAd()) {
        RaiseCopy(ad.events.OnAdFullScreenContentFailed, AdError{ERROR_SHOW, "The ad has already been shown or destroyed"});
        return;
    }
    // Set before the next two checks, so an ad is spent even if its script fails the show or
    // another ad is already up. A further try needs a new load.
    ad.impl->shown = true;
    if (ad.impl->script.outcome == TestAdOutcome::FailedToShow) {
        RaiseCopy(ad.events.OnAdFullScreenContentFailed, AdError{ERROR_SHOW, "Test ad failed to show"});
        return;
    }
    if (State().showing) {
        RaiseCopy(ad.events.OnAdFullScreenContentFailed, AdError{ERROR_SHOW, "Another ad is showing"});
        return;
    }
    auto show = std::make_shared<FullScreenShow>();
    show->kind = kind;
    show->events = ad.events;
    show->onReward = std::move(onReward);
    show->script = ad.impl->script;
    OpenShow(show);
}

}  // namespace

std::string AdError::ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
std::string ResponseInfo::ToString() const { return "{ResponseId: " + responseId + ", Adapter: " + adapter + "}"; }

// Reports success through the worker, never inside this call. Without a callback the hooks are
// still installed, which Raise would otherwise do.
void MobileAds::Initialize(std::function<void(InitializationStatus)> done) {
    if (done) Raise([done] { done(InitializationStatus{}); });
    else EnsureHooked();
}

std::string MobileAds::TestUnit(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "/test/banner";
        case AdKind::Interstitial: return "/test/interstitial";
        case AdKind::Rewarded: return "/test/rewarded";
    }
    return "";
}

// The key is either a slot name or an ad unit, as ScriptFor tries both. A second call with the
// same key replaces the script.
void MobileAds::SetTestScript(const std::string& key, TestAdScript script) { State().scripts[key] = script; }
void MobileAds::SetDefaultTestScript(TestAdScript script) { State().defaultScript = script; }
void MobileAds::ClearTestScripts() {
    State().scripts.clear();
    State().defaultScript = {};
}
void MobileAds::WaitIdle() {
    if (engine::Engine::Exists()) State().worker->WaitIdle();
}
void MobileAds::SetSettleEachFrame(bool on) {
    EnsureHooked();
    State().settle = on;
}
bool MobileAds::IsShowingFullScreenAd() { return engine::Engine::Exists() && State().showing != nullptr; }
void MobileAds::CloseFullScreenAd() {
    if (engine::Engine::Exists()) CloseShow();
}

// Defined below the templates that use it: they need the full type only where Load and Show
// instantiate them.
struct InterstitialAd::Private {
    TestAdScript script;
    bool shown = false;
    bool destroyed = false;
};
struct RewardedAd::Private {
    TestAdScript script;
    bool shown = false;
    bool destroyed = false;
};

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                          std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> done) {
    LoadFullScreen<InterstitialAd>(AdKind::Interstitial, adUnitId, request, std::move(done));
}
// An ad that was never loaded has no impl and cannot be shown.
bool InterstitialAd::CanShowAd() const { return impl && !impl->shown && !impl->destroyed; }
void InterstitialAd::Show() { ShowFullScreen(*this, AdKind::Interstitial, {}); }
// Only marks the ad as unusable. A show that is already open goes on until it is closed.
void InterstitialAd::Destroy() {
    if (impl) impl->destroyed = true;
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request,
                      std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)> done) {
    LoadFullScreen<RewardedAd>(AdKind::Rewarded, adUnitId, request, std::move(done));
}
bool RewardedAd::CanShowAd() const { return impl && !impl->shown && !impl->destroyed; }
void RewardedAd::Show(std::function<void(Reward)> onReward) { ShowFullScreen(*this, AdKind::Rewarded, std::move(onReward)); }
void RewardedAd::Destroy() {
    if (impl) impl->destroyed = true;
}

struct BannerView::Private {
    engine::Ref<engine::GameObject> strip;
    float height = 0;
};

BannerView::BannerView(const std::string& adUnitId, const AdRequest& adRequest)
    : impl(std::make_shared<Private>()), unitId(adUnitId), request(adRequest) {}

// Harmless after an explicit Destroy, which leaves the strip reference empty.
BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd() {
    if (!engine::Engine::Exists()) return;
    if (unitId != MobileAds::TestUnit(AdKind::Banner) ||
        ScriptFor(unitId, request).outcome == TestAdOutcome::FailedToLoad) {
        RaiseCopy(OnBannerAdLoadFailed, AdError{ERROR_NO_FILL, "No fill"});
        return;
    }
    // A repeated load reuses the strip but still takes a new response number and raises its events
    // again. After Destroy a new strip is built.
    if (!impl->strip) {
        auto* canvas = engine::CreateCanvas("TestAdBanner", BANNER_SORTING_ORDER);
        auto* root = canvas->gameObject();
        engine::DontDestroyOnLoad(root);
        auto* strip = engine::CreateImage(root, "AdBannerStrip", BANNER_BACK, {1080, TEST_BANNER_HEIGHT});
        auto* rt = engine::RectTransform::Of(strip->gameObject());
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 0};
        rt->pivot = {0.5f, 0};
        // With the anchors at the left and right edges, a width of 0 means exactly as wide as the
        // parent; the 1080 given above no longer counts.
        rt->sizeDelta = {0, TEST_BANNER_HEIGHT};
        rt->SetAnchoredPosition({0, 0});
        Label(strip->gameObject(), "AdMark", "Anúncio de teste", 44, engine::Color{0.1f, 0.1f, 0.15f, 1}, {1000, 70},
              {0, 0});
        impl->strip = engine::Ref<engine::GameObject>(root);
    }
    impl->height = TEST_BANNER_HEIGHT;
    response = NextResponse("TestBanner");
    RaiseCopy(OnBannerAdLoaded);
    RaiseCopy(OnAdImpressionRecorded);
    RaiseCopy(OnAdPaid, AdValue{300, "BRL"});
}

void BannerView::Destroy() {
    if (!impl) return;
    // At shutdown the engine may go before the view does, and there is then nothing to ask for the
    // removal.
    if (auto* go = impl->strip.Get(); go && engine::Engine::Exists()) engine::Destroy(go);
    impl->strip = {};
    impl->height = 0;
}

// Is 0 until a load succeeds and again after Destroy; a failed load leaves it as it was.
float BannerView::GetHeightInPixels() const { return impl ? impl->height : 0; }

}  // namespace platform::ads

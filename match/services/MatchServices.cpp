/*
 * Lets the match rules run without screens: transitions, toasts, music and ads become log lines,
 * while scene and modal calls go to the engine's scene manager. The services belong to the current
 * match context, so replacing them there changes what later lookups return. Follow-up callbacks
 * still run, which keeps the match flow moving.
 */
#include "match/services/MatchServices.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "match/state/MatchContext.h"

namespace {
// An unregistered scene costs a warning and no load request, so the caller carries on either way.
void LoadIfRegistered(const std::string& scene) {
    if (engine::SceneManager::IsRegistered(scene)) engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
    else engine::Log::Warning("[Match] scene not registered: " + scene);
}
}  // namespace

// The context owns the object behind this reference. A later Set can destroy it, so look it up
// again for each use instead of keeping it.
IMatchServices& MatchServices::Current() { return MatchContext::Current().Services(); }
void MatchServices::Set(std::shared_ptr<IMatchServices> services) { MatchContext::Current().SetServices(std::move(services)); }

// The follow-up runs before this returns, so the caller must have its own state ready first. An
// empty function is skipped because invoking one throws.
void DefaultMatchServices::EndGameTransition(std::function<void()> onGameEnded) {
    engine::Log::Info("[Match] end of match");
    if (onGameEnded) onGameEnded();
}
void DefaultMatchServices::RoundTransition(const std::string& round, const std::string& title, const std::string& scene,
                                           bool) {
    engine::Log::Info("[Match] " + round + " " + title + " -> " + scene);
}
void DefaultMatchServices::ShowToast(const std::string& t) { engine::Log::Info("[Match] toast " + t); }
void DefaultMatchServices::Vibrate() {}
void DefaultMatchServices::PlayMusic(const std::string& name) { engine::Log::Info("[Match] music " + name); }
void DefaultMatchServices::RequestInterstitial(const std::string& p) { engine::Log::Info("[Match] interstitial " + p); }
void DefaultMatchServices::PrepareReview() {}
void DefaultMatchServices::LoadSceneAdditive(const std::string& scene) { LoadIfRegistered(scene); }
// Duration and look are ignored, which makes this the same as LoadSceneAdditive.
void DefaultMatchServices::LoadSceneWithFade(const std::string& scene, float, const std::string&) { LoadIfRegistered(scene); }
bool DefaultMatchServices::IsSceneLoaded(const std::string& scene) { return engine::SceneManager::IsLoaded(scene); }
void DefaultMatchServices::OpenModal(const std::string& scene) { LoadIfRegistered(scene); }
// Closing a modal that is not loaded does nothing.
void DefaultMatchServices::CloseModal(const std::string& scene) {
    if (engine::SceneManager::IsLoaded(scene)) engine::SceneManager::UnloadSceneAsync(scene);
}
// DefaultMatchServices does not override this, so it inherits this body. Posting the result lets
// the requesting code finish first; the lambda holds its own copy of the callback, which therefore
// outlives this call.
void IMatchServices::RequestRewarded(const std::string& placement, std::function<void(RewardedResult)> onResult) {
    engine::Log::Info("[Match] rewarded " + placement + ": no ad service");
    if (onResult) engine::MainThreadDispatcher::Post([onResult] { onResult(RewardedResult::Failed); });
}

void DefaultMatchServices::ShowSecondaryAvatar(const std::string& name, const PlayerAvatar&) {
    engine::Log::Info("[Match] opponent avatar " + name);
}

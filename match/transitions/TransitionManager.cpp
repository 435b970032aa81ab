/*
 * Sequences the match's scene changes as coroutines. Each one remembers the active scene, loads a
 * transition scene, and hangs the swap on the curtain's close and open callbacks so that scenes
 * change while covered. RoundTransition and ResultTransition share a guard that drops a request
 * while another is under way; EndGameTransition has a latch of its own. The banner and the card
 * are handed over to RoundManager and ResultManager, which stop game time, so the waits here are
 * in real time.
 */
#include "foundation/scenes/SceneNames.h"
#include "match/transitions/TransitionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/scenes/BG.h"
#include "match/transitions/ResultManager.h"
#include "match/transitions/RoundManager.h"

namespace {
using engine::LoadSceneMode;
using engine::SceneManager;

// An empty string counts as blank too, since the search finds no character at all.
bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string ActiveSceneName() {
    auto* s = SceneManager::GetActiveScene();
    return s ? s->Name() : std::string();
}

// Does nothing when no scene of that name is loaded.
void ActivateByName(const std::string& name) {
    if (auto* s = SceneManager::GetSceneByName(name)) SceneManager::SetActiveScene(s);
}

engine::Scene* Loaded(const std::string& name) { return SceneManager::GetSceneByName(name); }

// The curtain of the transition scene just loaded, else any.
Keldrun::BG* CurtainOf(const std::string& scene) { return Keldrun::BG::Find(Loaded(scene)); }
}  // namespace

// Can be called repeatedly: an existing manager is returned instead of a second one being made.
TransitionManager* TransitionManager::Create() {
    if (auto* t = Instance()) return t;
    return engine::GameObject::Create("TransitionManager")->AddComponent<TransitionManager>();
}

void TransitionManager::Awake() {
    // A duplicate that cannot claim the instance stops here and never subscribes.
    if (!ClaimInstance()) return;
    unloadHandler = engine::Event<const std::string&>::Handler::Bind(this, &TransitionManager::OnSceneUnloaded);
    SceneManager::SceneUnloaded().Add(unloadHandler);
}

void TransitionManager::OnDestroy() {
    // The handler is set just for the manager that claimed the instance. The engine check avoids
    // reaching for its scene events when the engine has already gone.
    if (unloadHandler && engine::Engine::Exists()) SceneManager::SceneUnloaded().Remove(unloadHandler);
}

void TransitionManager::OnSceneUnloaded(const std::string& name) {
    if (name == END_GAME_SCENE) endGameLatched = false;
}

// Between a request and the end of its load the scene may not yet count as loaded; the starting
// counter covers that gap.
bool TransitionManager::Guarded() {
    auto* t = Instance();
    return SceneManager::IsLoaded(ROUND_SCENE) || SceneManager::IsLoaded(RESULT_SCENE) || (t && t->starting > 0);
}

bool TransitionManager::Busy() { return Guarded(); }

void TransitionManager::RoundTransition(const std::string& number, const std::string& title, const std::string& sceneName,
                                        bool closeBG) {
    auto* t = Instance();
    if (!t) {
        engine::Log::Error("TransitionManager: no manager for the round banner");
        return;
    }
    if (Guarded()) return;
    t->endGameLatched = false;  // a banner means a match is on its way
    // Raised before the coroutine starts, so a second request made right after this one is already
    // refused.
    ++t->starting;
    t->StartCoroutine(t->RoundRoutine(number, title, sceneName, closeBG));
}

// The texts are taken by value, because the routine goes on over several frames after the caller
// has returned.
engine::Routine TransitionManager::RoundRoutine(std::string number, std::string title, std::string sceneName,
                                                bool closeBG) {
    // Read before the load, which may change the active scene.
    std::string remembered = ActiveSceneName();
    // With closeBG the old scene stays loaded, visible until the curtain covers it; without it the
    // banner's scene replaces it at once and no closing is needed.
    auto op = SceneManager::LoadSceneAsync(ROUND_SCENE, closeBG ? LoadSceneMode::Additive : LoadSceneMode::Single);
    while (!op->IsDone()) co_await engine::NextFrame();
    // From here the loaded scene itself keeps the guard up.
    --starting;
    auto* manager = RoundManager::Instance();
    if (!manager) co_return;
    engine::Ref<RoundManager> ref(manager);
    if (closeBG) {
        auto* curtain = CurtainOf(ROUND_SCENE);
        if (!curtain) co_return;
        // Once covered, the banner starts and the old scene is dropped. The manager is held by Ref
        // because the callback runs later, after the closing animation.
        curtain->AddCloseOnce([ref, number, title, sceneName, remembered] {
            if (auto* m = ref.Get()) m->Initialize(number, title, sceneName);
            if (!remembered.empty() && remembered != ROUND_SCENE) SceneManager::UnloadSceneAsync(remembered);
        });
        curtain->PlayCloseAnimation();
    } else {
        manager->Initialize(number, title, sceneName);
    }
}

void TransitionManager::ResultTransition(const std::string& title, const std::string& description,
                                         const std::string& sceneName, TeamColor teamToShow, std::function<void()> onClose) {
    auto* t = Instance();
    if (!t) {
        engine::Log::Error("TransitionManager: no manager for the result card");
        return;
    }
    if (Guarded()) return;
    ++t->starting;
    t->StartCoroutine(t->ResultRoutine(title, description, sceneName, teamToShow, std::move(onClose)));
}

engine::Routine TransitionManager::ResultRoutine(std::string title, std::string description, std::string sceneName,
                                                 TeamColor team, std::function<void()> onClose) {
    std::string remembered = ActiveSceneName();
    auto op = SceneManager::LoadSceneAsync(RESULT_SCENE, LoadSceneMode::Additive);
    while (!op->IsDone()) co_await engine::NextFrame();
    --starting;
    // Filled before the curtain closes, so game time already stands still during the closing; the
    // card itself is still transparent.
    if (auto* m = ResultManager::Instance()) m->Initialize(title, description, team);
    auto* curtain = CurtainOf(RESULT_SCENE);
    if (!curtain) co_return;
    engine::Ref<TransitionManager> self(this);
    // With the curtain closed the card fades in, the next scene begins to load and the old one is
    // unloaded. An empty sceneName keeps the old scene, which is then shown again when the curtain
    // opens. onClose comes last.
    curtain->AddCloseOnce([self, sceneName, remembered, onClose] {
        if (auto* m = ResultManager::Instance())
            if (auto* ui = m->resultUI.Get()) ui->PlayEnterAnimation();
        if (auto* t = self.Get()) t->StartCoroutine(t->ResultNextScene(sceneName, remembered));
        if (!sceneName.empty() && remembered != RESULT_SCENE) SceneManager::UnloadSceneAsync(remembered);
        if (onClose) onClose();
    });
    curtain->PlayCloseAnimation();
}

// Holds the card on screen while the next scene loads, then opens the curtain. Going from "A" to
// "B", B loads additively, the card stays a further 2.5 s, shrinks away, and the opening callback
// unloads the card's scene and activates B.
engine::Routine TransitionManager::ResultNextScene(std::string sceneName, std::string remembered) {
    std::shared_ptr<engine::AsyncOperation> op;
    bool named = !IsBlank(sceneName);
    if (named) op = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Additive);
    if (auto* curtain = CurtainOf(RESULT_SCENE)) {
        // Registered before the waits, well ahead of the PlayOpenAnimation call that leads to it.
        curtain->AddOpenOnce([named, sceneName, remembered] {
            SceneManager::UnloadSceneAsync(RESULT_SCENE);
            // No next scene: the scene that was active before the card stays active.
            ActivateByName(named ? sceneName : remembered);
        });
    }
    while (op && !op->IsDone()) co_await engine::NextFrame();
    ActivateByName(RESULT_SCENE);
    // Counted after the load has finished, so a slow load lengthens the card's stay. Real time is
    // needed because the time scale is 0.
    co_await engine::WaitForSecondsRealtime(2.5);
    auto open = [] {
        if (auto* c = CurtainOf(RESULT_SCENE)) c->PlayOpenAnimation();
    };
    // The curtain opens after the card's exit animation, or directly when there is no view to
    // animate.
    auto* m = ResultManager::Instance();
    if (m && m->resultUI) m->resultUI->PlayExitAnimation(open);
    else open();
}

void TransitionManager::ResultAndRound(const std::string& title, const std::string& description, const std::string&,
                                       TeamColor teamToShow, std::function<void()> onClose) {
    auto* t = Instance();
    if (!t) return;
    t->StartCoroutine(t->ResultAndRoundRoutine(title, description, teamToShow, std::move(onClose)));
}

// One coroutine carries the card and the banner that follows. The curtain of the card's scene is
// closed but not reopened here; the opening is left to the banner's own NextScene.
engine::Routine TransitionManager::ResultAndRoundRoutine(std::string title, std::string description, TeamColor team,
                                                         std::function<void()> onClose) {
    std::string remembered = ActiveSceneName();
    auto op = SceneManager::LoadSceneAsync(RESULT_SCENE, LoadSceneMode::Additive);
    while (!op->IsDone()) co_await engine::NextFrame();
    if (auto* m = ResultManager::Instance()) m->Initialize(title, description, team);
    if (auto* curtain = CurtainOf(RESULT_SCENE)) {
        curtain->AddCloseOnce([remembered, onClose] {
            if (auto* m = ResultManager::Instance())
                if (auto* ui = m->resultUI.Get()) ui->PlayEnterAnimation();
            if (!remembered.empty() && remembered != RESULT_SCENE) SceneManager::UnloadSceneAsync(remembered);
            if (onClose) onClose();
        });
        curtain->PlayCloseAnimation();
    }
    // Runs from the start of the closing animation, so the 3 s include the time the curtain takes
    // to close.
    co_await engine::WaitForSecondsRealtime(3);
    if (auto* m = ResultManager::Instance())
        if (auto* ui = m->resultUI.Get()) ui->PlayExitAnimation();
    // Leaves room for the 0.25 s exit animation before the banner's scene is loaded.
    co_await engine::WaitForSecondsRealtime(1);
    auto roundOp = SceneManager::LoadSceneAsync(ROUND_SCENE, LoadSceneMode::Additive);
    while (!roundOp->IsDone()) co_await engine::NextFrame();
    // Unloaded after the banner's scene is in, so one of the two is loaded throughout the change.
    SceneManager::UnloadSceneAsync(RESULT_SCENE);
    // Asked at this moment rather than when the card was requested; it picks the online or the
    // single-player variant of the next scene.
    bool online = MatchContext::Current().IsOnline();
    if (auto* r = RoundManager::Instance())
        r->Initialize("Rodada 3/4", "Jogo do caminho!", Keldrun::SceneNames::Of(online ? Keldrun::SceneName::Online_Minigame_PisoFalso : Keldrun::SceneName::SinglePisos));
}

void TransitionManager::EndGameTransition(std::function<void()> onGameEnded) {
    auto* t = Instance();
    if (!t) return;
    // The rules may keep running after a walk-over: the end screen comes once.
    if (t->endGameLatched) return;
    // Set before the coroutine runs, so a second call in the same frame is dropped.
    // OnSceneUnloaded and RoundTransition clear it.
    t->endGameLatched = true;
    t->StartCoroutine(t->EndGameRoutine(std::move(onGameEnded)));
}

engine::Routine TransitionManager::EndGameRoutine(std::function<void()> onGameEnded) {
    std::string remembered = ActiveSceneName();
    auto op = SceneManager::LoadSceneAsync(END_GAME_SCENE, LoadSceneMode::Additive);
    while (!op->IsDone()) co_await engine::NextFrame();
    auto* curtain = CurtainOf(END_GAME_SCENE);
    // Entry animation first, then the caller's callback, then the old scene goes. Shared by both
    // paths below: without a curtain it runs at once, otherwise when the curtain has closed.
    auto body = [remembered, onGameEnded] {
        if (endGameEntry) endGameEntry();
        if (onGameEnded) onGameEnded();
        if (!remembered.empty() && remembered != END_GAME_SCENE) SceneManager::UnloadSceneAsync(remembered);
    };
    if (!curtain) {
        body();
        co_return;
    }
    curtain->AddCloseOnce(body);
    curtain->PlayCloseAnimation();
}

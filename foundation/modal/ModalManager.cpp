/*
 * Keeps the stack of pop-up scenes, loading a background scene and then the pop-up for each open,
 * and unloading both on close. `openedScenes` holds the stack from bottom to top, `opening` the
 * pop-ups still loading, and `pendingCloses` the closes that arrived meanwhile. ModalController in
 * the pop-up's scene answers the events raised here. Every change ends by pruning entries without
 * a live scene, and the canvases are renumbered after an open or close.
 */
#include "foundation/modal/ModalManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/modal/ModalController.h"

namespace Keldrun {
namespace {

// Removes the last entry equal to `scene`; false when there is none.
bool EraseLast(std::vector<SceneName>& list, SceneName scene) {
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == scene) {
            list.erase(list.begin() + long(i));
            return true;
        }
    }
    return false;
}

int LoadedCopies(const std::string& sceneName) {
    int n = 0;
    for (engine::Scene* s : engine::SceneManager::GetLoadedScenes())
        if (s->IsLoaded() && s->Name() == sceneName) ++n;
    return n;
}

}  // namespace

std::string ModalManager::NameOf(SceneName scene) {
    std::string name = sceneNames ? sceneNames(scene) : std::string();
    // An empty name means the lookup is unset or does not know the scene; callers test for it
    // before loading or unloading.
    if (name.empty()) engine::Log::Error("[Modal] No scene name for SceneName " + std::to_string(int(scene)));
    return name;
}

void ModalManager::Awake() {
    // A manager that fails to claim the instance does not subscribe, and OnDestroy skips it by the
    // same test.
    if (!ClaimInstance()) return;
    engine::SceneManager::SceneUnloaded().Add(
        engine::Delegate<void(const std::string&)>::Bind(this, &ModalManager::OnSceneUnloaded));
}

void ModalManager::OnDestroy() {
    if (Instance() != this) return;
    engine::SceneManager::SceneUnloaded().Remove(
        engine::Delegate<void(const std::string&)>::Bind(this, &ModalManager::OnSceneUnloaded));
}

bool ModalManager::IsOpen(SceneName popupName) {
    ModalManager* m = Instance();
    if (!m) return false;
    return std::count(m->openedScenes.begin(), m->openedScenes.end(), popupName) > 0 ||
           std::count(m->opening.begin(), m->opening.end(), popupName) > 0;
}

void ModalManager::OpenModal(SceneName popupName, Action OnComplete) {
    ModalManager* m = Instance();
    if (!m) {
        engine::Log::Error("[Modal] OpenModal without a ModalManager");
        return;
    }
    // Listed before the coroutine starts, so from this call on IsOpen is true and a close is
    // queued.
    m->opening.push_back(popupName);
    m->StartCoroutine(m->OpenRoutine(popupName, std::move(OnComplete)));
}

engine::Routine ModalManager::LoadAdditive(std::string sceneName, bool* ok) {
    // Counted per name, because two pop-ups opening together both load the background, giving 2.
    // PruneOpenedScenes needs the count to spare entries whose scene is not loaded yet.
    ++loadsInFlight[sceneName];
    auto op = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    op->SetAllowSceneActivation(false);
    while (!op->IsDone() && op->Progress() < 0.9f) co_await engine::NextFrame();
    op->SetAllowSceneActivation(true);
    while (!op->IsDone()) co_await engine::NextFrame();
    if (--loadsInFlight[sceneName] <= 0) loadsInFlight.erase(sceneName);
    *ok = !op->Failed();
}

engine::Routine ModalManager::OpenRoutine(SceneName popupName, Action OnComplete) {
    std::string backgroundName = NameOf(modalBackgroundScene);
    std::string popupSceneName = NameOf(popupName);
    bool ok = !backgroundName.empty() && !popupSceneName.empty();
    if (ok) {
        // The entry goes in before the load, background first, so that it lies below its pop-up in
        // the stack; a failed load takes it out again.
        openedScenes.push_back(modalBackgroundScene);
        co_await LoadAdditive(backgroundName, &ok);
        if (!ok) EraseLast(openedScenes, modalBackgroundScene);
    }
    if (ok) {
        openedScenes.push_back(popupName);
        co_await LoadAdditive(popupSceneName, &ok);
        if (!ok) {
            EraseLast(openedScenes, popupName);
            EraseLast(openedScenes, modalBackgroundScene);
            engine::SceneManager::UnloadSceneAsync(backgroundName);
        }
    }
    // Removed before the open event goes out, so a close requested from its callbacks is raised at
    // once instead of being queued.
    EraseLast(opening, popupName);
    if (!ok) {
        engine::Log::Error("[Modal] Could not open pop-up " + popupSceneName);
        // With the pop-up no longer in `opening`, this also drops the closes that were waiting for
        // it, unless another copy is open.
        PruneOpenedScenes();
        co_return;
    }
    // The numbers are set before the event, so the pop-up has its place in the stack when its
    // opening starts.
    CalculateNewOders();
    DataEvent::Notify(Keldrun::OpenModalStruct{popupName, OnComplete});

    // A close asked for while the pop-up was still loading is applied now that it is claimed.
    for (size_t i = 0; i < pendingCloses.size(); ++i) {
        if (pendingCloses[i].popupName != popupName) continue;
        // Copied out and erased before any callback runs, since a callback may itself change the
        // list.
        PendingClose close = pendingCloses[i];
        pendingCloses.erase(pendingCloses.begin() + long(i));
        if (close.immediate) {
            CloseScenes(popupName);
            close.OnComplete();
        } else {
            RaiseClose(popupName, close.OnComplete);
        }
        break;
    }
}

void ModalManager::CloseModal(SceneName popupName, bool immediate, Action OnComplete) {
    ModalManager* m = Instance();
    if (!m) {
        engine::Log::Error("[Modal] CloseModal without a ModalManager");
        return;
    }
    // Until the pop-up has loaded, no controller holds it and a close event would find no
    // receiver, so the request waits for OpenRoutine.
    if (std::count(m->opening.begin(), m->opening.end(), popupName) > 0) {
        m->pendingCloses.push_back({popupName, immediate, std::move(OnComplete)});
        return;
    }
    if (immediate) {
        m->CloseScenes(popupName);
        OnComplete();
        return;
    }
    m->RaiseClose(popupName, std::move(OnComplete));
}

void ModalManager::RaiseClose(SceneName popupName, Action OnComplete) {
    // The continuation may run after this manager is gone; the scenes are then left alone, but
    // OnComplete still runs.
    engine::Ref<ModalManager> self(this);
    Action continuation = [self, popupName, OnComplete] {
        if (ModalManager* m = self.Get()) m->CloseScenes(popupName);
        OnComplete();
    };
    // Only the controller holding this pop-up answers; when none does, nothing happens.
    DataEvent::Notify(CloseModalStruct{popupName, continuation});
}

void ModalManager::CloseScenes(SceneName popupName) {
    auto it = std::find(openedScenes.begin(), openedScenes.end(), popupName);
    if (it != openedScenes.end()) {
        size_t index = size_t(it - openedScenes.begin());
        openedScenes.erase(it);
        // The background opened with this pop-up is the nearest one before it; in the usual
        // reverse-order close that is the last entry.
        bool removed = false;
        // With background, A, background, B, closing A takes out index 1 and then the background
        // at index 0, leaving background, B.
        for (size_t i = index; i-- > 0;) {
            if (openedScenes[i] == modalBackgroundScene) {
                openedScenes.erase(openedScenes.begin() + long(i));
                removed = true;
                break;
            }
        }
        // When no background lies before the pop-up, the last one in the list is given up instead.
        if (!removed) removed = EraseLast(openedScenes, modalBackgroundScene);
        if (removed) {
            std::string backgroundName = NameOf(modalBackgroundScene);
            if (!backgroundName.empty()) engine::SceneManager::UnloadSceneAsync(backgroundName);
        }
    }
    std::string popupSceneName = NameOf(popupName);
    // Runs even when the pop-up had no entry in the stack, so a copy loaded some other way is
    // unloaded too.
    if (!popupSceneName.empty()) engine::SceneManager::UnloadSceneAsync(popupSceneName);
    CalculateNewOders();
}

void ModalManager::PruneOpenedScenes() {
    std::map<SceneName, int> entries;
    for (SceneName s : openedScenes) ++entries[s];
    for (auto& [scene, count] : entries) {
        std::string name = sceneNames ? sceneNames(scene) : std::string();
        auto inFlight = loadsInFlight.find(name);
        // Two entries with one loaded copy and one load in flight are both kept; without that
        // load, the excess is 1 and the later entry goes.
        int alive = LoadedCopies(name) + (inFlight == loadsInFlight.end() ? 0 : inFlight->second);
        for (int excess = count - alive; excess > 0; --excess) EraseLast(openedScenes, scene);
    }
    for (size_t i = pendingCloses.size(); i-- > 0;)
        if (!IsOpen(pendingCloses[i].popupName)) pendingCloses.erase(pendingCloses.begin() + long(i));
}

void ModalManager::OnSceneUnloaded(const std::string&) {
    // The name is not needed, as the whole stack is recounted; this catches scenes unloaded
    // without CloseModal.
    PruneOpenedScenes();
}

void ModalManager::CalculateNewOders() {
    ModalManager* m = Instance();
    if (!m) return;
    m->PruneOpenedScenes();
    std::vector<engine::Canvas*> canvases = engine::FindObjectsOfType<engine::Canvas>();
    int k = 1;
    // An entry numbers every canvas in all loaded scenes of its name, and later numbers replace
    // earlier ones. With background, A, background, B and one canvas in each scene, A gets 300,
    // the two backgrounds end at 400 and 500, and B is on top at 600.
    for (SceneName entry : m->openedScenes) {
        std::string name = sceneNames ? sceneNames(entry) : std::string();
        if (name.empty()) continue;
        for (engine::Canvas* c : canvases) {
            engine::Scene* scene = c->gameObject()->GetScene();
            // A copy already on its way out keeps its order and takes no number.
            if (scene && scene->IsLoaded() && scene->Name() == name) c->sortingOrder = 100 * k++;
        }
    }
}

}  // namespace Keldrun

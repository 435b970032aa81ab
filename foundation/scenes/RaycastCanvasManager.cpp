/*
 * Blocks input by loading a small scene on top of the others and unloading it again. Open requests
 * made during a load are queued, and LoadLayer runs their callbacks once the layer has loaded. The
 * isSceneOpen flag holds the latest wish, while the engine knows what is really loaded, so the
 * code checks both.
 */
#include "foundation/scenes/RaycastCanvasManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace Keldrun {

RaycastCanvasManager* RaycastCanvasManager::Create() {
    if (auto* existing = Instance()) return existing;
    auto* go = engine::GameObject::Create("RaycastCanvasManager");
    return go->AddComponent<RaycastCanvasManager>();
}

void RaycastCanvasManager::Awake() {
    if (!ClaimInstance()) return;
    unloadHandler = engine::Event<const std::string&>::Handler::Bind(this, &RaycastCanvasManager::OnSceneUnloaded);
    engine::SceneManager::SceneUnloaded().Add(unloadHandler);
}

void RaycastCanvasManager::OnDestroy() {
    // The handler is bound only in the copy that claimed the instance. At shutdown the engine may
    // already be gone, hence the second check.
    if (unloadHandler && engine::Engine::Exists()) engine::SceneManager::SceneUnloaded().Remove(unloadHandler);
}

// A single load takes the layer down with everything else; the flag must follow.
void RaycastCanvasManager::OnSceneUnloaded(const std::string& name) {
    if (name == sceneName && !loading && !engine::SceneManager::IsLoaded(sceneName)) isSceneOpen = false;
}

bool RaycastCanvasManager::IsBlocking() {
    auto* m = Instance();
    return m && engine::SceneManager::IsLoaded(m->sceneName);
}

void RaycastCanvasManager::OpenRaycastCanvas(std::function<void()> OnComplete) {
    auto* m = Instance();
    if (!m) {
        engine::Log::Warning("RaycastCanvasManager: no manager; input is not blocked");
        if (OnComplete) OnComplete();
        return;
    }
    // Joins the load under way. Setting the flag again cancels a close that came in since the load
    // began.
    if (m->loading) {
        m->isSceneOpen = true;
        if (OnComplete) m->pendingOpens.push_back(std::move(OnComplete));
        return;
    }
    if (m->isSceneOpen && engine::SceneManager::IsLoaded(m->sceneName)) {
        if (OnComplete) OnComplete();
        return;
    }
    m->isSceneOpen = true;
    if (OnComplete) m->pendingOpens.push_back(std::move(OnComplete));
    // Set before the coroutine starts, so a further open joins this load instead of starting
    // another.
    m->loading = true;
    m->StartCoroutine(m->LoadLayer());
}

engine::Routine RaycastCanvasManager::LoadLayer() {
    auto op = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    op->SetAllowSceneActivation(false);
    while (!op->IsDone() && op->Progress() < 0.9f) co_await engine::NextFrame();
    op->SetAllowSceneActivation(true);
    while (!op->IsDone()) co_await engine::NextFrame();
    loading = false;
    // Closed while loading: never leave the layer up.
    if (!isSceneOpen) engine::SceneManager::UnloadSceneAsync(sceneName);
    // Moved out first, because a callback may open the layer again and push to pendingOpens during
    // the loop.
    auto done = std::move(pendingOpens);
    pendingOpens.clear();
    for (auto& fn : done) fn();
}

void RaycastCanvasManager::CloseRaycastCanvas(std::function<void()> OnComplete) {
    auto* m = Instance();
    if (m) {
        m->isSceneOpen = false;
        // Repeats until the engine has nothing more to unload under this name.
        while (engine::SceneManager::UnloadSceneAsync(m->sceneName)) {
        }
    }
    if (OnComplete) OnComplete();
}

void RaycastCanvasManager::BuildScene() {
    auto* canvas = engine::CreateCanvas("RaycastCanvas", 25000);
    auto* blocker = engine::CreateImage(canvas->gameObject(), "Blocker", engine::Color::Clear());
    engine::RectTransform::Of(blocker->gameObject())->Stretch();
    blocker->raycastTarget = true;
}

}  // namespace Keldrun

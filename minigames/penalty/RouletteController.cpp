/*
 * Runs the roulette as a chain of coroutines: one frame after the start the entries are shuffled,
 * the list is checked, and the spin begins while the curtain closes. The rows' sibling order then
 * decides the game, which is loaded additively before the panel shrinks, the curtain opens and
 * this scene unloads. List index and row index must stay paired throughout, since row i shows
 * entry i. Failures found along this path end in Abandon, which unloads the scene and tells the
 * match to go on.
 */
#include "minigames/penalty/RouletteController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/scenes/FadeManager.h"
#include "match/events/BusHandlers.h"
#include "match/events/MiniGameEvents.h"

using Keldrun::FadeManager;
using Keldrun::SceneName;

void RouletteController::Start() { StartCoroutine(Begin()); }

engine::Routine RouletteController::Begin() {
    co_await engine::NextFrame();
    // SetList runs inside this call, so a rejected list has already set abandoned by the next
    // line, and the curtain is left alone.
    Shuffle([this](const std::vector<MinigameSceneStruct>& shuffled) { SetList(shuffled); });
    if (abandoned) co_return;
    engine::Ref<engine::GameObject> panel = roulette;
    if (auto* p = panel.Get()) p->localScale = {0, 0, 0};
    if (auto* curtain = bg.Get()) {
        // The rows already spin while the curtain closes; the panel grows in once it has.
        curtain->AddCloseOnce([panel] {
            if (auto* p = panel.Get()) engine::Tweens::Scale(p, 1.f, PANEL_SCALE_TIME);
        });
        curtain->PlayCloseAnimation();
    } else if (auto* p = panel.Get()) {
        // Without a curtain there is no close event to wait for, so the panel appears at full size
        // at once.
        p->localScale = engine::Vec3::One();
    }
}

void RouletteController::Shuffle(const std::function<void(const std::vector<MinigameSceneStruct>&)>& onShuffleEnd) {
    Shuffle(minigameScenes);
    // The spin always stops on entry n - 3; a game that is not built yet must not be there.
    const int n = int(minigameScenes.size());
    // After a sweep sibling 0 is entry n - 1 and sibling 2 is entry n - 3; with five entries the
    // pick is entry 2. The MIN_ROWS test keeps that index from going negative.
    if (n >= MIN_ROWS && !minigameScenes[size_t(n - 3)].available) {
        std::vector<int> playable;
        for (int i = 0; i < n; ++i)
            if (minigameScenes[size_t(i)].available) playable.push_back(i);
        // With no available entry at all the list stays as it is, and IsPlayable then rejects the
        // pick in SetList.
        if (!playable.empty()) {
            int k = engine::Random::Range(0, int(playable.size()));
            if (k < 0 || k >= int(playable.size())) k = 0;
            std::swap(minigameScenes[size_t(n - 3)], minigameScenes[size_t(playable[size_t(k)])]);
        }
    }
    if (onShuffleEnd) onShuffleEnd(minigameScenes);
}

bool RouletteController::IsPlayable(const MinigameSceneStruct& entry) const {
    if (!entry.available) return false;
    if (!FadeManager::Instance()) return false;
    std::string name = FadeManager::GetSceneNameByEnum(entry.minigameScene);
    return !name.empty() && engine::SceneManager::IsRegistered(name);
}

bool RouletteController::InList(SceneName scene) const {
    for (auto& e : minigameScenes)
        if (e.minigameScene == scene) return true;
    return false;
}

void RouletteController::SetList(const std::vector<MinigameSceneStruct>& list) {
    // When called through Shuffle, the argument is minigameScenes itself and this assignment
    // changes nothing.
    minigameScenes = list;
    const size_t n = minigameScenes.size();
    for (size_t i = 0; i < n && i < displayedText.size(); ++i)
        if (auto* row = displayedText[i].Get())
            if (auto* label = row->minigameText.Get()) label->SetPlainText(minigameScenes[i].minigameName);
    if (n < size_t(MIN_ROWS)) return Abandon("fewer than three games in the list");
    for (size_t i = 0; i < n; ++i)
        if (i >= displayedText.size() || !displayedText[i]) return Abandon("a game without its row");
    const auto& pick = minigameScenes[n - 3];
    // Checked before the spin, since the order of the list already fixes which row ends up third.
    if (!IsPlayable(pick)) return Abandon("scene " + std::to_string(int(pick.minigameScene)) + " (" + pick.minigameName + ") cannot be loaded");
    SetMiniGameTime(SPIN_SWEEPS);
}

void RouletteController::SetMiniGameTime(int sweeps) { StartCoroutine(SetMiniGame(sweeps)); }

engine::Routine RouletteController::SetMiniGame(int sweeps) {
    spinning = true;
    // Moving each row to the top in list order leaves the rows reversed after every sweep.
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        for (size_t i = 0; i < minigameScenes.size() && i < displayedText.size(); ++i) {
            auto* row = displayedText[i].Get();
            if (!row) continue;
            if (auto* label = row->minigameText.Get()) label->SetPlainText(minigameScenes[i].minigameName);
            // The rows were built with the unshuffled scenes; without this write the third row
            // could name a different game from its label.
            row->minigameScene = minigameScenes[i].minigameScene;
            row->gameObject()->SetAsFirstSibling();
            // Ten sweeps over five rows take about 10 x 5 x 0.1 = 5 seconds of scaled time.
            co_await engine::WaitForSeconds(ROW_STEP);
        }
    }
    spinning = false;
    auto* content = minigameContent.Get();
    auto* third = content && int(content->ChildCount()) > CHOSEN_ROW ? content->GetChild(size_t(CHOSEN_ROW)) : nullptr;
    auto* row = third ? third->GetComponent<MinigameDisplay>() : nullptr;
    if (!row || !InList(row->minigameScene)) {
        Abandon("the third row holds no game of the list");
        co_return;
    }
    chosen = row->minigameScene;
    engine::Log::Info("[Roleta] scene " + std::to_string(int(chosen)));
    co_await engine::WaitForSeconds(PAUSE_BEFORE_LOAD);
    co_await LoadMinigameTransition(chosen);
}

void RouletteController::ChangeScene(SceneName scene) { StartCoroutine(LoadMinigameTransition(scene)); }

engine::Routine RouletteController::LoadMinigameTransition(SceneName scene) {
    std::string name = FadeManager::Instance() ? FadeManager::GetSceneNameByEnum(scene) : std::string();
    auto op = name.empty() ? nullptr : engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    if (!op) {
        Abandon("scene " + std::to_string(int(scene)) + " cannot be loaded");
        co_return;
    }
    while (!op->IsDone()) co_await engine::NextFrame();
    engine::Ref<Keldrun::BG> curtain = bg;
    std::string self = gameObject()->GetScene() ? gameObject()->GetScene()->Name() : std::string(SCENE_NAME);
    // The unload hangs on the curtain's opening, because the curtain is part of the view this
    // scene shows. The lambda holds the name by value and does not use this object.
    if (auto* c = curtain.Get()) c->AddOpenOnce([self] { engine::SceneManager::UnloadSceneAsync(self); });
    else UnloadSelf();
    auto open = [curtain] {
        if (auto* c = curtain.Get()) c->PlayOpenAnimation();
    };
    // The panel shrinks first and its completion opens the curtain; without a panel the curtain
    // opens straight away.
    if (auto* p = roulette.Get()) engine::Tweens::Scale(p, 0.f, PANEL_SCALE_TIME).OnComplete(open);
    else open();
}

void RouletteController::LoadMinigame(SceneName scene) {
    PublishBus(MiniGameEvents::MiniGameStarted(nullptr));
    std::string self = gameObject()->GetScene() ? gameObject()->GetScene()->Name() : std::string(SCENE_NAME);
    FadeManager::LoadScene(scene, engine::LoadSceneMode::Additive, [self] { engine::SceneManager::UnloadSceneAsync(self); },
                           0.5f, Keldrun::FadeImageMode::Black);
}

std::vector<MinigameDisplay*> RouletteController::RowsInOrder() const {
    std::vector<MinigameDisplay*> out;
    if (auto* content = minigameContent.Get())
        for (auto* child : content->Children())
            if (auto* row = child->GetComponent<MinigameDisplay>()) out.push_back(row);
    return out;
}

void RouletteController::Abandon(const std::string& reason) {
    if (abandoned) return;  // the match hears it once
    // Set before the unload and the publish, so a further call made from a bus handler returns at
    // the test above.
    abandoned = true;
    spinning = false;
    engine::Log::Error("[Roleta] " + reason + "; no penalty game is loaded");
    UnloadSelf();
    // The quiz below waits for a penalty result that will not come: let it go on.
    PublishBus(MiniGameEvents::MiniGameNotPlayed{});
}

void RouletteController::UnloadSelf() {
    auto* scene = gameObject()->GetScene();
    engine::SceneManager::UnloadSceneAsync(scene ? scene->Name() : std::string(SCENE_NAME));
}

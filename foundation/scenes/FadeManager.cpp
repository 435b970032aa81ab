/*
 * Loads and unloads scenes behind a full-screen fade. LoadScene covers the screen, then a
 * coroutine loads the scene while feeding the progress bar, lets it activate and fades back in.
 * UnloadScene either acts at once or chains input blocker, fade out, unload and fade in. Both look
 * the name up in sceneNameDictionary, so the table must be filled first. The steps are linked by
 * callbacks and coroutines, so a result of true means the work was started, not that it has ended.
 */
#include "foundation/scenes/FadeManager.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "foundation/scenes/RaycastCanvasManager.h"
#include "foundation/ui/Palette.h"

namespace Keldrun {

void FadeManager::Awake() { ClaimInstance(); }

void FadeManager::Start() {
    // A copy that lost the claim in Awake must not run a fade of its own.
    if (Instance() != this) return;
    if (fadeOnStart) FadeIn(0.5f, {}, {}, FadeImageMode::Black);
}

// A missing manager and a missing entry end alike: an error line and nullopt. The name is returned
// as a copy, so callbacks can keep it whatever happens to the table.
std::optional<std::string> FadeManager::Lookup(SceneName key) {
    auto* m = Instance();
    if (m)
        for (auto& [k, v] : m->sceneNameDictionary)
            if (k == key) return v;
    engine::Log::Error("ERROR FadeManager/GetValueFromKey: no scene for " + std::to_string(int(key)));
    return std::nullopt;
}

std::string FadeManager::GetSceneNameByEnum(SceneName key) { return Lookup(key).value_or(""); }

SceneName FadeManager::GetEnumBySceneName(const std::string& value) {
    if (auto* m = Instance())
        for (auto& [k, v] : m->sceneNameDictionary)
            if (v == value) return k;
    engine::Log::Error("ERROR FadeManager/GetKeyFromValue");
    return SceneName::Splash;
}

bool FadeManager::SetActiveScene(SceneName sceneName) {
    auto name = Lookup(sceneName);
    if (!name) return false;
    return engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(*name));
}

void FadeManager::UpdateLoadingBar(int percentage, float barWidth) {
    if (auto* t = loadingPercentage.Get()) t->SetPlainText(std::to_string(percentage) + "%");
    if (auto* f = loadingFill.Get()) f->sizeDelta.x = barWidth;
}

void FadeManager::FadeOut(float duration, std::function<void()> begin, std::function<void()> end, FadeImageMode mode) {
    // Forces the starting alpha, so the tween covers the whole range even when an earlier fade
    // stopped midway.
    if (auto* g = fadeBackground.Get()) g->alpha = 0;
    StartCoroutine(Fade(1, duration, std::move(begin), std::move(end), mode));
}

void FadeManager::FadeIn(float duration, std::function<void()> begin, std::function<void()> end, FadeImageMode mode) {
    if (auto* g = fadeBackground.Get()) g->alpha = 1;
    StartCoroutine(Fade(0, duration, std::move(begin), std::move(end), mode));
}

engine::Routine FadeManager::Fade(float value, float duration, std::function<void()> beginFadeAction,
                                  std::function<void()> endFadeAction, FadeImageMode mode) {
    // A counter rather than a flag: with two overlapping fades, IsFading stays true until the
    // second one ends.
    ++fading;
    if (beginFadeAction) beginFadeAction();
    if (auto* logo = logoImage.Get()) logo->SetActive(mode == FadeImageMode::VornaOuQuelta);
    // This mode swaps itself for Black, so the backdrop below turns black instead of white; the
    // logo was already decided above.
    if (mode == FadeImageMode::TortaNaCara) {
        mode = FadeImageMode::Black;  // the pie-round panel is left as it is
    } else if (auto* panel = tortaNaCaraTransitionPanel.Get()) {
        panel->SetActive(false);
    }
    if (auto* bg = backgroundImage.Get())
        bg->color = mode == FadeImageMode::Black ? engine::Color(0, 0, 0, 1) : engine::Color(1, 1, 1, 1);
    // The shared layer may need some frames to load; until then the fade's own group, set just
    // below, blocks input.
    RaycastCanvasManager::OpenRaycastCanvas();
    auto* group = fadeBackground.Get();
    if (group) {
        group->blocksRaycasts = true;
        engine::UiTweens::Fade(group, value, duration).SetEase(engine::Ease::Linear).SetUpdate(true);
    }
    // Real time, like the tween: a fade started while a banner holds the time scale at 0 must end.
    co_await engine::WaitForSecondsRealtime(duration);
    // Fetched again because the object may have gone during the wait. The exact target is set
    // here, whatever the tween's last step was. After a fade out (value 1) the group goes on
    // blocking input, which matters because the shared layer is closed next.
    if (auto* g = fadeBackground.Get()) {
        g->alpha = value;
        g->blocksRaycasts = value > 0;
    }
    RaycastCanvasManager::CloseRaycastCanvas();
    // Counted down before the callback, which may start the next fade.
    --fading;
    if (endFadeAction) endFadeAction();
}

bool FadeManager::LoadScene(SceneName sceneName, engine::LoadSceneMode mode, std::function<void()> OnComplete,
                            float fadeDuration, FadeImageMode fadeImageMode) {
    auto* m = Instance();
    auto name = Lookup(sceneName);
    if (!m || !name) return false;
    // Clears the 100% left by an earlier load before the bar comes into view.
    m->UpdateLoadingBar(0, 0);
    // The callback holds a Ref, not a raw pointer: if the manager is destroyed during the fade,
    // the load is dropped.
    engine::Ref<FadeManager> self(m);
    m->FadeOut(fadeDuration, {}, [self, n = *name, mode, OnComplete, fadeDuration, fadeImageMode] {
        if (auto* fm = self.Get()) fm->StartCoroutine(fm->LoadRoutine(n, mode, OnComplete, fadeDuration, fadeImageMode));
    }, fadeImageMode);
    return true;
}

engine::Routine FadeManager::LoadRoutine(std::string name, engine::LoadSceneMode mode, std::function<void()> onComplete,
                                         float duration, FadeImageMode fadeMode) {
    auto op = engine::SceneManager::LoadSceneAsync(name, mode);
    op->SetAllowSceneActivation(false);
    // The first reading at or above 0.9 is not shown: the bar stays below 90 % until done.
    while (!op->IsDone() && op->Progress() < 0.9f) {
        // A progress of 0.5 shows "50%" and a width of 540, half of BAR_WIDTH.
        UpdateLoadingBar(int(op->Progress() * 100), op->Progress() * BAR_WIDTH);
        co_await engine::NextFrame();
    }
    op->SetAllowSceneActivation(true);
    // Runs once activation is allowed but before the wait for the load to finish, so the callback
    // must not count on the new scene being ready.
    if (onComplete) onComplete();
    while (!op->IsDone()) co_await engine::NextFrame();
    // A single load replaces whatever froze the game (a banner at time scale 0).
    if (mode == engine::LoadSceneMode::Single) engine::Time::SetTimeScale(1);
    UpdateLoadingBar(100, BAR_WIDTH);
    // Fade leaves this panel alone in TortaNaCara mode, so it has to be hidden here before the
    // fade in.
    if (auto* panel = tortaNaCaraTransitionPanel.Get()) panel->SetActive(false);
    FadeIn(duration, {}, {}, fadeMode);
}

bool FadeManager::UnloadScene(SceneName sceneName, bool useFade, std::function<void()> OnComplete, float fadeDuration,
                              FadeImageMode fadeImageMode) {
    auto name = Lookup(sceneName);
    if (!name) return false;
    auto* m = Instance();
    if (!useFade || !m) {
        engine::SceneManager::UnloadSceneAsync(*name);
        return true;
    }
    engine::Ref<FadeManager> self(m);
    // The fade waits for the blocker's completion, which also runs when there is no blocker
    // manager.
    RaycastCanvasManager::OpenRaycastCanvas([self, n = *name, OnComplete, fadeDuration, fadeImageMode] {
        auto* fm = self.Get();
        if (!fm) return;
        fm->FadeOut(fadeDuration, {}, [self, n, OnComplete, fadeDuration, fadeImageMode] {
            auto* fm2 = self.Get();
            if (!fm2) return;
            // The screen is fully covered by now, so the scene disappears unseen. OnComplete waits
            // for the fade in to end.
            engine::SceneManager::UnloadSceneAsync(n);
            fm2->FadeIn(fadeDuration, {}, [OnComplete] {
                RaycastCanvasManager::CloseRaycastCanvas();
                if (OnComplete) OnComplete();
            }, fadeImageMode);
        }, fadeImageMode);
    });
    return true;
}

FadeManager* FadeManager::Create(SceneTable table) {
    // An existing manager keeps its own table; the one passed in is ignored.
    if (auto* existing = Instance()) return existing;
    engine::ConstructionScope scope;
    auto* go = engine::GameObject::Create("FadeManager");
    auto* m = go->AddComponent<FadeManager>();
    m->sceneNameDictionary = std::move(table);
    // Sorted below the input blocker, whose canvas uses 25000.
    auto* canvas = engine::CreateCanvas("FadeCanvas", 20000, go);
    canvas->overrideSorting = true;
    auto* fadeRoot = engine::CreateUiObject("Fade", canvas->gameObject());
    engine::RectTransform::Of(fadeRoot)->Stretch();
    auto* group = fadeRoot->AddComponent<engine::CanvasGroup>();
    group->alpha = 1;
    auto* bg = engine::CreateImage(fadeRoot, "Background", engine::Color(1, 1, 1, 1));
    engine::RectTransform::Of(bg->gameObject())->Stretch();
    auto* logo = engine::CreateText(fadeRoot, "Logo", "<b>Vorna</b> ou <b>Quelta</b>", 110, Keldrun::Palette::AZUL, {1000, 300});
    engine::RectTransform::Of(logo->gameObject())->SetAnchoredPosition({0, 120});
    auto* pct = engine::CreateText(fadeRoot, "LoadingPercentage", "0%", 44, Keldrun::Palette::AZUL_DARK, {400, 80});
    auto* pctRt = engine::RectTransform::Of(pct->gameObject());
    pctRt->Place({0.5f, 0}, {0, 160}, {400, 80});
    auto* fill = engine::CreateImage(fadeRoot, "LoadingFill", Keldrun::Palette::AMARELO, {0, 24});
    auto* fillRt = engine::RectTransform::Of(fill->gameObject());
    // Anchors and pivot all sit at the bottom left, so sizeDelta.x is the real width and the bar
    // grows to the right only.
    fillRt->anchorMin = fillRt->anchorMax = {0, 0};
    fillRt->pivot = {0, 0};
    fillRt->SetAnchoredPosition({0, 80});
    fillRt->sizeDelta = {0, 24};
    // A child of the canvas, not of the fade root, so the group's alpha does not fade it.
    auto* panel = engine::CreateUiObject("TortaNaCaraTransitionPanel", canvas->gameObject());
    engine::RectTransform::Of(panel)->Stretch();
    engine::CreateImage(panel, "PiePanel", Keldrun::Palette::AMARELO_DARK);
    panel->SetActive(false);
    m->fadeBackground = group;
    m->backgroundImage = bg;
    m->logoImage = logo->gameObject();
    m->loadingPercentage = pct;
    m->loadingFill = fillRt;
    m->tortaNaCaraTransitionPanel = panel;
    return m;
}

}  // namespace Keldrun

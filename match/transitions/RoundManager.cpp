/*
 * Shows the round banner and then swaps in the next scene. RoundManager::Initialize stops game
 * time and starts the slide of RoundUI; the end of the title's slide starts NextScene, which loads
 * the target additively, opens the curtain and unloads the banner once it is open. The banner
 * scene therefore stays up for as long as the load takes.
 */
#include "foundation/ui/Palette.h"
#include "match/transitions/RoundManager.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "foundation/scenes/BG.h"
#include "match/transitions/TransitionManager.h"

// Sets the slide's starting points: number far left, title far right. The flag records that this
// has been done.
void RoundUI::PlaceOffScreen() {
    if (auto* n = roundNumber.Get()) n->SetAnchoredPosition({-1101, 40});
    if (auto* t = roundTitle.Get()) t->SetAnchoredPosition({1101, -40});
    placed = true;
}

void RoundUI::Start() {
    // Initialize may already have run and started the slides; placing the texts again here would
    // throw them back to the sides.
    if (!placed) PlaceOffScreen();
}

// OnShowText runs when the title's slide completes, or immediately when there is no title. The
// number's slide has the same duration but nothing waits for it.
void RoundUI::Initialize(const std::string& number, const std::string& title, std::function<void()> OnShowText) {
    if (!placed) PlaceOffScreen();
    auto setText = [](engine::RectTransform* rt, const std::string& s) {
        if (auto* t = rt->GetComponent<engine::Text>()) t->SetText(s);
    };
    if (auto* n = roundNumber.Get()) {
        setText(n, number);
        // SetUpdate(true) keeps the slide moving while the time scale is 0.
        engine::UiTweens::AnchorPos(n, {0, 190}, textAnimDuration).SetEase(engine::Ease::InOutElastic).SetUpdate(true);
    }
    if (auto* t = roundTitle.Get()) {
        setText(t, title);
        engine::UiTweens::AnchorPos(t, {0, -340}, textAnimDuration)
            .SetEase(engine::Ease::InOutElastic)
            .SetUpdate(true)
            .OnComplete([OnShowText] {
                if (OnShowText) OnShowText();
            });
    } else if (OnShowText) {
        OnShowText();
    }
}

RoundManager* RoundManager::Instance() { return instance.Get(); }

// The first manager keeps the instance; a later one destroys its own object before looking up a
// view.
void RoundManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    roundUI = engine::FindObjectOfType<RoundUI>();
}

void RoundManager::Initialize(const std::string& number, const std::string& title, const std::string& sceneName) {
    engine::Time::SetTimeScale(0);
    // The callback fires after the slide, so it holds a Ref and does nothing if the manager has
    // gone by then.
    engine::Ref<RoundManager> self(this);
    auto onShow = [self, sceneName] {
        if (auto* m = self.Get()) m->StartCoroutine(m->NextScene(sceneName));
    };
    if (auto* ui = roundUI.Get()) ui->Initialize(number, title, onShow);
    else onShow();
}

// Takes the name by value because the coroutine outlives the call that started it.
engine::Routine RoundManager::NextScene(std::string sceneName) {
    auto op = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    engine::Scene* own = gameObject()->GetScene();
    Keldrun::BG* curtain = Keldrun::BG::Find(own);
    if (curtain) {
        // Registered before the curtain is told to open. It runs from the opening, so the banner's
        // scene is not unloaded while its panels still cover the view.
        curtain->AddOpenOnce([sceneName] {
            engine::SceneManager::UnloadSceneAsync(TransitionManager::ROUND_SCENE);
            engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(sceneName));
        });
    }
    while (!op->IsDone()) co_await engine::NextFrame();
    // The banner's own scene is made active for the opening; the callback above hands that role to
    // the new scene afterwards.
    engine::SceneManager::SetActiveScene(own);
    if (auto* c = Keldrun::BG::Find(own)) c->PlayOpenAnimation();
}

void BuildRoundScene() {
    auto* canvas = engine::CreateCanvas("RoundCanvas", 15000);
    auto* curtain = Keldrun::BG::Create(canvas->gameObject(), Keldrun::Palette::AZUL, Keldrun::Palette::AMARELO);
    curtain->SetToOpenPos();
    auto* ui = canvas->gameObject()->AddComponent<RoundUI>();
    auto* number = engine::CreateText(canvas->gameObject(), "RoundNumber", "", 120, Keldrun::Palette::TEXT, {1000, 180});
    number->bold = true;
    auto* title = engine::CreateText(canvas->gameObject(), "RoundTitle", "", 84, Keldrun::Palette::TEXT_DARK, {1000, 160});
    title->bold = true;
    ui->roundNumber = engine::RectTransform::Of(number->gameObject());
    ui->roundTitle = engine::RectTransform::Of(title->gameObject());
    // Comes after the RoundUI, which the manager looks up in its Awake.
    engine::GameObject::Create("RoundManager")->AddComponent<RoundManager>();
}

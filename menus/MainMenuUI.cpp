/*
 * Slides the header and footer in and out, wires the tab buttons and loads or hides the page
 * scenes. Initialize attaches the listeners, records where the bars rest, shifts them away and
 * starts the entrance. RewindAnimations later plays the same tweens backwards. MenuDisplayer
 * drives ShowScene and HideScene, which share currentSceneName.
 */
#include "menus/MainMenuUI.h"

#include "engine/ui/UiTweens.h"
#include "foundation/framework/BaseController.h"

std::array<engine::Button*, 5> MainMenuUI::Buttons() {
    return {buttonFriends.Get(), buttonRanking.Get(), buttonPlay.Get(), buttonAvatar.Get(), buttonStore.Get()};
}

void MainMenuUI::Initialize() {
    // A second run would add the listeners twice and take the shifted bar positions for the
    // resting ones.
    if (initialized) return;
    initialized = true;
    AddListenerAndSelect(buttonFriends.Get(), &OnFriendsClickCallback, 0);
    AddListenerAndSelect(buttonRanking.Get(), &OnRankingClickCallback, 1);
    AddListenerAndSelect(buttonPlay.Get(), &OnPlayClickCallback, 2);
    AddListenerAndSelect(buttonAvatar.Get(), &OnAvatarClickCallback, 3);
    AddListenerAndSelect(buttonStore.Get(), &OnStoreClickCallback, 4);
    // The resting place is read before the shift. BuildMainMenu puts the header at 860, so it
    // starts at 1080 and slides back to 860.
    if (auto* h = header.Get()) {
        _headerEndValueY = h->AnchoredY();
        h->SetAnchoredY(_headerEndValueY + SLIDE_DISTANCE);
    }
    if (auto* f = footer.Get()) {
        _footerEndValueY = f->AnchoredY();
        f->SetAnchoredY(_footerEndValueY - SLIDE_DISTANCE);
    }
    PlayAnimations();
}

void MainMenuUI::PlayAnimations() {
    // Auto-kill is off so that the finished tween is still there for RewindAnimations.
    if (auto* h = header.Get())
        headerMove = engine::UiTweens::AnchorPosY(h, _headerEndValueY, animDuration)
                         .SetEase(engine::Ease::InOutElastic)
                         .SetAutoKill(false);
    if (auto* f = footer.Get())
        footerMove = engine::UiTweens::AnchorPosY(f, _footerEndValueY, animDuration)
                         .SetEase(engine::Ease::InOutElastic)
                         .SetAutoKill(false);
}

engine::Routine MainMenuUI::RewindAnimations(std::function<void()> OnAnimationEnd) {
    headerMove.PlayBackwards();
    footerMove.PlayBackwards();
    // The wait matches the tweens' length, so the callback runs once the bars are out.
    co_await engine::WaitForSeconds(animDuration);
    if (OnAnimationEnd) OnAnimationEnd();
}

engine::Routine MainMenuUI::ToggleButtons() {
    InteractableButtons(false);
    co_await engine::WaitForSeconds(TAB_LOCK_SECONDS);
    InteractableButtons(true);
}

void MainMenuUI::InteractableButtons(bool on) {
    for (auto* b : Buttons())
        if (b) b->interactable = on;
}

void MainMenuUI::ShowScene(const std::string& scene, engine::LoadSceneMode mode) {
    // Set before the early return, so HideScene knows the current page even when no new load is
    // started.
    currentSceneName = scene;
    // A scene that is already up, or still on its way from the last request, must not be loaded a
    // second time.
    if (mode == engine::LoadSceneMode::Additive &&
        (engine::SceneManager::IsLoaded(scene) || (pageLoad && !pageLoad->IsDone() && pageLoadScene == scene)))
        return;
    pageLoad = engine::SceneManager::LoadSceneAsync(scene, mode);
    pageLoadScene = scene;
}

// A page still loading when the menu goes (a single load right after the menu's start) never
// comes up over the next scene.
void MainMenuUI::OnDestroy() {
    if (pageLoad && !pageLoad->IsDone()) pageLoad->SetAllowSceneActivation(false);
}

void MainMenuUI::HideScene() {
    if (!currentSceneName.empty()) Keldrun::BaseController::Hide(currentSceneName);
}

// The lock and the highlight come from here, the page from the tab's callback: with no
// connection the highlight still moves and the lock still runs.
void MainMenuUI::AddListenerAndSelect(engine::Button* button, std::function<void()>* callback, int id) {
    if (!button) return;
    // The listener keeps the address of the callback member and reads it at press time, so the
    // callback may be set later. That address lies inside this component, hence the check on self
    // first.
    button->onClick.AddAuthoredListener([self = engine::Ref<MainMenuUI>(this), callback, id] {
        auto* ui = self.Get();
        if (!ui) return;
        ui->StartCoroutine(ui->ToggleButtons());
        if (callback && *callback) (*callback)();
        if (auto* g = ui->selectionGroup.Get()) g->Select(id);
    });
}

/*
 * Shows and hides one menu page with its extra scenes, using the UI's currentSceneName to tell
 * whether the page is the current one.
 */
#include "menus/MenuDisplayer.h"

#include "foundation/framework/BaseController.h"
#include "menus/MainMenuUI.h"

MenuDisplayer::MenuDisplayer(MainMenuUI* uiMenu, std::string mainScene) : MenuDisplayer(uiMenu, std::move(mainScene), {}) {}
MenuDisplayer::MenuDisplayer(MainMenuUI* uiMenu, std::string mainScene, std::vector<std::string> extraScenes)
    : UiMenu(uiMenu), MainScene(std::move(mainScene)), ExtraScenes(std::move(extraScenes)) {}

void MenuDisplayer::Show(bool showExtras) {
    auto* ui = UiMenu.Get();
    if (!ui || ui->currentSceneName == MainScene) return;
    // HideScene reads currentSceneName and ShowScene overwrites it, so the old page has to be
    // hidden first.
    ui->HideScene();
    ui->ShowScene(MainScene, engine::LoadSceneMode::Additive);
    if (showExtras) ShowExtras();
}

void MenuDisplayer::Hide(bool hideExtras) {
    auto* ui = UiMenu.Get();
    // A page that is no longer current must not hide the one that replaced it.
    if (!ui || ui->currentSceneName != MainScene) return;
    ui->HideScene();
    if (hideExtras) HideExtras();
}

void MenuDisplayer::ShowExtras() {
    for (size_t i = 0; i < ExtraScenes.size(); ++i)
        Keldrun::BaseController::Show(ExtraScenes[i], engine::LoadSceneMode::Additive);
}

void MenuDisplayer::HideExtras() {
    for (size_t i = 0; i < ExtraScenes.size(); ++i) Keldrun::BaseController::Hide(ExtraScenes[i]);
}

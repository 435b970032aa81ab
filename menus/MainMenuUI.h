/*
 * Declares the component that holds the menu's bars, tabs and current page name. MainMenu fills in
 * the callbacks and MenuDisplayer asks for pages, while the scene builder supplies the references.
 */
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/SelectableGroup.h"

// The main menu's tab bar, header and footer: entrance and exit slides, the tab lock and the
// page area.
class MainMenuUI : public engine::Component {
public:
    static constexpr float TAB_LOCK_SECONDS = 0.3f;
    // Longer than the bars' height of 200: a header resting at 860 starts at 1080, with its lower
    // edge at 980, beyond the layout's top edge at 960.
    static constexpr float SLIDE_DISTANCE = 220;

    std::function<void()> OnFriendsClickCallback, OnRankingClickCallback, OnPlayClickCallback, OnAvatarClickCallback,
        OnStoreClickCallback;
    engine::Tween headerMove, footerMove;
    float animDuration = 1;
    // Valid only after Initialize has read them from the layout; PlayAnimations uses them as
    // targets.
    float _headerEndValueY = 0, _footerEndValueY = 0;
    std::string currentSceneName;
    engine::Ref<engine::RectTransform> header, footer;
    engine::Ref<engine::Button> buttonFriends, buttonRanking, buttonPlay, buttonAvatar, buttonStore;
    engine::Ref<Keldrun::SelectableGroup> selectionGroup;

    void Initialize();
    void PlayAnimations();
    engine::Routine RewindAnimations(std::function<void()> OnAnimationEnd);
    engine::Routine ToggleButtons();
    void InteractableButtons(bool on);
    void ShowScene(const std::string& scene, engine::LoadSceneMode mode);
    void HideScene();
    void AddListenerAndSelect(engine::Button* button, std::function<void()>* callback, int id);

protected:
    void OnDestroy() override;

private:
    bool initialized = false;
    // The latest page load and its scene name, kept as a pair to spot a repeated request.
    std::shared_ptr<engine::AsyncOperation> pageLoad;
    std::string pageLoadScene;
    std::array<engine::Button*, 5> Buttons();
};

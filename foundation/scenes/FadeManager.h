#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/PersistentSingleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/scenes/SceneName.h"

namespace Keldrun {

using SceneTable = std::vector<std::pair<SceneName, std::string>>;

// Loads and unloads scenes by SceneName behind a full-screen fade with a loading bar.
class FadeManager : public engine::PersistentSingleton<FadeManager> {
public:
    static constexpr float BAR_WIDTH = 1080;

    SceneTable sceneNameDictionary;
    bool fadeOnStart = true;
    engine::Ref<engine::CanvasGroup> fadeBackground;
    engine::Ref<engine::GameObject> tortaNaCaraTransitionPanel;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::GameObject> logoImage;
    engine::Ref<engine::Text> loadingPercentage;
    engine::Ref<engine::RectTransform> loadingFill;

    // False (and nothing loaded) when the scene has no table entry or there is no manager.
    static bool LoadScene(SceneName sceneName, engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
                          std::function<void()> OnComplete = {}, float fadeDuration = 0.5f,
                          FadeImageMode fadeImageMode = FadeImageMode::VornaOuQuelta);
    static bool UnloadScene(SceneName sceneName, bool useFade = false, std::function<void()> OnComplete = {},
                            float fadeDuration = 0.5f, FadeImageMode fadeImageMode = FadeImageMode::VornaOuQuelta);
    static bool SetActiveScene(SceneName sceneName);
    // The table's scene name; empty (with an error line) when the value has no entry.
    static std::string GetSceneNameByEnum(SceneName key);
    // First entry in table order with that name; none: logs and yields Splash.
    static SceneName GetEnumBySceneName(const std::string& value);

    // Builds the manager with its fade canvas under a new persistent object.
    static FadeManager* Create(SceneTable table);

    void Awake() override;
    void Start() override;

    // Exposed for tests of the bar.
    void UpdateLoadingBar(int percentage, float barWidth);
    bool IsFading() const { return fading > 0; }

private:
    engine::Routine Fade(float value, float duration, std::function<void()> beginFadeAction,
                         std::function<void()> endFadeAction, FadeImageMode mode);
    void FadeIn(float duration, std::function<void()> begin, std::function<void()> end, FadeImageMode mode);
    void FadeOut(float duration, std::function<void()> begin, std::function<void()> end, FadeImageMode mode);
    engine::Routine LoadRoutine(std::string name, engine::LoadSceneMode mode, std::function<void()> onComplete,
                                float duration, FadeImageMode fadeMode);
    static std::optional<std::string> Lookup(SceneName key);
    int fading = 0;
};

}  // namespace Keldrun

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/PersistentSingleton.h"
#include "foundation/scenes/SceneNames.h"

namespace Keldrun {

// Full-screen input blocker ("RaycastCanvas"), opened and closed around fades. One shared
// flag, not a counter: the first close removes it. Completions always run, and a close that
// arrives while the layer is still loading takes it down as soon as it has loaded.
class RaycastCanvasManager : public engine::PersistentSingleton<RaycastCanvasManager> {
public:
    static constexpr const char* SCENE_NAME = SceneNames::Of(SceneName::RaycastCanvas);
    std::string sceneName = SCENE_NAME;
    bool isSceneOpen = false;

    static void OpenRaycastCanvas(std::function<void()> OnComplete = {});
    static void CloseRaycastCanvas(std::function<void()> OnComplete = {});
    static bool IsBlocking();

    // Builds the blocking layer's content (a transparent full-screen target on top).
    static void BuildScene();
    static RaycastCanvasManager* Create();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine LoadLayer();
    void OnSceneUnloaded(const std::string& name);
    bool loading = false;
    std::vector<std::function<void()>> pendingOpens;
    engine::Event<const std::string&>::Handler unloadHandler;
};

}  // namespace Keldrun

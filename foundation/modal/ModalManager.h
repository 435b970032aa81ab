#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/PersistentSingleton.h"
#include "foundation/modal/ModalStruct.h"

namespace Keldrun {

// The pop-up stack. Every open loads a fresh copy of the background scene and then the
// pop-up, both additively; canvases are ordered by the list of open scenes.
class ModalManager : public engine::PersistentSingleton<ModalManager> {
public:
    std::vector<SceneName> openedScenes;
    SceneName modalBackgroundScene = SceneName::ModalBackground;

    // Scene names of the SceneName values; the app points this at the fade manager's table.
    // Unset (or an empty answer): the pop-up cannot be opened or closed and an error is logged.
    static inline std::function<std::string(SceneName)> sceneNames;

    // OnComplete runs when the pop-up's open animation has finished.
    static void OpenModal(SceneName popupName, Action OnComplete = nullptr);
    // Animated unless immediate. A close that arrives before the pop-up has claimed its open
    // event waits for the claim.
    static void CloseModal(SceneName popupName, bool immediate = false, Action OnComplete = nullptr);
    // Canvas sorting orders 100, 200, ... in the order of openedScenes.
    static void CalculateNewOders();
    // Whether the pop-up is in the stack (opening, open or closing).
    static bool IsOpen(SceneName popupName);

    void Awake() override;
    void OnDestroy() override;

private:
    struct PendingClose {
        SceneName popupName;
        bool immediate;
        Action OnComplete;
    };
    static std::string NameOf(SceneName scene);
    engine::Routine OpenRoutine(SceneName popupName, Action OnComplete);
    engine::Routine LoadAdditive(std::string sceneName, bool* ok);
    void RaiseClose(SceneName popupName, Action OnComplete);
    void CloseScenes(SceneName popupName);
    // Drops entries whose scene is no longer loaded (a single load, a stray unload).
    void PruneOpenedScenes();
    void OnSceneUnloaded(const std::string& sceneName);

    std::map<std::string, int> loadsInFlight;
    std::vector<SceneName> opening;  // opens whose event has not been raised yet
    std::vector<PendingClose> pendingCloses;
};

}  // namespace Keldrun

#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "foundation/framework/DataController.h"

namespace Keldrun {

// Shows and hides scenes by name.
class BaseController : public engine::Component {
public:
    // False and nothing loaded for an empty name. Additive with duplicates not ignored and a
    // copy already loaded or loading: true, nothing loaded. Otherwise starts the load, false.
    static bool Show(const std::string& sceneName, engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
                     bool ignoreDuplicatedScenes = false);
    static void Hide(const std::string& sceneName);
    // Whether a load of this scene has been started and has not finished yet.
    static bool IsLoading(const std::string& sceneName);
    // Forgets loads in flight (a new engine starts with none).
    static void ClearLoading();
};

// A scene controller that receives a start record of type T.
template <class T>
class BaseDataController : public BaseController {
public:
    virtual void Initialize(T data) = 0;

    // Stores the record, then shows the scene. When the scene is already loaded, the first
    // active controller of T in that scene (and only that scene) is re-initialised at once;
    // when it is still loading it reads the latest stored record when it starts.
    static void Show(const T& data, const std::string& sceneName, engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
                     bool ignoreDuplicatedScenes = false) {
        DataController::Add<T>(data);
        if (!BaseController::Show(sceneName, mode, ignoreDuplicatedScenes)) return;
        engine::Scene* scene = nullptr;
        for (engine::Scene* s : engine::SceneManager::GetLoadedScenes())
            if (s->Name() == sceneName) scene = s;  // the most recent copy
        if (!scene) return;
        if (auto* c = engine::FindObjectOfType<BaseDataController<T>>(false, scene)) c->Initialize(data);
    }

protected:
    void Start() override { Initialize(DataController::Get<T>()); }
};

}  // namespace Keldrun

#pragma once
#include "engine/core/Engine.h"

// Kept for the run: gives the backend client the game's title id when it has none.
class BackendLogin : public engine::Component {
public:
    static constexpr const char* TITLE_ID = "VornaOuQuelta";
    static BackendLogin* Instance() { return instance.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<BackendLogin> instance;
};

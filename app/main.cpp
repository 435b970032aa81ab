// Entry point. Until the window and the start-up chain exist this runs a small demo scene.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
class Ticker : public engine::Component {
public:
    void Start() override { StartCoroutine(Run()); }
    engine::Routine Run() {
        for (int i = 3; i > 0; --i) {
            engine::Log::Info("Demo: " + std::to_string(i));
            co_await engine::WaitForSeconds(1);
        }
        engine::Log::Info("Demo: pronto!");
        done = true;
    }
    bool done = false;
};
}  // namespace

int main(int argc, char** argv) {
    bool fast = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) fast = true;
    auto clock = std::make_shared<engine::ManualClock>();
    engine::EngineOptions opts;
    if (fast) opts.clock = clock;
    engine::Engine eng(opts);
    eng.RegisterScene("Demo", [](engine::Scene&) { engine::GameObject::Create("Ticker")->AddComponent<Ticker>(); });
    engine::SceneManager::LoadSceneAsync("Demo");
    for (int frame = 0; frame < 100000; ++frame) {
        if (fast) clock->Advance(1.0 / 60);
        eng.Frame();
        auto* t = engine::FindObjectOfType<Ticker>();
        if (t && t->done) break;
    }
    return 0;
}

#pragma once
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Keldrun {

// Two full-width panels that close over the screen and open again (1 s each, real time).
// `OnOpen` / `OnClose` are permanent handlers; a transition adds its continuation with
// `AddOpenOnce` / `AddCloseOnce`, which run once, after the permanent ones. A move cut short
// by one the other way drops its one-shot handlers; a restart the same way keeps them.
class BG : public engine::Component {
public:
    engine::Ref<engine::RectTransform> bgUp;
    engine::Ref<engine::RectTransform> bgDown;
    float openPos = 1130;
    float bgUpClosePos = 0;
    float bgDownClosePos = 0;
    engine::Event<> OnOpen;
    engine::Event<> OnClose;

    void PlayOpenAnimation();
    void PlayCloseAnimation();
    void SetToOpenPos();
    void SetToClosePos();
    void AddOpenOnce(std::function<void()> fn) { openOnce.push_back(std::move(fn)); }
    void AddCloseOnce(std::function<void()> fn) { closeOnce.push_back(std::move(fn)); }
    bool IsAnimating() const { return animating; }

    // The curtain found among the loaded objects; with several, the one in `preferScene`.
    static BG* Find(engine::Scene* preferScene = nullptr);
    // A curtain (closed) under a canvas: an upper and a lower panel of the given colours.
    static BG* Create(engine::GameObject* canvas, engine::Color up, engine::Color down);

    void Awake() override;

private:
    void Animate(float upTo, float downTo, bool opening);
    void Finished(bool opening);
    std::vector<std::function<void()>> openOnce, closeOnce;
    engine::Tween upTween, downTween;
    bool animating = false;
    bool runningOpening = false;
    bool closedRecorded = false;
};

}  // namespace Keldrun

/*
 * Wraps common widget properties as tweens by handing the tween engine a getter, a setter, an end
 * value and a duration. The lambdas hold the raw widget pointer, so they rely on the widget also
 * being passed as the tween's target. Typing differs: it feeds growing text to a label through a
 * checked reference.
 */
#pragma once
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Tween shapes on UI widgets. Each tween targets the widget, so it dies with it.
struct UiTweens {
    static Tween Fade(CanvasGroup* g, float end, float duration) {
        return Tweens::To(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, end, duration);
    }
    static Tween Fade(Graphic* g, float end, float duration) {
        return Tweens::To(g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, end, duration);
    }
    // Writes all four channels, alpha included, so running it together with Fade on one graphic
    // makes both write alpha. The parameter type is spelled engine::Color because this function's
    // name hides the type inside the struct.
    static Tween Color(Graphic* g, engine::Color end, float duration) {
        return Tweens::To(g, [g] { return g->color; }, [g](engine::Color c) { g->color = c; }, end, duration);
    }
    static Tween AnchorPos(RectTransform* rt, Vec2 end, float duration) {
        return Tweens::To(rt, [rt] { return rt->AnchoredPosition(); }, [rt](Vec2 p) { rt->SetAnchoredPosition(p); }, end,
                          duration);
    }
    // Touches one axis only, so X and Y can run side by side with different durations; AnchorPos
    // writes both.
    static Tween AnchorPosX(RectTransform* rt, float end, float duration) {
        return Tweens::To(rt, [rt] { return rt->AnchoredX(); }, [rt](float x) { rt->SetAnchoredX(x); }, end, duration);
    }
    static Tween AnchorPosY(RectTransform* rt, float end, float duration) {
        return Tweens::To(rt, [rt] { return rt->AnchoredY(); }, [rt](float y) { rt->SetAnchoredY(y); }, end, duration);
    }
    static Tween SizeDelta(RectTransform* rt, Vec2 end, float duration) {
        return Tweens::To(rt, [rt] { return rt->sizeDelta; }, [rt](Vec2 s) { rt->sizeDelta = s; }, end, duration);
    }
    // Types rich text in (tags kept balanced); killing it leaves the text as typed so far.
    static Tween Typing(Text* t, const std::string& markup, float duration) {
        // The setter looks the label up at each step and does nothing once it is gone.
        Ref<Text> ref(t);
        return Tweens::Typing([ref](const std::string& s) { if (auto* x = ref.Get()) x->SetText(s); }, markup, duration)
            .SetTarget(t);
    }
};

}  // namespace engine

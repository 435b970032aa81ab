#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/RichTextReveal.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class Object;

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(T)>;
using TextSetter = std::function<void(const std::string&)>;

// Entry points of the tweening library. Every tween starts playing at once on the running
// engine's tween manager (updated after Update each frame, on scaled time unless
// SetUpdate(true)); without an engine the returned handle is empty and does nothing.
//
// A tween with a target never touches it or calls back once it is destroyed; getters and
// setters may therefore capture the target's raw pointer.
class Tweens {
public:
    // Generic property tweens. The start value is read when the tween starts (after its delay).
    static Tween To(TweenGetter<float> get, TweenSetter<float> set, float end, float duration);
    static Tween To(TweenGetter<Vec2> get, TweenSetter<Vec2> set, Vec2 end, float duration);
    static Tween To(TweenGetter<Vec3> get, TweenSetter<Vec3> set, Vec3 end, float duration);
    static Tween To(TweenGetter<Color> get, TweenSetter<Color> set, Color end, float duration);
    // The same bound to a target (SetTarget(target)).
    static Tween To(Object* target, TweenGetter<float> get, TweenSetter<float> set, float end, float duration);
    static Tween To(Object* target, TweenGetter<Vec2> get, TweenSetter<Vec2> set, Vec2 end, float duration);
    static Tween To(Object* target, TweenGetter<Vec3> get, TweenSetter<Vec3> set, Vec3 end, float duration);
    static Tween To(Object* target, TweenGetter<Color> get, TweenSetter<Color> set, Color end, float duration);
    // Does nothing for `duration` seconds, then completes (an id/target-less timer).
    static Tween Delay(float duration);

    static engine::Sequence Sequence();

    // Transform shapes; the object is the target.
    static Tween Move(GameObject* go, Vec3 worldEnd, float duration);
    static Tween MoveX(GameObject* go, float worldX, float duration);
    static Tween MoveY(GameObject* go, float worldY, float duration);
    static Tween LocalMove(GameObject* go, Vec3 end, float duration);
    static Tween LocalMoveX(GameObject* go, float x, float duration);
    static Tween LocalMoveY(GameObject* go, float y, float duration);
    static Tween Scale(GameObject* go, Vec3 end, float duration);
    static Tween Scale(GameObject* go, float uniform, float duration);
    // Local z rotation in degrees; no wrapping, so 720 turns twice.
    static Tween Rotate(GameObject* go, float degrees, float duration);
    // Shakes the scale by `punch` and comes back to where it started: `vibrato` swings that
    // die out over the duration; elasticity 0..1 scales the swings below the start.
    static Tween PunchScale(GameObject* go, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Generic punch of a Vec3 property (anchored positions, ...).
    static Tween Punch(TweenGetter<Vec3> get, TweenSetter<Vec3> set, Vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
    // Moves to a world position in `jumps` hops of height `power` (negative hops go down).
    static Tween Jump(GameObject* go, Vec3 worldEnd, float power, int jumps, float duration);
    static Tween Jump(TweenGetter<Vec3> get, TweenSetter<Vec3> set, Vec3 end, float power, int jumps, float duration);

    // Types rich text in, character by character (tags kept balanced, <sprite> counts as one).
    // Linear ease. Kill() stops it where it is: the text keeps what was typed so far.
    static Tween Typing(TextSetter set, std::string markup, float duration, ScrambleMode scramble = ScrambleMode::None,
                        std::string scrambleChars = {});
    // Counts from `from` to `to`, writing format(value) (decimal by default). With a scramble
    // mode the text shows random characters of the final text's length until the end.
    static Tween Number(TextSetter set, int from, int to, float duration, ScrambleMode scramble = ScrambleMode::None,
                        std::function<std::string(int)> format = {}, std::string scrambleChars = {});

    // Tweens whose target is `target` (top level only).
    static int Kill(Object* target, bool complete = false);
    static int Complete(Object* target);
    static int KillById(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(Object* target);
    // Top-level tweens alive on the running engine.
    static int ActiveCount();
};

}  // namespace engine

/*
 * Each factory here wraps a getter and setter, or a text setter, in a Property, puts it in a
 * TweenState and hands that to the current manager, which keeps it alive and drives it. Make and
 * Start are the common path: without an open manager they return an empty handle. During playback
 * the state calls Capture for the start value, then Apply with eased progress, and Apply writes
 * through the setter. Object shapes capture the raw pointer and also set the object as target,
 * because that binding ends the tween with the object. The kill and query calls walk the manager's
 * top-level tweens.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenState.h"

namespace engine {
using tween_detail::CurrentManager;
using tween_detail::Property;
using tween_detail::TweenState;

namespace {

// One name for the four value types lets ValueProperty<T> serve them all. The overloads must stand
// before that template, as argument-dependent lookup finds nothing for float. t is not clamped
// here, so an overshooting ease passes the end: 0 to 10 at t = 1.1 gives 11.
float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
Vec3 LerpValue(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
Color LerpValue(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
// Needed by ValueProperty<Color> to add a relative end to the start; the sums are not clamped.
Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Interpolates from start to end. The end stays as given until Capture or MakeFrom, since a
// relative one depends on the value found then.
template <class T>
class ValueProperty : public Property {
public:
    ValueProperty(TweenGetter<T> g, TweenSetter<T> s, T e) : get(std::move(g)), set(std::move(s)), endGiven(e) {}
    void Capture() override {
        // Only the first capture counts. After MakeFrom a second read would see the value it has
        // just written and undo the swap of start and end.
        if (captured) return;
        captured = true;
        start = get();
        // A start of 5 with a given 3 ends at 8 when relative, at 3 otherwise.
        end = relative ? start + endGiven : endGiven;
    }
    void Apply(float eased) override { set(LerpValue(start, end, eased)); }
    // Only sets the flag, so it must run before Capture or MakeFrom to have an effect.
    void SetRelative(bool r) override { relative = r; }
    // Turns the given value into the start and the present value into the end: at 5 with a given 3
    // it runs from 3 to 5, or from 8 to 5 when relative. The start is written at once, so it
    // already shows during a delay.
    void MakeFrom() override {
        T current = get();
        start = relative ? current + endGiven : endGiven;
        end = current;
        captured = true;
        set(start);
    }

private:
    TweenGetter<T> get;
    TweenSetter<T> set;
    T endGiven;
    T start{}, end{};
    bool relative = false;
    bool captured = false;
};

// Swings that die out: first towards the punch, then back past the start (scaled by the
// elasticity), ending where it began.
class PunchProperty : public Property {
public:
    PunchProperty(TweenGetter<Vec3> g, TweenSetter<Vec3> s, Vec3 p, int v, float e)
        : get(std::move(g)), set(std::move(s)), punch(p), vibrato(std::max(v, 1)), elasticity(Clamp01(e)) {}
    void Capture() override { start = get(); }
    void Apply(float t) override {
        float wave = 0;
        // Outside the open interval the wave stays exactly 0, so the last Apply writes the start
        // value without a rounding rest from the sine.
        if (t > 0 && t < 1) {
            // vibrato counts half waves, and 1 - t shrinks them. With vibrato 2 the wave is 0.75
            // at t = 0.25 and -0.25 at t = 0.75; an elasticity of 0.5 halves the latter to -0.125.
            wave = (1 - t) * std::sin(std::numbers::pi_v<float> * float(vibrato) * t);
            if (wave < 0) wave *= elasticity;
        }
        set(start + punch * wave);
    }

private:
    TweenGetter<Vec3> get;
    TweenSetter<Vec3> set;
    Vec3 punch, start{};
    int vibrato;
    float elasticity;
};

// Straight path from start to end with a parabola per hop added to y.
class JumpProperty : public Property {
public:
    JumpProperty(TweenGetter<Vec3> g, TweenSetter<Vec3> s, Vec3 e, float p, int j)
        : get(std::move(g)), set(std::move(s)), end(e), power(p), jumps(std::max(j, 1)) {}
    void Capture() override { start = get(); }
    void Apply(float t) override {
        Vec3 p = Vec3::Lerp(start, end, t);
        float phase = Clamp01(t) * float(jumps);
        // f is the progress within the current hop, and 4f(1 - f) is 0 at both ends and 1 in the
        // middle. With 2 jumps, t = 0.25 gives f = 0.5 and the full power; t = 0.5 gives f = 0,
        // the landing between hops.
        float f = phase - std::floor(phase);
        if (t >= 1) f = 0;
        p.y += power * 4 * f * (1 - f);
        set(p);
    }

private:
    TweenGetter<Vec3> get;
    TweenSetter<Vec3> set;
    Vec3 end, start{};
    float power;
    int jumps;
};

// Maps progress to a count of visible characters and lets RichTextReveal build the text for it.
class TypingProperty : public Property {
public:
    TypingProperty(TextSetter s, std::string m, ScrambleMode sm, std::string chars)
        : set(std::move(s)), markup(std::move(m)), total(RichTextReveal::VisibleLength(markup)), scramble(sm),
          scrambleChars(std::move(chars)) {}
    void Capture() override {}
    void Apply(float t) override {
        // The small addend keeps float error from holding a character back: 2.99995 still counts
        // as 3. Clamping keeps n within 0 and total for overshooting eases.
        auto n = static_cast<size_t>(std::floor(Clamp01(t) * float(total) + 1e-4f));
        // Scrambled text changes every frame; plain typing only when a character appears.
        if (n == written && scramble == ScrambleMode::None) return;
        written = n;
        set(RichTextReveal::Reveal(markup, n, n >= total ? ScrambleMode::None : scramble, scrambleChars));
    }

private:
    TextSetter set;
    std::string markup;
    // Must stay declared after markup, because its initializer reads that member.
    size_t total;
    ScrambleMode scramble;
    std::string scrambleChars;
    // No real count equals this, so the first Apply writes even when n is 0 and replaces whatever
    // text was there.
    size_t written = size_t(-1);
};

// Counts between two integers, or shows scrambled text until the end is reached.
class NumberProperty : public Property {
public:
    NumberProperty(TextSetter s, int f, int t, ScrambleMode sm, std::function<std::string(int)> fmt, std::string chars)
        : set(std::move(s)), from(f), to(t), scramble(sm), format(std::move(fmt)), scrambleChars(std::move(chars)) {
        if (!format) format = [](int v) { return std::to_string(v); };
    }
    void Capture() override {}
    void Apply(float t) override {
        // The length comes from the formatted final value, so the text does not change width while
        // scrambling.
        if (scramble != ScrambleMode::None && t < 1) {
            set(RichTextReveal::ScrambleText(RichTextReveal::VisibleLength(format(to)), scramble, scrambleChars));
            return;
        }
        // Doubles hold the difference of two ints without overflow. The result is rounded to
        // nearest: 0 to 10 at t = 0.25 is 2.5 and shows 3. From t = 1 on, `to` itself is written,
        // so an overshooting ease does not count past it.
        double v = double(from) + (double(to) - double(from)) * double(t);
        set(format(t >= 1 ? to : static_cast<int>(std::lround(v))));
    }

private:
    TextSetter set;
    int from, to;
    ScrambleMode scramble;
    std::function<std::string(int)> format;
    std::string scrambleChars;
};

// Registers the state and returns a handle to it. The handle refers to the state weakly, so the
// manager's reference is what keeps the tween running once the caller's is gone.
Tween Start(std::shared_ptr<TweenState> s, Object* target = nullptr) {
    auto m = CurrentManager();
    if (!m || m->Closed()) return {};
    m->Add(s);
    Tween t(s);
    if (target) t.SetTarget(target);
    return t;
}

// p may be null, as for Delay: the state then only takes time. A negative duration becomes 0.
Tween Make(std::unique_ptr<Property> p, float duration, Object* target) {
    auto s = std::make_shared<TweenState>(false);
    s->property = std::move(p);
    s->duration = std::max(0.f, duration);
    return Start(std::move(s), target);
}

// T is deduced from std::function arguments; callers that pass lambdas must name it.
template <class T>
Tween MakeValue(Object* target, TweenGetter<T> get, TweenSetter<T> set, T end, float duration) {
    if (!get || !set) return {};
    return Make(std::make_unique<ValueProperty<T>>(std::move(get), std::move(set), end), duration, target);
}

// One world axis of an object's position.
Tween MoveAxis(GameObject* go, float Vec3::*axis, float end, float d) {
    if (!go) return {};
    return MakeValue<float>(go, [go, axis] { return go->Position().*axis; },
                            [go, axis](float v) {
                                // Reads the whole position anew on each write and changes one
                                // axis, so MoveX and MoveY can run on the same object together.
                                Vec3 p = go->Position();
                                p.*axis = v;
                                go->SetPosition(p);
                            },
                            end, d);
}

// Counts the tweens for which fn returns true; 0 without a manager.
template <class Fn>
int EachTop(Fn&& fn) {
    auto m = CurrentManager();
    return m ? m->ForEach(std::forward<Fn>(fn)) : 0;
}

}  // namespace

Tween Tweens::To(TweenGetter<float> g, TweenSetter<float> s, float end, float d) { return MakeValue(nullptr, g, s, end, d); }
Tween Tweens::To(TweenGetter<Vec2> g, TweenSetter<Vec2> s, Vec2 end, float d) { return MakeValue(nullptr, g, s, end, d); }
Tween Tweens::To(TweenGetter<Vec3> g, TweenSetter<Vec3> s, Vec3 end, float d) { return MakeValue(nullptr, g, s, end, d); }
Tween Tweens::To(TweenGetter<Color> g, TweenSetter<Color> s, Color end, float d) { return MakeValue(nullptr, g, s, end, d); }
// Unlike the object shapes below, a null o is not rejected: the tween runs unbound.
Tween Tweens::To(Object* o, TweenGetter<float> g, TweenSetter<float> s, float end, float d) { return MakeValue(o, g, s, end, d); }
Tween Tweens::To(Object* o, TweenGetter<Vec2> g, TweenSetter<Vec2> s, Vec2 end, float d) { return MakeValue(o, g, s, end, d); }
Tween Tweens::To(Object* o, TweenGetter<Vec3> g, TweenSetter<Vec3> s, Vec3 end, float d) { return MakeValue(o, g, s, end, d); }
Tween Tweens::To(Object* o, TweenGetter<Color> g, TweenSetter<Color> s, Color end, float d) { return MakeValue(o, g, s, end, d); }

Tween Tweens::Delay(float duration) { return Make(nullptr, duration, nullptr); }

Sequence Tweens::Sequence() {
    auto s = std::make_shared<TweenState>(true);
    Tween t = Start(s);
    // Built from the handle Start returned, not from s, so that a refused state does not reach the
    // caller.
    return engine::Sequence(t.Lock());
}

Tween Tweens::Move(GameObject* go, Vec3 end, float d) {
    if (!go) return {};
    return MakeValue<Vec3>(go, [go] { return go->Position(); }, [go](Vec3 v) { go->SetPosition(v); }, end, d);
}
Tween Tweens::MoveX(GameObject* go, float x, float d) { return MoveAxis(go, &Vec3::x, x, d); }
Tween Tweens::MoveY(GameObject* go, float y, float d) { return MoveAxis(go, &Vec3::y, y, d); }
Tween Tweens::LocalMove(GameObject* go, Vec3 end, float d) {
    if (!go) return {};
    return MakeValue<Vec3>(go, [go] { return go->localPosition; }, [go](Vec3 v) { go->localPosition = v; }, end, d);
}
Tween Tweens::LocalMoveX(GameObject* go, float x, float d) {
    if (!go) return {};
    return MakeValue<float>(go, [go] { return go->localPosition.x; }, [go](float v) { go->localPosition.x = v; }, x, d);
}
Tween Tweens::LocalMoveY(GameObject* go, float y, float d) {
    if (!go) return {};
    return MakeValue<float>(go, [go] { return go->localPosition.y; }, [go](float v) { go->localPosition.y = v; }, y, d);
}
Tween Tweens::Scale(GameObject* go, Vec3 end, float d) {
    if (!go) return {};
    return MakeValue<Vec3>(go, [go] { return go->localScale; }, [go](Vec3 v) { go->localScale = v; }, end, d);
}
Tween Tweens::Scale(GameObject* go, float uniform, float d) { return Scale(go, Vec3(uniform, uniform, uniform), d); }
// Interpolates the plain number: from 350 to 10 it turns back through 340 degrees instead of on
// through 20.
Tween Tweens::Rotate(GameObject* go, float degrees, float d) {
    if (!go) return {};
    return MakeValue<float>(go, [go] { return go->localRotation; }, [go](float v) { go->localRotation = v; }, degrees, d);
}

// Linear because the damped sine already shapes the motion; the default ease would distort the
// spacing of the swings.
Tween Tweens::Punch(TweenGetter<Vec3> get, TweenSetter<Vec3> set, Vec3 punch, float d, int vibrato, float elasticity) {
    if (!get || !set) return {};
    return Make(std::make_unique<PunchProperty>(std::move(get), std::move(set), punch, vibrato, elasticity), d, nullptr)
        .SetEase(Ease::Linear);
}
Tween Tweens::PunchScale(GameObject* go, Vec3 punch, float d, int vibrato, float elasticity) {
    if (!go) return {};
    return Punch([go] { return go->localScale; }, [go](Vec3 v) { go->localScale = v; }, punch, d, vibrato, elasticity)
        .SetTarget(go);
}

// Keeps the default ease, which therefore also sets the timing of the hops.
Tween Tweens::Jump(TweenGetter<Vec3> get, TweenSetter<Vec3> set, Vec3 end, float power, int jumps, float d) {
    if (!get || !set) return {};
    return Make(std::make_unique<JumpProperty>(std::move(get), std::move(set), end, power, jumps), d, nullptr);
}
Tween Tweens::Jump(GameObject* go, Vec3 end, float power, int jumps, float d) {
    if (!go) return {};
    return Jump([go] { return go->Position(); }, [go](Vec3 v) { go->SetPosition(v); }, end, power, jumps, d).SetTarget(go);
}

Tween Tweens::Typing(TextSetter set, std::string markup, float d, ScrambleMode scramble, std::string chars) {
    if (!set) return {};
    return Make(std::make_unique<TypingProperty>(std::move(set), std::move(markup), scramble, std::move(chars)), d, nullptr)
        .SetEase(Ease::Linear);
}

Tween Tweens::Number(TextSetter set, int from, int to, float d, ScrambleMode scramble, std::function<std::string(int)> format,
                     std::string chars) {
    if (!set) return {};
    return Make(std::make_unique<NumberProperty>(std::move(set), from, to, scramble, std::move(format), std::move(chars)), d,
                nullptr);
}

// Matches by instance ID, not by pointer. Tweens inside a sequence are skipped by the walk, even
// if their target matches.
int Tweens::Kill(Object* target, bool complete) {
    if (!target) return 0;
    uint64_t id = target->GetInstanceID();
    return EachTop([&](TweenState& s) {
        if (s.targetId != id) return false;
        s.KillNow(complete);
        return true;
    });
}

// The count covers each match, including tweens that were already complete.
int Tweens::Complete(Object* target) {
    if (!target) return 0;
    uint64_t id = target->GetInstanceID();
    return EachTop([&](TweenState& s) {
        if (s.targetId != id) return false;
        Tween(s.weak_from_this()).Complete();
        return true;
    });
}

int Tweens::KillById(const std::string& id, bool complete) {
    return EachTop([&](TweenState& s) {
        if (s.id != id) return false;
        s.KillNow(complete);
        return true;
    });
}

int Tweens::KillAll(bool complete) {
    return EachTop([&](TweenState& s) {
        s.KillNow(complete);
        return true;
    });
}

// Paused tweens do not count, nor do completed ones that are still kept.
bool Tweens::IsTweening(Object* target) {
    if (!target) return false;
    uint64_t id = target->GetInstanceID();
    return EachTop([&](TweenState& s) { return s.targetId == id && s.playing && !s.complete; }) > 0;
}

int Tweens::ActiveCount() {
    auto m = CurrentManager();
    return m ? int(m->Count()) : 0;
}

}  // namespace engine

/*
 * Simulates bursts of dots as offsets from the object and draws them as circles that shrink and
 * fade with age. Play restarts the burst timer and emits at once; Update then ages and moves the
 * dots and, when looping, emits again. Paint and DrawWorld share DrawDots and differ only in the
 * centre, scale and alpha they pass.
 */
#include "engine/ui/ParticleSystem.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing = true;
    sinceBurst = 0;
    Burst();
}

void ParticleSystem::Stop() { playing = false; }

void ParticleSystem::Clear() { dots.clear(); }

void ParticleSystem::Burst() {
    // Even spread with a turn per burst: deterministic, so tests and screenshots repeat.
    float turn = float(bursts++) * 0.7f;
    for (int i = 0; i < burstCount; ++i) {
        float a = turn + float(i) * 6.2831853f / float(std::max(1, burstCount));
        // (i * 7) % 5 runs 0, 2, 4, 1, 3, so neighbouring dots get different speeds, from 0.6 to
        // 1.0 of startSpeed.
        float sp = startSpeed * (0.6f + 0.4f * float((i * 7) % 5) / 4.f);
        dots.push_back({{0, 0}, {std::cos(a) * sp, std::sin(a) * sp}, 0});
    }
}

void ParticleSystem::Update() {
    float dt = Time::DeltaTime();
    for (auto& d : dots) {
        d.age += dt;
        d.offset += d.velocity * dt;
    }
    // Ageing and expiry come before the playing test, so dots already in flight finish after Stop.
    std::erase_if(dots, [this](const Dot& d) { return d.age >= lifetime; });
    if (!playing) return;
    sinceBurst += dt;
    if (sinceBurst >= duration) {
        if (loop) {
            sinceBurst = 0;
            Burst();
        } else playing = false;
    }
}

void ParticleSystem::DrawDots(Painter& p, Vec2 centre, float unit, float alpha) {
    for (auto& d : dots) {
        // Runs from 1 at birth to 0 at expiry; a dot ends at half its starting radius.
        float life = lifetime > 0 ? 1 - d.age / lifetime : 0;
        Color c{startColor.r * color.r, startColor.g * color.g, startColor.b * color.b, startColor.a * color.a * life * alpha};
        p.FillCircle(centre + d.offset * unit, startSize * unit * (0.5f + 0.5f * life), c, 16);
    }
}

void ParticleSystem::Paint(Painter& p, float alpha) { DrawDots(p, {0, 0}, 100, alpha); }

void ParticleSystem::DrawWorld(Painter& p) { DrawDots(p, gameObject()->Position().xy(), 1, 1); }

}  // namespace engine

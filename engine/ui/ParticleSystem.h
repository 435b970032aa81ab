#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Painter.h"

namespace engine {

// Stand-in for particle effects: a burst of dots flying out from the object and fading.
// Under a canvas it draws in canvas units, elsewhere in world units.
class ParticleSystem : public Graphic, public IWorldDrawable {
public:
    Color startColor = Color::White();
    std::string materialName;  // kept for the effects that pick a look by material
    float duration = 1;        // seconds between bursts when looping
    bool loop = false;
    bool playOnAwake = false;
    int burstCount = 12;
    float startSpeed = 2;     // units per second (world) or per second x 100 (canvas)
    float startSize = 0.15f;  // world units; x 100 on a canvas
    float lifetime = 0.7f;
    int sortingOrder = 0;

    ParticleSystem() { raycastTarget = false; }

    void Play();
    void Stop();  // no new bursts; live dots finish
    void Clear();
    bool IsPlaying() const { return playing || !dots.empty(); }
    int ParticleCount() const { return int(dots.size()); }

    void Awake() override;
    void Update() override;
    void Paint(Painter& p, float alpha) override;
    void DrawWorld(Painter& p) override;
    int DrawOrder() const override { return sortingOrder; }

private:
    struct Dot {
        Vec2 offset, velocity;
        float age;
    };
    void Burst();
    void DrawDots(Painter& p, Vec2 centre, float unit, float alpha);
    std::vector<Dot> dots;
    bool playing = false;
    float sinceBurst = 0;
    int bursts = 0;
};

}  // namespace engine

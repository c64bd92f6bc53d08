#pragma once
// Particle effects, simulated in game time without any drawing: the renderer
// reads `particles()` of every active system. Child systems are ordinary
// systems on child objects; `isAlive(true)` asks them too.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bf {

struct Particle {
    Vec3 position;  // world
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
};

class ParticleSystem : public Behaviour<ParticleSystem> {
public:
    // Settings.
    float duration = 1;          // seconds of emission per play
    bool looping = false;
    bool playOnEnable = true;
    float startLifetime = 1;
    float startSize = 1;         // times the object's scale
    float startSpeed = 1;
    float emissionRate = 10;     // particles per second while emitting
    int burst = 0;               // particles emitted at once when playing starts
    float spreadDegrees = 180;   // cone half-angle around the object's +Z; 180 is a sphere
    float gravityModifier = 0;   // times 9.81 downwards
    float sizeGrowth = 0;        // size gained per second of age
    int maxParticles = 1000;
    Colour colour;
    Colour endColour{1, 1, 1, 0};
    // Scales the number emitted (quality levels lower it).
    static void setDetail(float d) { detail_ = d < 0 ? 0 : d; }
    static float detail() { return detail_; }

    void play();
    void stop();                 // stops emitting; live particles run out
    void clear();
    bool isEmitting() const { return *emitting_; }
    int particleCount() const { return int(particles_->size()); }
    // Emitting or holding live particles; with children, any child system too.
    bool isAlive(bool withChildren = true) const;
    const std::vector<Particle>& particles() const { return *particles_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void emit(int count);
    static inline float detail_ = 1;
    Transient<std::vector<Particle>> particles_;
    Transient<bool> emitting_;
    Transient<float> elapsed_;
    Transient<float> carry_;
    Transient<uint32_t> rng_;
};

}  // namespace bf

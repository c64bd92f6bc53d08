/*
 * Simulates particles: play() emits a burst, and onUpdate() ages and moves the live ones, drops
 * the expired, then emits more at the set rate. New particles come from emit(), which enforces
 * maxParticles and stores world positions, so they do not follow the object afterwards. Stopping
 * ends emission but lets live particles run out, while disabling removes them at once.
 */
#include "engine/core/particles.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace bf {
namespace {
float next01(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return float(s >> 8) / float(1u << 24);
}
}  // namespace

void ParticleSystem::play() {
    *emitting_ = true;
    *elapsed_ = 0;
    *carry_ = 0;
    // Seeded only while zero, so a replay continues the random stream instead of repeating it.
    if (*rng_ == 0) *rng_ = 0x9e3779b9u ^ uint32_t(reinterpret_cast<uintptr_t>(this));
    emit(int(std::lround(float(burst) * detail_)));
}

void ParticleSystem::stop() { *emitting_ = false; }

void ParticleSystem::clear() { particles_->clear(); }

bool ParticleSystem::isAlive(bool withChildren) const {
    if (*emitting_ || !particles_->empty()) return true;
    if (!withChildren) return false;
    std::vector<ParticleSystem*> all;
    gameObject().getAllInChildren(all, false);
    for (auto* p : all)
        if (p != this && (p->isEmitting() || p->particleCount() > 0)) return true;
    return false;
}

void ParticleSystem::onEnable() {
    if (playOnEnable) play();
}

void ParticleSystem::onDisable() {
    *emitting_ = false;
    particles_->clear();
}

void ParticleSystem::emit(int count) {
    const GameObject& o = gameObject();
    Vec3 origin = o.position();
    Quat rot = o.rotation();
    float spread = std::fmin(spreadDegrees, 180.f) * kDeg2Rad;
    // Sizes follow the object's scale, so a scaled effect draws scaled.
    float size = startSize * o.lossyScale().x;
    for (int i = 0; i < count && int(particles_->size()) < maxParticles; ++i) {
        uint32_t& s = *rng_;
        // A direction within the cone around +Z.
        float cosA = 1 - next01(s) * (1 - std::cos(spread));
        // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone: at 60
        // degrees a draw of 0.5 gives cosA 0.75, about 41 degrees.
        float sinA = std::sqrt(std::fmax(0.f, 1 - cosA * cosA));
        float phi = next01(s) * 2 * kPi;
        Vec3 dir = rot * Vec3{sinA * std::cos(phi), sinA * std::sin(phi), cosA};
        particles_->push_back({origin, dir * startSpeed, 0, startLifetime, size});
    }
}

void ParticleSystem::onUpdate() {
    float dt = scene()->time().deltaTime;
    auto& ps = *particles_;
    Vec3 g{0, -9.81f * gravityModifier, 0};
    for (auto& p : ps) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.size += sizeGrowth * dt;
    }
    std::erase_if(ps, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!*emitting_) return;
    *elapsed_ += dt;
    // The unused fraction waits in carry_: at 10 per second and dt 0.016 a frame wants 0.16, so
    // the seventh reaches 1.12, emits one and keeps 0.12.
    float want = emissionRate * detail_ * dt + *carry_;
    int n = int(want);
    *carry_ = want - float(n);
    emit(n);
    if (!looping && *elapsed_ >= duration) *emitting_ = false;
}

}  // namespace bf

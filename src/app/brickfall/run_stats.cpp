/*
 * Measures a running game from inside its scene. The fixed step adds up physics times and looks
 * for broken numbers now and then. The block measures compare the bricks in the scene now with the
 * places stored by recordBlockPlaces, which has to be called first; without it they report 0.
 */
#include "app/brickfall/run_stats.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "game/buildings/vocabulary.h"

namespace bf::app {
namespace {

constexpr long long kStepsBetweenLooks = 50;  // a game second

// Inactive objects are out of the simulation: nothing moves them.
long long countNonFinite(const GameObject& o) {
    // Returning here leaves out the children too, so a whole inactive branch is skipped.
    if (!o.activeInHierarchy()) return 0;
    long long n = 0;
    auto check = [&](float v) { n += std::isfinite(v) ? 0 : 1; };
    Vec3 p = o.localPosition(), s = o.localScale();
    Quat q = o.localRotation();
    // Counts values, not objects: one object adds up to 10 for its transform and 6 more for a
    // body.
    for (float v : {p.x, p.y, p.z, s.x, s.y, s.z, q.x, q.y, q.z, q.w}) check(v);
    if (const RigidBody* b = o.get<RigidBody>()) {
        Vec3 v = b->velocity(), w = b->angularVelocity();
        for (float x : {v.x, v.y, v.z, w.x, w.y, w.z}) check(x);
    }
    for (auto& c : o.children()) n += countNonFinite(*c);
    return n;
}

}  // namespace

void FirstBrickContact::onContactBegin(const Contact& contact) {
    // The first brick contact wins; later ones leave the point alone.
    if (!point && contact.other && contact.other->tag() == vocab::kTagBrick) point = contact.point;
}

void RunStats::fixedStep(Scene& scene, float) {
    // Registered after the physics world, so its step of this fixed step is done.
    if (auto* world = scene.service<PhysicsWorld>()) {
        double ms = world->lastStepMs();
        ++steps;
        stepMsTotal += ms;
        stepMsMax = std::max(stepMsMax, ms);
    }
    // Looks at steps 0, 50, 100 and so on, the very first included. A value that stays broken is
    // counted again at each look.
    if (fixedSteps_++ % kStepsBetweenLooks == 0)
        for (auto& r : scene.roots()) nonFinite += countNonFinite(*r);
}

long long RunStats::nonFiniteFound(const Scene& scene) const {
    const auto* world = scene.service<PhysicsWorld>();
    return nonFinite + (world ? world->stats().nonFinite : 0);
}

void RunStats::recordBlockPlaces(Scene& scene) {
    places_.clear();
    // The block's address is only a key for lookups. Recorded blocks may be gone later, so the
    // stored pointers must not be followed.
    for (GameObject* b : scene.findAllWithTag(vocab::kTagBrick)) places_[b] = b->position();
}

double RunStats::maxDisplacement(const Scene& scene) const {
    double worst = 0;
    for (GameObject* b : scene.findAllWithTag(vocab::kTagBrick)) {
        auto it = places_.find(b);
        if (it != places_.end())
            worst = std::max(worst, double(distance(b->position(), it->second)));
    }
    return worst;
}

long long RunStats::blocksMoved(const Scene& scene, double dist) const {
    long long whole = 0, moved = 0;
    for (GameObject* b : scene.findAllWithTag(vocab::kTagBrick)) {
        auto it = places_.find(b);
        // A brick that was not recorded has no place to compare with. Counting it as whole would
        // hide one that is gone.
        if (it == places_.end()) continue;
        ++whole;
        if (double(distance(b->position(), it->second)) > dist) ++moved;
    }
    // With 100 recorded, 97 still whole and 5 of those moved, the result is 5 + 3 = 8.
    return moved + (static_cast<long long>(places_.size()) - whole);
}

double RunStats::maxDisplacementBeyond(const Scene& scene, Vec3 point, double radius) const {
    double worst = 0;
    for (GameObject* b : scene.findAllWithTag(vocab::kTagBrick)) {
        auto it = places_.find(b);
        // The radius is tested against the recorded place, not the present one, so a near block
        // thrown far away does not count as distant damage.
        if (it != places_.end() && double(distance(it->second, point)) > radius)
            worst = std::max(worst, double(distance(b->position(), it->second)));
    }
    return worst;
}

long long RunStats::floating(Scene& scene) {
    const PhysicsWorld* world = scene.service<PhysicsWorld>();
    if (!world) return 0;
    long long n = 0;
    for (const char* tag : {vocab::kTagBrick, vocab::kTagBrickPart})
        for (GameObject* o : scene.findAllWithTag(tag)) {
            const RigidBody* b = o->activeInHierarchy() ? o->get<RigidBody>() : nullptr;
            // Only sleeping bodies count: a block still falling also has no joint or contact, but
            // it is awake.
            if (b && b->isSleeping() && !world->isJointed(*b) && !world->isTouching(*b)) ++n;
        }
    return n;
}

}  // namespace bf::app

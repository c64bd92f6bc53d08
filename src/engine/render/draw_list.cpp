/*
 * Turns a scene into the ordered work of one frame. gatherScene walks the object tree and collects
 * meshes with their world bounds, enabled cameras and particle quads. For one camera's eye and
 * direction, buildDrawList then splits the meshes into solid and see-through ones, sorts them by
 * depth and packs their matrices into one shared instance array that the batches index. Its
 * scratch lists hold pointers into the gathered items, so these must not change while it runs.
 * viewOf supplies the camera's matrices.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/render/materials.h"

namespace bf::render {

// Maps z = -nearZ to -1 and z = -farZ to 1 after the divide by w, which is -z. With near 1 and far
// 3, m[2][2] is -2 and m[3][2] is -3: z = -1 gives -1/1 and z = -3 gives 3/3. The first index is
// the column.
Mat4 glPerspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    Mat4 p;
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    p.m[2][2] = (farZ + nearZ) / (nearZ - farZ);
    p.m[2][3] = -1;
    p.m[3][2] = 2 * farZ * nearZ / (nearZ - farZ);
    p.m[3][3] = 0;
    return p;
}

// Sets one entry, so it relies on a new Mat4 being the identity.
Mat4 flipZ() {
    Mat4 m;
    m.m[2][2] = -1;
    return m;
}

View viewOf(const Camera& camera) {
    const GameObject& o = camera.gameObject();
    View v;
    v.view = flipZ() * camera.view();
    v.projection = glPerspective(camera.fieldOfView, camera.aspect(), camera.nearClip, camera.farClip);
    v.position = o.position();
    Quat r = o.rotation();
    v.forward = r * Vec3::forward();
    v.right = r * Vec3::right();
    v.up = r * Vec3::up();
    v.tanHalfFovY = std::tan(camera.fieldOfView * kDeg2Rad * 0.5f);
    v.aspect = camera.aspect();
    return v;
}

namespace {

Colour lerp(const Colour& a, const Colour& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void gatherObject(const GameObject& o, SceneItems& out, std::vector<std::pair<int, const Camera*>>& cams) {
    if (!o.activeInHierarchy()) return;
    // The first filter and the first renderer win; later ones on the same object are passed over.
    const MeshFilter* filter = nullptr;
    const MeshRenderer* renderer = nullptr;
    for (auto& c : o.components()) {
        const Component* p = c.get();
        if (auto* f = dynamic_cast<const MeshFilter*>(p)) {
            if (!filter) filter = f;
        } else if (auto* r = dynamic_cast<const MeshRenderer*>(p)) {
            if (!renderer) renderer = r;
        } else if (auto* cam = dynamic_cast<const Camera*>(p)) {
            if (cam->enabled()) cams.emplace_back(cam->depth, cam);
        } else if (auto* ps = dynamic_cast<const ParticleSystem*>(p)) {
            if (!ps->enabled()) continue;
            for (const Particle& q : ps->particles()) {
                // A particle without a lifetime gets the end colour, which also avoids dividing by
                // zero; age 1 of lifetime 4 gives t = 0.25.
                float t = q.lifetime > 0 ? std::clamp(q.age / q.lifetime, 0.0f, 1.0f) : 1.0f;
                out.particles.push_back({q.position, q.size, lerp(ps->colour, ps->endColour, t)});
            }
        }
    }
    if (filter && renderer && renderer->enabled() && filter->mesh && !filter->mesh->indices.empty()) {
        Renderable r;
        r.mesh = filter->mesh;
        r.material = materialIndex(renderer->material);
        r.model = o.localToWorld();
        Vec3 lo = r.mesh->boundsMin(), hi = r.mesh->boundsMax();
        r.centre = r.model.transformPoint((lo + hi) * 0.5f);
        Vec3 s = o.lossyScale();
        // The largest axis keeps the sphere from being too small under uneven scale: a 2 by 2 by 2
        // box has half diagonal 1.73, and scale (1, -3, 1) makes it 5.2.
        float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        r.radius = (hi - lo).length() * 0.5f * k;
        out.renderables.push_back(std::move(r));
    }
    for (auto& ch : o.children()) gatherObject(*ch, out, cams);
}

struct KeyHash {
    size_t operator()(const std::pair<const Mesh*, int>& k) const {
        return std::hash<const void*>()(k.first) * 31 + size_t(k.second);
    }
};

}  // namespace

void gatherScene(const Scene& scene, SceneItems& out) {
    out.renderables.clear();
    out.cameras.clear();
    out.particles.clear();
    std::vector<std::pair<int, const Camera*>> cams;
    for (auto& root : scene.roots()) gatherObject(*root, out, cams);
    std::stable_sort(cams.begin(), cams.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& c : cams) out.cameras.push_back(c.second);
}

namespace {
void growCasters(DrawList& out, const Renderable& r) {
    Vec3 e{r.radius, r.radius, r.radius};
    Vec3 lo = r.centre - e, hi = r.centre + e;
    // The first caster starts the box, so corners left from an earlier build don't count.
    if (!out.hasCasters) {
        out.castersMin = lo;
        out.castersMax = hi;
        out.hasCasters = true;
    }
    out.castersMin = {std::min(out.castersMin.x, lo.x), std::min(out.castersMin.y, lo.y), std::min(out.castersMin.z, lo.z)};
    out.castersMax = {std::max(out.castersMax.x, hi.x), std::max(out.castersMax.y, hi.y), std::max(out.castersMax.z, hi.z)};
}

// Puts the items' matrices into out.instances from `next` on, one batch per
// (mesh, material) in order of first appearance, each batch keeping the items' order.
size_t appendGrouped(const std::vector<const Renderable*>& items, size_t next, DrawList& out,
                     std::vector<Batch>& batches) {
    // Grouping starts anew on each call, so a pair already batched in an earlier slice gets
    // another batch here.
    std::unordered_map<std::pair<const Mesh*, int>, size_t, KeyHash> group;
    const size_t firstBatch = batches.size();
    std::vector<size_t> which(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const Renderable& r = *items[i];
        auto [it, fresh] = group.try_emplace({r.mesh.get(), r.material}, batches.size());
        if (fresh) batches.push_back({r.mesh.get(), r.mesh, r.material, 0, 0});
        ++batches[it->second].count;
        which[i] = it->second;
    }
    // Counts become offsets, and count goes back to zero to serve as the fill cursor below. Items
    // A, B, A from next = 0 give A first 0 and B first 2, and the matrices land as A, A, B.
    for (size_t b = firstBatch; b < batches.size(); ++b) {
        batches[b].first = next;
        next += batches[b].count;
        batches[b].count = 0;
    }
    out.instances.resize(next);
    for (size_t i = 0; i < items.size(); ++i) {
        Batch& b = batches[which[i]];
        out.instances[b.first + b.count++] = items[i]->model;
    }
    return next;
}
}  // namespace

void buildDrawList(const std::vector<Renderable>& items, Vec3 eye, Vec3 forward, DrawList& out) {
    out.instances.clear();
    out.opaque.clear();
    out.transparent.clear();
    out.hasCasters = false;

    std::vector<const Renderable*> solid, glass;
    for (const Renderable& r : items) {
        if (material(r.material).transparent) {
            glass.push_back(&r);
            continue;
        }
        solid.push_back(&r);
        // Casters are picked by size and distance, also behind the eye, since their shadows can
        // still fall into view.
        if (r.radius <= kLargestCasterRadius && distance(r.centre, eye) <= kShadowDistance) growCasters(out, r);
    }
    auto depth = [&](const Renderable* r) { return dot(r->centre - eye, forward); };
    // Nearest first, so the depth test throws away most of what lies behind.
    std::stable_sort(solid.begin(), solid.end(),
                     [&](const Renderable* a, const Renderable* b) { return depth(a) < depth(b); });
    size_t next = appendGrouped(solid, 0, out, out.opaque);

    std::stable_sort(glass.begin(), glass.end(),
                     [&](const Renderable* a, const Renderable* b) { return depth(a) > depth(b); });
    // Equal slices are neighbours after the sort, so a run ends at the first other slice. Depths
    // 7.5, 6.2 and 5.9 fall in slices 2, 2 and 1: two runs, the farther one appended first.
    for (size_t i = 0; i < glass.size();) {
        float slice = std::floor(depth(glass[i]) / kGlassSlice);
        size_t j = i;
        while (j < glass.size() && std::floor(depth(glass[j]) / kGlassSlice) == slice) ++j;
        std::vector<const Renderable*> run(glass.begin() + long(i), glass.begin() + long(j));
        next = appendGrouped(run, next, out, out.transparent);
        i = j;
    }
}

// Particles at equal depth may come out in either order, as this sort is not stable.
void sortBackToFront(std::vector<ParticleDraw>& particles, Vec3 eye, Vec3 forward) {
    std::sort(particles.begin(), particles.end(), [&](const ParticleDraw& a, const ParticleDraw& b) {
        return dot(a.position - eye, forward) > dot(b.position - eye, forward);
    });
}

}  // namespace bf::render

// Generating a building: the universal generator's first frame for N
// placeholders of all six kinds in all six tilts and many headings.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/mesh.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "game/buildings/universal_building_generator.h"
#include "game/scene/block_table.h"

namespace {

using namespace bf;

// Block templates with only what the generator needs: mesh, collider, body.
struct BareTemplates {
    // Slots are indexed by the numeric value of the kind, not by table order, and each owns its
    // template.
    std::unique_ptr<GameObject> blocks[vocab::kBlockKindCount];
    BareTemplates() {
        for (const auto& def : kBlockDefs) {
            auto t = std::make_unique<GameObject>(def.templateName);
            t->add<MeshFilter>(blockMesh(def.kind));
            t->add<MeshRenderer>(def.material);
            t->add<BoxCollider>(def.size);
            t->add<RigidBody>().setMass(def.mass);
            blocks[size_t(def.kind)] = std::move(t);
        }
    }
};

// Builds n placeholder children and then attaches the generator, which gets one template per kind.
// The generator does not run here; it waits for the first frame of a scene holding a copy.
std::unique_ptr<GameObject> makeModel(int n, const BareTemplates& templates) {
    const float tilts[6][2] = {{0, 0}, {180, 0}, {90, 0}, {-90, 0}, {0, 90}, {0, -90}};
    auto model = std::make_unique<GameObject>("bench_building");
    for (int i = 0; i < n; ++i) {
        // The kind advances with every placeholder.
        const auto& def = kBlockDefs[size_t(i % vocab::kBlockKindCount)];
        GameObject& p = model->createChild(std::string(vocab::names(def.kind).nameTest) + "001");
        // Replaces the table-derived name set just above, for this kind alone.
        if (def.kind == vocab::BlockKind::WallSmall) p.name = "wall_block_x_4.001";
        // Fills layers of 20 by 20 at a spacing of 5, with layers 3 apart. For i = 425 that gives
        // x = 25, y = 3, z = 5.
        p.setLocalPosition({float(i % 20) * 5, float(i / 400) * 3, float((i / 20) % 20) * 5});
        // The tilt moves on only after a full round of kinds, so with six kinds every kind meets
        // every tilt within 36 placeholders.
        const float* t = tilts[(i / vocab::kBlockKindCount) % 6];
        // Steps of 37 share no factor with 360, so 360 different headings come up before one
        // repeats; i = 10 gives 370 % 360 = 10.
        p.setLocalRotation(Quat::euler(t[0], float((i * 37) % 360), t[1]));
        p.add<MeshFilter>(blockMesh(def.kind));
    }
    auto& g = model->add<UniversalBuildingGenerator>();
    for (const auto& k : vocab::kBlockKinds) g.templateOf(k.kind) = *templates.blocks[size_t(k.kind)];
    return model;
}

void BM_GenerateBuilding(benchmark::State& state) {
    const int n = int(state.range(0));
    BareTemplates templates;
    auto model = makeModel(n, templates);
    for (auto _ : state) {
        state.PauseTiming();
        // The frame uses up the placeholders, so each iteration needs a new scene and a new copy,
        // both made off the clock.
        auto scene = std::make_unique<Scene>();
        scene->instantiate(*model);
        state.ResumeTiming();
        scene->frame(0);  // the generator runs; placeholders go at the frame's end
        state.PauseTiming();
        // The copied model stays a root beside its n blocks: 500 placeholders must leave 501
        // roots.
        if (scene->roots().size() != size_t(n) + 1) state.SkipWithError("blocks missing");
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GenerateBuilding)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

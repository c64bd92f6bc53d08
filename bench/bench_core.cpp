#include <benchmark/benchmark.h>

#include "engine/core/scene.h"

using namespace bf;

namespace {
class Spinner : public Behaviour<Spinner> {
public:
    float angle = 0;
    void onUpdate() override { angle += scene()->time().deltaTime; }
};
}  // namespace

// A frame over N active objects with one behaviour each, beside M pooled
// ones lying inactive (made first, as the pool makes its copies first).
static void BM_Frame(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < state.range(1); ++i) {
        GameObject& o = scene.create("pooled");
        o.add<Spinner>();
        o.setActive(false);
    }
    for (int i = 0; i < state.range(0); ++i) scene.create("o").add<Spinner>();
    scene.frame(1.0f / 60);
    for (auto _ : state) scene.frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame)
    ->Args({10000, 0})
    ->Args({2000, 0})
    ->Args({2000, 30000})
    ->Unit(benchmark::kMicrosecond);

// Copying an N-object template (a root and N-1 children with a behaviour each).
static void BM_Instantiate(benchmark::State& state) {
    Scene scene;
    GameObject tmpl("building");
    for (int i = 1; i < state.range(0); ++i) tmpl.createChild("block").add<Spinner>();
    for (auto _ : state) {
        GameObject& copy = scene.instantiate(tmpl);
        state.PauseTiming();
        scene.destroy(copy);
        scene.frame(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate)->Arg(1000)->Unit(benchmark::kMicrosecond);

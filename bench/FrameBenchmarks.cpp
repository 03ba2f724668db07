// Whole frames of the real main scene, the save at their end included.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"
#include "platform/headless/HeadlessRunner.h"

namespace icefish::bench {
namespace {

void CoreFrame(benchmark::State& state) {
    BenchGame game;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCounter::Count();
        game.scene().Tick(platform::HeadlessRunner::kStep);
        allocations += AllocationCounter::Count() - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(CoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace icefish::bench

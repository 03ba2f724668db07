// Whole frames of the real main scene, the save at their end included; and the same with gold
// of 1, 1,000 and 8,192 digits (the argument), which should cost the same.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"
#include "platform/headless/HeadlessRunner.h"

namespace icefish::bench {
namespace {

// Frames of the game, with their allocations.
void TimeFrames(benchmark::State& state, BenchGame& game) {
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCounter::Count();
        game.scene().Tick(platform::HeadlessRunner::kStep);
        allocations += AllocationCounter::Count() - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void CoreFrame(benchmark::State& state) {
    BenchGame game;
    TimeFrames(state, game);
}

// A frame in which the player did something, so that it ends with a save: what a tap costs.
void SavingFrame(benchmark::State& state) {
    BenchGame game;
    GameManager& gm = game.gm();
    for (auto _ : state) {
        gm.dia ^= 1;  // as a purchase between frames would
        game.scene().Tick(platform::HeadlessRunner::kStep);
    }
}

void GoldFrame(benchmark::State& state) {
    BenchGame game;
    game.SetGoldDigits(static_cast<int>(state.range(0)));
    TimeFrames(state, game);
}

}  // namespace

BENCHMARK(CoreFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(SavingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(GoldFrame)->Arg(1)->Arg(1000)->Arg(8192)->Unit(benchmark::kMicrosecond);

}  // namespace icefish::bench

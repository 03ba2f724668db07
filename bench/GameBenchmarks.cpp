// Frames of a game in full swing: every hole fishing with a full pile and the storage menu
// open, and the simulator's frames, where a bot plays and nothing is written.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchGame.h"
#include "core/GameStates.h"
#include "engine/Button.h"
#include "engine/Controls.h"
#include "platform/headless/HeadlessRunner.h"
#include "sim/Bot.h"

namespace icefish::bench {
namespace {

BenchGameOptions TestStock() {
    BenchGameOptions options;
    options.testMode = true;
    return options;
}

void Tap(engine::Scene& scene, const char* control) {
    if (engine::Button* button = engine::FindControl(scene, control).button) button->Click();
}

// All ten holes open, each with its own employee, fishing until every pile is full.
void FullFrame(benchmark::State& state) {
    BenchGame game(TestStock());
    GameManager& gm = game.gm();
    for (int h = 0; h < 10; ++h) {
        gm.holeSts[h] = kHoleOpen;
        gm.emplLevel[h + 1] = 50;
        gm.holeEmpl[h] = h + 1;
    }
    gm.holeOpenCnt = 10;
    game.Frames(30 * 120);
    Tap(game.scene(), "ClickStoreMenu");
    game.Frames(1);
    for (auto _ : state) game.scene().Tick(platform::HeadlessRunner::kStep);
}

// The greedy bot past the tutorial, twenty minutes into a game, with the save written only at
// the end as the simulator does. The goal is 100,000 frames a second on one core.
void SimFrame(benchmark::State& state) {
    BenchGame game;
    game.gm().saveEveryFrame = false;
    std::unique_ptr<Bot> bot = Bot::Make("greedy");
    const auto frame = [&] {
        bot->Act(game.scene());
        game.scene().Tick(platform::HeadlessRunner::kStep);
    };
    for (int i = 0; i < 30 * 60 * 20; ++i) frame();
    for (auto _ : state) frame();
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(FullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(SimFrame)->Unit(benchmark::kMicrosecond);

}  // namespace icefish::bench

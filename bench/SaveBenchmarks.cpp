// The save that ends a frame, its CPU part, and the floor it is measured against: the same
// bytes written durably, as little as that can be done: a temp file written and flushed to the
// disk, renamed over the save, and the folder flushed. And what ten minutes of idle play write:
// renames and bytes (a save every frame was 18,000 renames).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"
#include "core/SaveStore.h"
#include "engine/Files.h"

namespace icefish::bench {
namespace {

// The least a save that survives a power cut can do: open, write, fsync and close the temp
// file, rename it, and fsync the folder, nothing prepared per call.
bool WriteAndRename(const char* temp, const char* target, const char* folder,
                    const std::string& bytes) {
    const int fd = ::open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    ok = ::fsync(fd) == 0 && ok;
    if (::close(fd) != 0 || !ok || std::rename(temp, target) != 0) return false;
    const int dir = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    ok = ::fsync(dir) == 0;
    return ::close(dir) == 0 && ok;
}

void SetPerIteration(benchmark::State& state, const char* name, double total) {
    state.counters[name] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

// Saves of the game, with their allocations and the size of the file.
void TimeSaves(benchmark::State& state, BenchGame& game) {
    GameManager& gm = game.gm();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCounter::Count();
        gm.SavePlayerDataToJson();
        allocations += AllocationCounter::Count() - before;
    }
    SetPerIteration(state, "allocs", static_cast<double>(allocations));
    state.counters["bytes"] =
        static_cast<double>(gm.saveStore()->codec().Encode(gm.playerData).size());
}

void Save(benchmark::State& state) {
    BenchGame game;
    TimeSaves(state, game);
}

// The save of a game whose gold has 1, 1,000 or 8,192 digits (the argument): the same cost, and
// no allocation, at any size.
void GoldSave(benchmark::State& state) {
    BenchGame game;
    game.SetGoldDigits(static_cast<int>(state.range(0)));
    TimeSaves(state, game);
}

void SaveCpu(benchmark::State& state) {
    BenchGame game;
    GameManager& gm = game.gm();
    SaveCodec& codec = gm.saveStore()->codec();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCounter::Count();
        gm.CopyToRecord(gm.playerData);
        benchmark::DoNotOptimize(codec.Encode(gm.playerData).data());
        allocations += AllocationCounter::Count() - before;
    }
    SetPerIteration(state, "allocs", static_cast<double>(allocations));
}

void IoFloor(benchmark::State& state) {
    BenchGame game;
    const auto saved = engine::ReadFile(game.savePath());
    if (!saved || saved->empty()) {
        state.SkipWithError("the warm-up frames wrote no save file");
        return;
    }
    const std::string target = game.savePath().string();
    const std::string temp = target + ".tmp";
    const std::string folder = game.dataDir().string();
    for (auto _ : state) {
        if (!WriteAndRename(temp.c_str(), target.c_str(), folder.c_str(), *saved)) {
            state.SkipWithError("writing the file failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(saved->size());
}

// Ten minutes of idle play of a new game, frame by frame, the end-of-frame saves included.
void IdleTenMinutes(benchmark::State& state) {
    constexpr int kFrames = 10 * 60 * 30;
    double renames = 0.0;
    double bytes = 0.0;
    for (auto _ : state) {
        BenchGame game;
        const SaveStore& store = *game.gm().saveStore();
        const std::uint64_t writesBefore = store.writes();
        const std::uint64_t bytesBefore = store.bytesWritten();
        game.Frames(kFrames);
        renames += static_cast<double>(store.writes() - writesBefore);
        bytes += static_cast<double>(store.bytesWritten() - bytesBefore);
    }
    SetPerIteration(state, "renames", renames);
    SetPerIteration(state, "bytes", bytes);
    SetPerIteration(state, "renames/everyFrame", renames / kFrames);
}

}  // namespace

BENCHMARK(IdleTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(IoFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveCpu)->Unit(benchmark::kMicrosecond);
BENCHMARK(GoldSave)->Arg(1)->Arg(1000)->Arg(8192)->Unit(benchmark::kMicrosecond);

}  // namespace icefish::bench

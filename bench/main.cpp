// Runs the benchmarks, then prints the medians as ratios against the file-write floor measured
// in the same run, with the goals the save has to meet. The machines are shared and noisy, so
// only medians over repetitions and ratios within one run are worth quoting.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/MedianReporter.h"
#include "scene/MenuTable.h"

namespace {

using icefish::bench::AllocationCounter;
using icefish::bench::MedianReporter;

struct RatioGoal {
    const char* name;
    std::optional<double> atMost;  // none: shown for information
};

// The save runs every frame, so it may cost little more than the write itself.
constexpr RatioGoal kRatioGoals[] = {
    {"Save", 1.25},
    {"SaveCpu", 0.25},
    {"CoreFrame", std::nullopt},
    {"SavingFrame", std::nullopt},
    {"FullFrame", std::nullopt},
};
constexpr const char* kFloor = "IoFloor";
// Gold of any size the save holds costs about what gold of one digit costs.
constexpr double kGoldSizeRatio = 1.2;
// Half of a frame at 30 frames a second: a drawn frame leaves most of its time to spare.
constexpr double kHalfAFrameMs = 1000.0 / 30.0 / 2.0;

std::string Micros(double ns) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f us", ns / 1000.0);
    return text;
}

// Returns whether every goal that could be checked was met.
bool PrintGoalTable(const MedianReporter& reporter) {
    bool allMet = true;
    const auto floor = reporter.Find(kFloor);
    std::printf("\nMedians (real time) and ratios against %s of the same run\n", kFloor);
    std::printf("%-22s %12s %8s %8s  %s\n", "benchmark", "median", "ratio", "goal", "");
    if (!floor || floor->realNs <= 0.0) {
        std::printf("%-22s %12s\n", kFloor, "missing: no ratios");
        return false;
    }
    std::printf("%-22s %12s %8.2f %8s\n", kFloor, Micros(floor->realNs).c_str(), 1.0, "");
    for (const RatioGoal& goal : kRatioGoals) {
        const auto median = reporter.Find(goal.name);
        if (!median) {
            std::printf("%-22s %12s\n", goal.name, "not run");
            continue;
        }
        const double ratio = median->realNs / floor->realNs;
        std::string verdict;
        char limit[16] = "";
        if (goal.atMost) {
            const bool met = ratio <= *goal.atMost;
            allMet = allMet && met;
            verdict = met ? "pass" : "FAIL";
            std::snprintf(limit, sizeof limit, "<= %.2f", *goal.atMost);
        }
        const std::string label = std::string(goal.name) + " / " + kFloor;
        std::printf("%-22s %12s %8.2f %8s  %s\n", label.c_str(), Micros(median->realNs).c_str(),
                    ratio, limit, verdict.c_str());
    }

    // A frame of the full game against the frame of a new one.
    const auto core = reporter.Find("CoreFrame");
    const auto full = reporter.Find("FullFrame");
    if (core && full && core->realNs > 0.0) {
        std::printf("%-22s %12s %8.2f\n", "FullFrame / CoreFrame", "", full->realNs / core->realNs);
    }
    // Drawing a frame with a menu open must leave most of a 30 fps frame's 33 ms to spare.
    for (std::size_t menu = 0; menu < icefish::kMenuTable.size(); ++menu) {
        const auto logic = reporter.Find("ShellLogic/" + std::to_string(menu));
        const auto drawn = reporter.Find("ShellRendered/" + std::to_string(menu));
        if (!logic || !drawn || logic->realNs <= 0.0) continue;
        const double ms = drawn->realNs / 1e6;
        const bool met = ms <= kHalfAFrameMs;
        allMet = allMet && met;
        const std::string label = "Menu" + std::to_string(menu) + " drawn / logic";
        std::printf("%-22s %9.2f ms %8.2f %8s  %s\n", label.c_str(), ms,
                    drawn->realNs / logic->realNs, "<= 16.7 ms", met ? "pass" : "FAIL");
    }
    // The simulator plays an hour in about a second when a frame takes 10 us or less.
    if (const auto sim = reporter.Find("SimFrame"); sim && sim->realNs > 0.0) {
        const double perSecond = 1e9 / sim->realNs;
        const bool met = perSecond >= 100000.0;
        allMet = allMet && met;
        std::printf("%-22s %12.0f %8s %8s  %s\n", "SimFrame frames/s", perSecond, "", ">= 100000",
                    met ? "pass" : "FAIL");
    }

    // Drawing little: a frame in which only a timer ticked, drawn in parts, against a whole
    // picture copied out, and the same frame drawn whole against it.
    const auto copy = reporter.Find("CopyFloor");
    const auto parts = reporter.Find("TimerTick/1");
    if (copy && parts && copy->realNs > 0.0 && parts->realNs > 0.0) {
        std::printf("%-22s %12s %8.2f\n", "TimerTick/1 / CopyFloor", Micros(parts->realNs).c_str(),
                    parts->realNs / copy->realNs);
        if (const auto whole = reporter.Find("TimerTick/0")) {
            std::printf("%-22s %12s %8.2f\n", "TimerTick/0 / TimerTick/1",
                        Micros(whole->realNs).c_str(), whole->realNs / parts->realNs);
        }
        if (const auto clean = reporter.Find("CleanFrame")) {
            std::printf("%-22s %12s %8.2f\n", "CleanFrame / CopyFloor",
                        Micros(clean->realNs).c_str(), clean->realNs / copy->realNs);
        }
    }
    // An idle game draws only what moves, a second and a half of frames a second.
    if (const auto idle = reporter.Find("IdleFrames")) {
        for (const char* counter : {"drawn/s", "whole/s", "labelled/s"}) {
            if (!idle->counters.contains(counter)) continue;
            const std::string label = std::string("IdleFrames ") + counter;
            std::printf("%-22s %12.2f\n", label.c_str(), idle->counters.at(counter));
        }
    }
    // Gold of a thousand digits and of the most the save holds costs what one digit costs.
    for (const char* name : {"GoldFrame", "GoldSave"}) {
        const auto small = reporter.Find(std::string(name) + "/1");
        if (!small || small->realNs <= 0.0) continue;
        for (const char* digits : {"1000", "8192"}) {
            const std::string big = std::string(name) + "/" + digits;
            const auto median = reporter.Find(big);
            if (!median) continue;
            const double ratio = median->realNs / small->realNs;
            const bool met = ratio <= kGoldSizeRatio;
            allMet = allMet && met;
            const std::string label = big + " / " + name + "/1";
            std::printf("%-22s %12s %8.2f %8s  %s\n", label.c_str(), Micros(median->realNs).c_str(),
                        ratio, "<= 1.20", met ? "pass" : "FAIL");
        }
    }

    std::printf("\nHeap allocations per iteration (median)\n");
    struct AllocationGoal {
        std::string name;
        const char* counter;
        bool goalIsNone;  // false: shown for information
    };
    // The save allocates nothing at any size of gold, and a frame drawn in parts nothing either;
    // a frame drawn whole still allocates inside SDL's software blitter.
    std::vector<AllocationGoal> goals{
        {"Save", "allocs", true},         {"SaveCpu", "allocs", true},
        {"CoreFrame", "allocs", false},   {"TimerTick/1", "allocs", true},
        {"TimerTick/0", "allocs", false}, {"IdleFrames", "allocs/parts", true}};
    for (const char* digits : {"1", "1000", "8192"}) {
        goals.push_back({std::string("GoldSave/") + digits, "allocs", true});
    }
    for (std::size_t menu = 0; menu < icefish::kMenuTable.size(); ++menu) {
        goals.push_back({"ShellRendered/" + std::to_string(menu), "allocs", false});
    }
    for (const AllocationGoal& goal : goals) {
        const auto median = reporter.Find(goal.name);
        if (!median || !median->counters.contains(goal.counter)) continue;
        const double allocs = median->counters.at(goal.counter);
        std::string verdict;
        if (goal.goalIsNone) {
            const bool met = allocs == 0.0;
            allMet = allMet && met;
            verdict = met ? "pass" : "FAIL";
        }
        std::printf("%-22s %12.2f %8s %8s  %s\n", goal.name.c_str(), allocs, "",
                    goal.goalIsNone ? "0" : "", verdict.c_str());
    }
    return allMet;
}

// A counter that missed allocations would report a save free of them; check it sees one.
bool CounterSeesAllocations() {
    const std::uint64_t before = AllocationCounter::Count();
    auto* probe = new std::string(64, 'x');
    benchmark::DoNotOptimize(probe);
    delete probe;
    return AllocationCounter::Count() > before;
}

}  // namespace

int main(int argc, char** argv) {
    // Defaults first, so that the same flags on the command line override them. Many short
    // repetitions, interleaved at random, keep the floor and the save close together in time:
    // the disk's background work and a noisy neighbour fall on all benchmarks alike.
    std::vector<char*> args{argv[0]};
    std::string defaults[] = {"--benchmark_repetitions=21", "--benchmark_min_time=0.1",
                              "--benchmark_enable_random_interleaving=true",
                              "--benchmark_display_aggregates_only=true"};
    for (std::string& flag : defaults) args.push_back(flag.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    if (!CounterSeesAllocations()) {
        std::fprintf(stderr, "the allocation counter sees no allocations\n");
        return 1;
    }
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    // Colours only on a terminal: the table is often kept in a file.
    MedianReporter reporter(::isatty(STDOUT_FILENO) ? MedianReporter::OO_ColorTabular
                                                    : MedianReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool met = PrintGoalTable(reporter);
    std::printf("\n%s\n", met ? "All goals met." : "Some goals missed.");
    return 0;
}

/*
 * Plays a batch of simulated games on a pool of threads and turns the results into a printed
 * report and, on request, a CSV and an SVG file. The workers draw run numbers from one shared
 * counter and write to separate slots of the result list, so only the progress bar needs a lock.
 * The report takes the list over and is built after the threads are joined.
 */
#include "sim/SimCommand.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "sim/SimReport.h"
#include "sim/Simulation.h"

namespace icefish {
namespace {

// A bar on stderr that redraws itself in place, only on a terminal.
class ProgressBar {
public:
    // Keeps the fraction done per run and shows the mean: with four runs, one finished and one
    // halfway, 1.5 / 4 fills 15 of the 40 cells and prints 37%.
    explicit ProgressBar(int runs) : runs_(runs), done_(static_cast<std::size_t>(runs), 0.0) {}

    void Set(int run, double fraction) {
        if (!terminal_) return;
        std::lock_guard lock(mutex_);
        done_[static_cast<std::size_t>(run)] = fraction;
        double total = 0.0;
        for (double d : done_) total += d;
        const double share = total / runs_;
        const int filled = static_cast<int>(share * kWidth);
        std::fprintf(stderr, "\r  [%s%s] %3d%%",
                     std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(),
                     static_cast<int>(share * 100.0));
        std::fflush(stderr);
    }
    void Finish() {
        // The bar's line is 49 columns wide, so 52 blanks wipe it.
        if (terminal_) std::fprintf(stderr, "\r%*s\r", kWidth + 12, "");
    }

private:
    static constexpr int kWidth = 40;
    const bool terminal_ = isatty(STDERR_FILENO) != 0;
    int runs_;
    std::vector<double> done_;
    std::mutex mutex_;
};

}  // namespace

int RunSimCommand(const SimCommandOptions& options) {
    std::filesystem::path root;
    bool temporary = false;
    if (options.dataDir) {
        root = *options.dataDir / "sim";
    } else {
        root = std::filesystem::temp_directory_path() /
               fmt::format("icefish-sim-{}", static_cast<long>(getpid()));
        // Marks the folder for deletion at the end; one under `dataDir` stays, with its saves.
        temporary = true;
    }
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) {
        std::fprintf(stderr, "icefish: cannot create %s: %s\n", root.c_str(),
                     error.message().c_str());
        return 1;
    }

    std::vector<SimulationResult> results(static_cast<std::size_t>(options.runs));
    ProgressBar bar(options.runs);
    std::atomic<int> next{0};
    const auto worker = [&] {
        for (int run = next++; run < options.runs; run = next++) {
            const std::filesystem::path folder = root / fmt::format("run-{}", run + 1);
            // Files of an earlier batch under the same `dataDir` must go first, as a run expects
            // an empty folder.
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            SimulationOptions sim;
            sim.bot = options.bot;
            sim.hours = options.hours;
            // The seed follows the run number, not the thread: a base seed of 5 gives runs with 5,
            // 6 and 7 however they are scheduled.
            sim.seed = options.seed + static_cast<std::uint64_t>(run);
            sim.dataDir = folder;
            results[static_cast<std::size_t>(run)] =
                RunSimulation(sim, [&bar, run](double fraction) { bar.Set(run, fraction); });
            bar.Set(run, 1.0);
        }
    };
    // `hardware_concurrency` may return 0, hence the lower bound of one thread.
    const int threads =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, options.runs);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& thread : pool) thread.join();
    bar.Finish();

    const SimReport report(std::move(results), options.hours);
    fmt::print("{} bot, ", options.bot);
    // The line starts through C stdio and goes on through `std::cout`; the flush keeps the two
    // parts in order.
    std::fflush(stdout);
    report.Print(std::cout);
    int status = 0;
    if (!options.csv.empty() && !report.WriteCsv(options.csv)) {
        std::fprintf(stderr, "icefish: cannot write %s\n", options.csv.c_str());
        status = 1;
    }
    if (!options.plot.empty() && !report.WriteSvg(options.plot)) {
        std::fprintf(stderr, "icefish: cannot write %s\n", options.plot.c_str());
        status = 1;
    }
    if (temporary) std::filesystem::remove_all(root, error);
    return status;
}

}  // namespace icefish

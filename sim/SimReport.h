#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <vector>

#include "sim/Simulation.h"

namespace icefish {

// What a set of simulated games says, for a designer: when things happen, as the median and
// the spread over the runs.
class SimReport {
public:
    SimReport(std::vector<SimulationResult> runs, double hours);

    void Print(std::ostream& out) const;
    // Currencies per minute of every run: run, seed, minute, gold, dia, ice, rainbowFish, and
    // their gains over the minute.
    bool WriteCsv(const std::filesystem::path& file) const;
    // Gold over time on a log scale, one line per run, purchases marked.
    bool WriteSvg(const std::filesystem::path& file) const;

    // The median of the values that are present, and how many are.
    struct Spread {
        std::optional<double> median;
        double low = 0.0;
        double high = 0.0;
        std::size_t count = 0;
    };
    static Spread Of(std::vector<std::optional<double>> values);

private:
    std::vector<SimulationResult> runs_;
    double hours_;
};

}  // namespace icefish

#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace icefish::bench {

// The console output as usual, and for each benchmark the median over its repetitions, kept
// for the table of ratios printed after the run. With a single repetition there is no median
// aggregate, and the one run stands in for it.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    struct Median {
        double realNs = 0.0;
        std::map<std::string, double> counters;
        bool fromAggregate = false;
    };

    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& reports) override;

    // The median of a benchmark by its name, if it ran without error.
    std::optional<Median> Find(const std::string& name) const;

private:
    std::map<std::string, Median> medians_;
};

}  // namespace icefish::bench

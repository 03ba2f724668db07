/*
 * Prints the runs as usual, then keeps one result per benchmark name, which Find hands out as a
 * copy.
 */
#include "bench/MedianReporter.h"

namespace icefish::bench {

void MedianReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.error_occurred) continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median) continue;
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
        Median& kept = medians_[name];
        // Plain runs overwrite each other, so the last one stays until a median replaces it; after
        // that, plain runs are ignored.
        if (kept.fromAggregate && !median) continue;
        // Dividing by the unit's multiplier gives seconds: 250 microseconds / 1e6 * 1e9 = 250,000
        // ns.
        kept.realNs =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        kept.counters.clear();
        for (const auto& [key, counter] : run.counters) kept.counters[key] = counter.value;
        kept.fromAggregate = median;
    }
}

std::optional<MedianReporter::Median> MedianReporter::Find(const std::string& name) const {
    const auto found = medians_.find(name);
    if (found == medians_.end()) return std::nullopt;
    return found->second;
}

}  // namespace icefish::bench

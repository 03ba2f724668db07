/*
 * Condenses the results of several simulated games into a text summary, a table per minute and a
 * gold chart. The summary picks one optional time out of each run, reduces the list to a median
 * with its range, and words it; an event that did not happen stays an empty value on the whole
 * way, so it lowers the count and not the median. The two file writers work from the samples and
 * purchases of the single runs and report failure through their return value.
 */
#include "sim/SimReport.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace icefish {
namespace {

// Rounds to whole seconds before it splits them, so 59.6 gives "1m00s" and not "0m60s". From an
// hour on the seconds are dropped: 3725 gives "1h02m".
std::string Clock(std::optional<double> seconds) {
    if (!seconds) return "never";
    const auto total = static_cast<long long>(std::llround(*seconds));
    if (total >= 3600) return fmt::format("{}h{:02}m", total / 3600, total / 60 % 60);
    return fmt::format("{}m{:02}s", total / 60, total % 60);
}

// Words a spread against the number of all runs. With one run the range would repeat the median
// and is left out; when the event is absent from some runs it reads like "12m30s  (10m00s ..
// 15m00s, 3 of 4 runs)".
std::string Describe(const SimReport::Spread& spread, std::size_t runs) {
    if (!spread.median) return "never";
    std::string text = Clock(spread.median);
    if (runs > 1) {
        text += fmt::format("  ({} .. {}", Clock(spread.low), Clock(spread.high));
        if (spread.count < runs) text += fmt::format(", {} of {} runs", spread.count, runs);
        text += ")";
    }
    return text;
}

}  // namespace

SimReport::SimReport(std::vector<SimulationResult> runs, double hours)
    : runs_(std::move(runs)), hours_(hours) {}

// Takes the median over the present values only: 10, 20, 30 and 60 give (20 + 30) / 2 = 25. With
// none present the median stays empty and `low` and `high` stay 0, so callers must look at
// `median` or `count` first.
SimReport::Spread SimReport::Of(std::vector<std::optional<double>> values) {
    std::vector<double> present;
    for (const auto& value : values) {
        if (value) present.push_back(*value);
    }
    Spread spread;
    spread.count = present.size();
    if (present.empty()) return spread;
    std::sort(present.begin(), present.end());
    const std::size_t n = present.size();
    spread.median = n % 2 == 1 ? present[n / 2] : (present[n / 2 - 1] + present[n / 2]) / 2.0;
    spread.low = present.front();
    spread.high = present.back();
    return spread;
}

void SimReport::Print(std::ostream& out) const {
    const std::size_t n = runs_.size();
    // Applies one getter to each run, so every figure below goes through the same reduction.
    const auto over = [&](const std::function<std::optional<double>(const SimulationResult&)>& f) {
        std::vector<std::optional<double>> values;
        for (const SimulationResult& run : runs_) values.push_back(f(run));
        return Of(values);
    };
    fmt::print(out, "{} run{} of {} hour{} of play{}\n\n", n, n == 1 ? "" : "s", hours_,
               hours_ == 1.0 ? "" : "s", n > 1 ? " (median, and min .. max over the runs)" : "");
    fmt::print(out, "  {:<28} {}\n", "tutorial finished",
               Describe(over([](const SimulationResult& r) { return r.tutorialEnd; }), n));
    for (std::size_t h = 1; h < 10; ++h) {
        const Spread spread = over([h](const SimulationResult& r) { return r.holeOpened[h]; });
        // A hole that opened in no run gets no line, unlike the tutorial, which then reads
        // "never".
        if (spread.count > 0) {
            fmt::print(out, "  {:<28} {}\n", fmt::format("hole {} opened", h), Describe(spread, n));
        }
    }
    // The lists are indexed by level and differ in length: a run that ended at level 5 has six
    // entries, so the longest list sets the last level printed.
    std::size_t maxLevel = 0;
    for (const SimulationResult& run : runs_)
        maxLevel = std::max(maxLevel, run.levelReached.size());
    for (std::size_t level = 2; level < maxLevel; ++level) {
        const Spread spread = over([level](const SimulationResult& r) {
            // A run that stopped at a lower level has no such entry; it counts as a run without
            // the event instead of being read past its end.
            return level < r.levelReached.size() ? r.levelReached[level] : std::nullopt;
        });
        fmt::print(out, "  {:<28} {}\n", fmt::format("player level {}", level),
                   Describe(spread, n));
    }
    for (std::size_t e = 1; e < 18; ++e) {
        const Spread spread = over([e](const SimulationResult& r) { return r.employeeHired[e]; });
        // Employees already on the staff at the start carry the time 0, so a median of 0 is no
        // hiring worth a line.
        if (spread.count > 0 && spread.median && *spread.median > 0.0) {
            fmt::print(out, "  {:<28} {}\n", fmt::format("employee {} hired", e),
                       Describe(spread, n));
        }
    }
    const double total = hours_ * 3600.0;
    const Spread wait = over([total](const SimulationResult& r) { return r.LongestWait(total); });
    // Each run has a wait, even without purchases, so this median is missing only when there are
    // no runs at all.
    fmt::print(out, "  {:<28} {}\n", "longest wait for a purchase", Describe(wait, n));
    const Spread bought =
        over([](const SimulationResult& r) { return static_cast<double>(r.purchases.size()); });
    fmt::print(out, "  {:<28} {:.0f}\n", "purchases", bought.median.value_or(0.0));

    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const SimulationResult& run = runs_[i];
        // A run shorter than a minute has no samples and prints zeros for gems, ice and rainbow
        // fish.
        const SimulationResult::Sample last =
            run.perMinute.empty() ? SimulationResult::Sample{} : run.perMinute.back();
        fmt::print(
            out,
            "\n  run {} (seed {}): level {}, {} purchases; ends with {} gold, {} gems, {} ice, "
            "{} rainbow fish",
            i + 1, run.seed, run.finalLevel, run.purchases.size(), run.finalGold, last.dia,
            last.ice, last.rainbowFish);
    }
    fmt::print(out, "\n");
}

bool SimReport::WriteCsv(const std::filesystem::path& file) const {
    std::ofstream out(file);
    if (!out) return false;
    out << "run,seed,minute,gold,dia,ice,rainbowFish,goldGain,diaGain,iceGain,rainbowFishGain\n";
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        // The first row of each run is compared with zero, so its gains equal its amounts. Later
        // gains turn negative in a minute that spends more than it earns.
        SimulationResult::Sample previous{0.0, 0.0, 0, 0, 0};
        for (const SimulationResult::Sample& s : runs_[i].perMinute) {
            fmt::print(out, "{},{},{:.0f},{:.0f},{},{},{},{:.0f},{},{},{}\n", i + 1, runs_[i].seed,
                       s.minute, s.gold, s.dia, s.ice, s.rainbowFish, s.gold - previous.gold,
                       s.dia - previous.dia, s.ice - previous.ice,
                       s.rainbowFish - previous.rainbowFish);
            previous = s;
        }
    }
    return static_cast<bool>(out);
}

bool SimReport::WriteSvg(const std::filesystem::path& file) const {
    std::ofstream out(file);
    if (!out) return false;
    constexpr double kWidth = 960, kHeight = 540, kLeft = 80, kRight = 30, kTop = 50, kBottom = 60;
    const double plotW = kWidth - kLeft - kRight;
    const double plotH = kHeight - kTop - kBottom;
    // The lower bounds here and on `maxGold` keep the two scales from dividing by zero: a run
    // without gold still gets ceil(log10(11)) = 2 decades.
    const double minutes = std::max(hours_ * 60.0, 1.0);
    double maxGold = 10.0;
    for (const SimulationResult& run : runs_) {
        for (const auto& s : run.perMinute) maxGold = std::max(maxGold, s.gold);
    }
    const double decades = std::ceil(std::log10(maxGold + 1.0));
    const auto x = [&](double minute) { return kLeft + plotW * minute / minutes; };
    // SVG counts y downwards, so the share is turned over. Adding 1 puts zero gold on the bottom
    // line: with four decades, 99 gold gives log10(100) / 4 = 0.5, the middle of the plot at y =
    // 265.
    const auto y = [&](double gold) {
        return kTop + plotH * (1.0 - std::log10(std::max(gold, 0.0) + 1.0) / decades);
    };

    fmt::print(out,
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
               "viewBox=\"0 0 {0} {1}\" font-family=\"sans-serif\" font-size=\"13\">\n"
               "<rect width=\"100%\" height=\"100%\" fill=\"#f4f9ff\"/>\n"
               "<text x=\"{2}\" y=\"30\" font-size=\"18\" fill=\"#1b3a5c\">Gold over time "
               "({3} run{4}; dots are purchases)</text>\n",
               kWidth, kHeight, kLeft, runs_.size(), runs_.size() == 1 ? "" : "s");
    for (int d = 0; d <= static_cast<int>(decades); ++d) {
        // Takes off the 1 that `y` adds, so the lines are evenly spaced; the one labelled 1e2
        // stands at 99 gold.
        const double gy = y(std::pow(10.0, d) - 1.0);
        fmt::print(
            out,
            "<line x1=\"{0}\" x2=\"{1}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#d5e3f0\"/>"
            "<text x=\"{3}\" y=\"{4:.1f}\" text-anchor=\"end\" fill=\"#4a6a8a\">{5}</text>\n",
            kLeft, kLeft + plotW, gy, kLeft - 8, gy + 4,
            d == 0 ? std::string("0") : fmt::format("1e{}", d));
    }
    // Widens the step with the length of play to keep the labels apart: 24 hours are 1440 minutes,
    // which gives 60 * ceil(2.4) = 180 minutes between lines.
    const double step = minutes <= 60 ? 10 : minutes <= 300 ? 30 : 60 * std::ceil(minutes / 600);
    // The small margin keeps the last line when `minutes` comes out a hair below a multiple of the
    // step.
    for (double m = 0; m <= minutes + 1e-9; m += step) {
        fmt::print(
            out,
            "<line x1=\"{0:.1f}\" x2=\"{0:.1f}\" y1=\"{1}\" y2=\"{2}\" stroke=\"#d5e3f0\"/>"
            "<text x=\"{0:.1f}\" y=\"{3}\" text-anchor=\"middle\" fill=\"#4a6a8a\">{4}</text>\n",
            x(m), kTop, kTop + plotH, kTop + plotH + 20, Clock(m * 60.0));
    }
    fmt::print(
        out,
        "<text x=\"{}\" y=\"{}\" text-anchor=\"middle\" fill=\"#1b3a5c\">time played</text>\n"
        "<text x=\"20\" y=\"{}\" transform=\"rotate(-90 20 {})\" text-anchor=\"middle\" "
        "fill=\"#1b3a5c\">gold (log scale)</text>\n",
        kLeft + plotW / 2, kHeight - 15, kTop + plotH / 2, kTop + plotH / 2);

    constexpr std::array<const char*, 6> kColours{"#1d6fd1", "#e0762b", "#2e9e5b",
                                                  "#b54bc4", "#c23b3b", "#6b7a8f"};
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const SimulationResult& run = runs_[i];
        const char* colour = kColours[i % kColours.size()];
        // Only the first eight runs are named, or the list would run down over the plot. The
        // colours repeat from the seventh run on.
        if (i < 8) {
            fmt::print(out,
                       "<text x=\"{}\" y=\"{}\" text-anchor=\"end\" fill=\"{}\">run {} (seed {})"
                       "</text>\n",
                       kWidth - kRight, 30 + 16 * static_cast<double>(i), colour, i + 1, run.seed);
        }
        // The line starts at zero gold in minute 0, which also gives a run without samples a
        // point.
        std::string points = fmt::format("{:.1f},{:.1f}", x(0), y(0));
        for (const auto& s : run.perMinute) {
            points += fmt::format(" {:.1f},{:.1f}", x(s.minute), y(s.gold));
        }
        fmt::print(out,
                   "<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n",
                   colour, points);
        for (const auto& purchase : run.purchases) {
            const double minute = purchase.seconds / 60.0;
            // The gold line at that minute, read from the samples around it.
            double gold = 0.0;
            // Relies on samples in order of time: a purchase at 150 seconds is minute 2.5 and
            // takes the gold of minute 2, and one before the first sample stays at 0.
            for (const auto& s : run.perMinute) {
                if (s.minute > minute) break;
                gold = s.gold;
            }
            // The purchase text goes into the markup unescaped, so its wording must stay free of
            // characters such as `<` and `&`.
            fmt::print(out,
                       "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\" fill=\"{}\" opacity=\"0.7\">"
                       "<title>{} at {}</title></circle>\n",
                       x(minute), y(gold), colour, purchase.what, Clock(purchase.seconds));
        }
    }
    out << "</svg>\n";
    return static_cast<bool>(out);
}

}  // namespace icefish

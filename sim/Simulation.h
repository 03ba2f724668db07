#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace icefish {

class GameManager;

struct SimulationOptions {
    std::string bot = "greedy";
    double hours = 1.0;
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;  // an empty folder for this run's files
    // How often the bot plans its next taps, in frames (15 frames is half a second).
    int actEvery = 15;
    // Called after every frame (the soak test checks the game's invariants here).
    std::function<void(const GameManager&, std::int64_t frame)> afterFrame;
};

// One simulated game: what happened, and when, in seconds of play.
struct SimulationResult {
    struct Sample {
        double minute;
        double gold;
        int dia;
        int ice;
        int rainbowFish;
    };
    struct Purchase {
        double seconds;
        std::string what;
    };

    std::uint64_t seed = 0;
    std::int64_t frames = 0;
    std::optional<double> tutorialEnd;
    std::vector<std::optional<double>> holeOpened;     // by hole 0..9
    std::vector<std::optional<double>> levelReached;   // by player level 0..
    std::vector<std::optional<double>> employeeHired;  // by employee 0..17
    std::vector<Sample> perMinute;                     // at the end of each minute
    std::vector<Purchase> purchases;
    std::string finalGold;
    int finalLevel = 1;

    // The longest stretch of play without a purchase, from the start to the end of the run.
    double LongestWait(double totalSeconds) const;
};

// Runs the real scene headless at fixed steps of 1/30 s with the save written only at the end.
// `progress` is called now and then with the fraction done.
SimulationResult RunSimulation(const SimulationOptions& options,
                               const std::function<void(double)>& progress = {});

}  // namespace icefish

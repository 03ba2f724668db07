/*
 * Plays one game without a window, frame by frame, and writes down when things happened. The game
 * sends no events for this: the loop takes a snapshot of the player's holdings at intervals, and
 * the difference from the one before becomes the list of purchases. In each frame the bot taps
 * first, then the game steps, then the readings are taken, so they see what the taps led to.
 */
#include "sim/Simulation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/GameManager.h"
#include "core/GameStates.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "session/GameSession.h"
#include "sim/Bot.h"

namespace icefish {
namespace {

// What the player has bought so far, as counts that only rise.
struct Holdings {
    std::array<int, 10> holes{};
    std::array<int, 18> employees{};
    std::array<int, 3> upgrades{};
    int boxSize = 0;
    int boxesOpen = 0;

    // Flattens the game's state into numbers where a purchase shows as a rise; a hole counts as 1
    // only when it is open, not in its other states.
    static Holdings Of(const GameManager& gm) {
        Holdings h;
        for (std::size_t i = 0; i < 10; ++i) h.holes[i] = gm.holeSts[i] == kHoleOpen ? 1 : 0;
        for (std::size_t e = 0; e < 18; ++e) h.employees[e] = gm.emplLevel[e];
        h.upgrades = {gm.fishingBaitLevel, gm.fishingDoubleLevel, gm.fishingRainbowLevel};
        h.boxSize = gm.boxFishMaxCnt;
        for (bool open : gm.boxFishSts) h.boxesOpen += open ? 1 : 0;
        return h;
    }
};

constexpr std::array<const char*, 3> kUpgradeNames{"bait upgrade", "double catch upgrade",
                                                   "rainbow upgrade"};

// The purchases between two readings, in words.
void Compare(const Holdings& before, const Holdings& after, double seconds,
             SimulationResult& result) {
    for (std::size_t i = 0; i < before.holes.size(); ++i) {
        if (after.holes[i] > before.holes[i]) {
            result.purchases.push_back({seconds, "hole " + std::to_string(i)});
            result.holeOpened[i] = seconds;
        }
    }
    for (std::size_t e = 0; e < before.employees.size(); ++e) {
        // Compares levels and not single steps: a rise from 2 to 4 between two readings gives one
        // entry, "level 4".
        if (after.employees[e] <= before.employees[e]) continue;
        if (before.employees[e] == 0) {
            result.purchases.push_back({seconds, "hire employee " + std::to_string(e)});
            result.employeeHired[e] = seconds;
        } else {
            result.purchases.push_back({seconds, "employee " + std::to_string(e) + " level " +
                                                     std::to_string(after.employees[e])});
        }
    }
    for (std::size_t u = 0; u < before.upgrades.size(); ++u) {
        if (after.upgrades[u] > before.upgrades[u]) {
            result.purchases.push_back({seconds, std::string(kUpgradeNames[u]) + " level " +
                                                     std::to_string(after.upgrades[u])});
        }
    }
    if (after.boxSize > before.boxSize) {
        result.purchases.push_back({seconds, "box size " + std::to_string(after.boxSize)});
    }
    if (after.boxesOpen > before.boxesOpen) {
        // Named after the count of open entries less one, so going from 3 to 4 reads "box 3".
        result.purchases.push_back({seconds, "box " + std::to_string(after.boxesOpen - 1)});
    }
}

}  // namespace

// Needs the purchases in order of time. The stretches before the first and after the last one
// count too: purchases at 60 and 300 seconds in a run of 600 give waits of 60, 240 and 300, so
// 300. Without purchases the result is the whole run.
double SimulationResult::LongestWait(double totalSeconds) const {
    double last = 0.0;
    double longest = 0.0;
    for (const Purchase& purchase : purchases) {
        longest = std::max(longest, purchase.seconds - last);
        last = purchase.seconds;
    }
    return std::max(longest, totalSeconds - last);
}

SimulationResult RunSimulation(const SimulationOptions& options,
                               const std::function<void(double)>& progress) {
    GameOptions game;
    game.dataDir = options.dataDir;
    game.headless = true;
    game.seed = options.seed;
    // A fixed start time keeps the machine's date and hour out of the result.
    game.clock = engine::LocalDateTime{2026, 1, 5, 9, 0, 0};
    game.logToStderr = false;
    GameSession session(game);
    engine::Scene& scene = session.scene();
    GameManager* gm = scene.FindObjectOfType<GameManager>();
    gm->saveEveryFrame = false;

    std::unique_ptr<Bot> bot = Bot::Make(options.bot);
    // A null bot is allowed: the game then runs on with no taps.
    if (bot) bot->planEvery = options.actEvery;
    SimulationResult result;
    result.seed = options.seed;
    result.holeOpened.resize(10);
    result.employeeHired.resize(18);

    // One hour is 108000 frames at 30 a second.
    const auto frames = static_cast<std::int64_t>(std::llround(options.hours * 3600.0 * 30.0));
    // At least 1, because it is a divisor below and a short run has fewer than 100 frames.
    const std::int64_t progressEvery = std::max<std::int64_t>(frames / 100, 1);
    platform::HeadlessRunner runner(scene, 720, 1520);
    runner.Step();  // the start steps: the game is set up and loaded
    Holdings held = Holdings::Of(*gm);
    // What the loaded game already owns gets the time 0 and does not enter the purchases.
    for (std::size_t h = 0; h < 10; ++h) {
        if (held.holes[h] != 0) result.holeOpened[h] = 0.0;
    }
    for (std::size_t e = 0; e < 18; ++e) {
        if (held.employees[e] != 0) result.employeeHired[e] = 0.0;
    }
    // When each level came, up to a level no play reaches; a run from a save beyond it (a test's
    // at the limits) keeps no such list.
    constexpr int kTrackedLevels = 10000;
    int level = std::min(gm->userLevel, kTrackedLevels);
    if (level < kTrackedLevels) {
        result.levelReached.resize(static_cast<std::size_t>(level) + 1);
        result.levelReached[static_cast<std::size_t>(level)] = 0.0;
    }

    // Starts at 1 because the step above was frame 0, so the game makes `frames` steps in total.
    for (std::int64_t frame = 1; frame < frames; ++frame) {
        const double seconds = static_cast<double>(frame) / 30.0;
        if (bot) bot->Act(scene);
        if (!result.tutorialEnd && gm->toturialEnd) result.tutorialEnd = seconds;
        runner.Step();
        if (options.afterFrame) options.afterFrame(*gm, frame);
        // Read at the same interval as the bot plans, so times are exact to `actEvery` frames,
        // half a second at 15. `actEvery` must not be 0.
        if (frame % options.actEvery == 0) {
            const Holdings now = Holdings::Of(*gm);
            Compare(held, now, seconds, result);
            held = now;
            // Several levels gained between two readings each get an entry with the same time, so
            // the list has no gaps above the starting level.
            while (level < std::min(gm->userLevel, kTrackedLevels)) {
                ++level;
                result.levelReached.resize(static_cast<std::size_t>(level) + 1);
                result.levelReached[static_cast<std::size_t>(level)] = seconds;
            }
        }
        // 1800 frames are one minute at 30 a second.
        if (frame % 1800 == 0) {
            result.perMinute.push_back(
                {seconds / 60.0, gm->gold.get_d(), gm->dia, gm->ice, gm->rainbowFish});
        }
        // The fraction stays below 1 because the loop ends before `frames`; the caller marks the
        // end itself.
        if (progress && frame % progressEvery == 0) {
            progress(static_cast<double>(frame) / static_cast<double>(frames));
        }
    }
    result.frames = frames;
    // Kept as text with all its digits, while the samples hold gold as a double, which rounds
    // large amounts.
    result.finalGold = gm->gold.get_str();
    result.finalLevel = gm->userLevel;
    gm->SavePlayerDataToJson();  // the one save of the run
    return result;
}

}  // namespace icefish

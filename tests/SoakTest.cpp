// A bot that serves guests and buys plays for hours while the game's invariants are checked after
// every frame.

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "core/GameManager.h"
#include "core/SaveCodec.h"
#include "sim/Simulation.h"
#include "tests/TestGame.h"

namespace icefish {
namespace {

// Everything that must hold at the end of any frame; the first broken rule, or empty.
std::string BrokenInvariant(const GameManager& gm) {
    for (int kind = 1; kind < 24; ++kind) {
        int stored = 0;
        for (int b = 1; b <= 20; ++b) {
            if (gm.boxFishNum[b] == kind) stored += gm.boxFishCnt[b];
        }
        if (stored != gm.fish[kind]) {
            return "stock of kind " + std::to_string(kind) + " is " +
                   std::to_string(gm.fish[kind]) + " but the boxes hold " + std::to_string(stored);
        }
        if (gm.fish[kind] < 0) return "negative stock of kind " + std::to_string(kind);
    }
    if (gm.gold < 0 || gm.dia < 0 || gm.ice < 0 || gm.rainbowFish < 0) return "negative currency";
    for (int b = 0; b <= 20; ++b) {
        if (gm.boxFishCnt[b] < 0) return "negative box " + std::to_string(b);
        if (gm.boxFishCnt[b] > gm.boxFishMaxCnt) return "overfull box " + std::to_string(b);
    }
    for (int h = 0; h < 10; ++h) {
        const auto& kinds = gm.HoleGetFishCnt(h);
        const int pile = std::accumulate(kinds.begin(), kinds.end(), 0);
        if (pile != gm.holeFishCnt[h])
            return "pile of hole " + std::to_string(h) + " does not add up";
        const int e = gm.holeEmpl[h];
        if (e > 0) {
            const int size = gm.emplBoxSize[gm.emplRate[e]][gm.emplLevel[e]];
            if (gm.holeFishCnt[h] > size) return "pile of hole " + std::to_string(h) + " too big";
        }
    }
    return {};
}

TEST(Soak, ABotPlaysHoursAndEveryFrameKeepsTheInvariants) {
    testing::TempFolder folder;
    SimulationOptions options;
    options.bot = "orders";
    options.hours = 4.0;
    options.seed = 7;
    options.dataDir = folder.path();
    std::string broken;
    std::int64_t brokenAt = -1;
    int roundTrips = 0;
    SaveCodec codec;
    options.afterFrame = [&](const GameManager& gm, std::int64_t frame) {
        if (brokenAt >= 0) return;
        broken = BrokenInvariant(gm);
        if (!broken.empty()) {
            brokenAt = frame;
            return;
        }
        if (frame % 9000 == 0) {  // every five minutes: the save gives back the same state
            PlayerData written;
            gm.CopyToRecord(written);
            PlayerData read = GameManager::NewGameRecord();
            const auto problem = SaveCodec::Decode(codec.Encode(written), read);
            if (problem || !(read == written)) {
                broken = "the save does not give back the state: " + problem.value_or("differs");
                brokenAt = frame;
            }
            ++roundTrips;
        }
    };
    const SimulationResult result = RunSimulation(options);
    EXPECT_EQ(broken, "") << "at frame " << brokenAt;
    EXPECT_GT(roundTrips, 40);
    EXPECT_TRUE(result.tutorialEnd.has_value());
    EXPECT_FALSE(result.purchases.empty());
}

}  // namespace
}  // namespace icefish

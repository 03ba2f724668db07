// Bots that serve guests and buy play for hours: the game's invariants are checked after every
// frame, and a save at the top of every member's range plays on into a save that loads.

#include <gtest/gtest.h>

#include <cfloat>
#include <fstream>
#include <numeric>
#include <string>

#include "core/GameManager.h"
#include "core/SaveCodec.h"
#include "core/SaveMembers.h"
#include "core/SaveStore.h"
#include "engine/Files.h"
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

// Each member at the top of what the load accepts: the largest int of its range, every flag set,
// the largest float, texts and lists as long as they may be.
void Top(bool& value, const SaveLimits&) {
    value = true;
}
void Top(int& value, const SaveLimits& limits) {
    value = limits.range.hi;
}
void Top(float& value, const SaveLimits&) {
    value = FLT_MAX;
}
void Top(std::string& value, const SaveLimits& limits) {
    value.assign(limits.length, 'x');
}
void Top(std::vector<int>& value, const SaveLimits& limits) {
    value.assign(limits.length, limits.range.hi);
}
template <class T, std::size_t N>
void Top(std::array<T, N>& values, const SaveLimits& limits) {
    for (T& value : values) Top(value, limits);
}

PlayerData RecordAtTheTop() {
    PlayerData record = GameManager::NewGameRecord();
#define ICEFISH_TOP(name, kind, length, range, newGame) Top(record.name, SaveLimits{length, range});
    ICEFISH_SAVE_MEMBERS(ICEFISH_TOP)
#undef ICEFISH_TOP
    record.gold.assign(kMaxGoldDigits, '9');
    // A pile counts its fish by kind: a full one, all of the last kind, as the load demands.
    for (int hole = 0; hole < 10; ++hole) {
        auto& kinds = record.HoleGetFishCnt(hole);
        kinds.fill(0);
        kinds.back() = record.holeFishCnt[static_cast<std::size_t>(hole)];
    }
    return record;
}

TEST(Soak, ASaveAtTheTopOfEveryMembersRangePlaysAnHourIntoASaveThatLoads) {
    for (const char* bot : {"greedy", "orders"}) {
        SCOPED_TRACE(bot);
        testing::TempFolder folder;
        const PlayerData top = RecordAtTheTop();
        SaveCodec codec;
        {
            PlayerData check = GameManager::NewGameRecord();
            const std::string_view text = codec.Encode(top);
            ASSERT_EQ(SaveCodec::Decode(text, check), std::nullopt) << "the load must take it";
            std::ofstream(folder.path() / SaveStore::kFileName) << text;
        }
        SimulationOptions options;
        options.bot = bot;
        options.hours = 1.0;
        options.seed = 11;
        options.dataDir = folder.path();
        std::string refused;
        options.afterFrame = [&](const GameManager& gm, std::int64_t frame) {
            if (frame % 9000 != 0 || !refused.empty()) return;  // every five minutes
            PlayerData now;
            gm.CopyToRecord(now);
            PlayerData read = GameManager::NewGameRecord();
            if (const auto why = SaveCodec::Decode(codec.Encode(now), read)) {
                refused = "at frame " + std::to_string(frame) + ": " + *why;
            }
        };
        RunSimulation(options);
        EXPECT_EQ(refused, "");

        // The run's own save, read as the next start reads it.
        PlayerData next = GameManager::NewGameRecord();
        const auto text = engine::ReadFile(folder.path() / SaveStore::kFileName);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(SaveCodec::Decode(*text, next), std::nullopt);
        EXPECT_EQ(next.userLevel, INT_MAX);  // the start took the save, and its top held
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            EXPECT_FALSE(entry.path().filename().string().starts_with("playerData.json.bad-"));
        }
    }
}

}  // namespace
}  // namespace icefish

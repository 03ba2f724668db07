/*
 * Runs rounds of a marker on a bar and pays by where a tap stops it. Update either counts out the
 * pause or moves the marker; once the pause is over, StartRound draws a prize code for each zone
 * and sets its picture. ClickFish judges fishingTime against the zones and pays the code kept in
 * RewardNum, so the prize is the one drawn for that round. The stop flag switches between the two
 * phases.
 */
#include "rewards/MiniGame.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/Saturating.h"
#include "engine/Scene.h"

namespace icefish {
namespace {

// Prize codes by draw: 0 to 2 are fish worth 1, 2 and 6 gold, 3 is one ice, 4 one rainbow fish.
int PrizeOf(int draw) {
    // Tested from the highest bound down. Draws run from 1 to 99, so 74 of them give code 0 and
    // only a draw of 1 gives code 4.
    if (draw >= 26) return 0;
    if (draw >= 15) return 1;
    if (draw >= 6) return 2;
    if (draw >= 2) return 3;
    return 4;
}

struct FishKinds {
    int lo;
    int hi;  // excluded
};
// Indexed by prize code. The kinds choose only the picture; the pay comes from kPrizes.
constexpr std::array<FishKinds, 3> kFishOfPrize{{{1, 4}, {4, 9}, {9, 19}}};

// What each prize code pays, and the line the log keeps of it.
struct Prize {
    int gold;
    int ice;
    int rainbowFish;
    const char* log;
};
constexpr std::array<Prize, 5> kPrizes{{
    {1, 0, 0, "1단계 물고기(1원)"},
    {2, 0, 0, "2단계 물고기(2원)"},
    {6, 0, 0, "3단계 물고기(6원)"},
    {0, 1, 0, "얼음"},
    {0, 0, 1, "무지개 물고기"},
}};

// Keeps the -1 of a miss from indexing the table.
bool IsPrize(int prize) {
    return prize >= 0 && prize < static_cast<int>(kPrizes.size());
}

}  // namespace

void MiniGame::Start() {
    if (FishSlider != nullptr) FishSlider->SetMaxValue(maxTime);
    RewardNum = {};
    target = {{{0.1f, 0.3f}, {0.4f, 0.6f}, {0.7f, 0.9f}}};
    InitMiniGame();
}

void MiniGame::InitMiniGame() {
    speed = 1.0f;
    stop = true;
    ran = 0;
    ran2 = 1;
    // A pause that is already full lets the next Update start a round without waiting.
    stopTime = kPauseSeconds;
}

void MiniGame::Update() {
    const float dt = scene().time.deltaTime;
    if (stop) {
        stopTime += dt;
        if (stopTime >= kPauseSeconds) StartRound();
        return;
    }
    if (!left) {
        fishingTime += dt * speed;
        if (fishingTime >= maxTime) left = true;
    }
    // A marker that has just reached the end turns back in the same frame.
    if (left) {
        fishingTime -= dt * speed;
        // The turn at this end takes effect in the next frame, so fishingTime can dip a little
        // below 0.
        if (fishingTime <= 0.0f) left = false;
    }
    if (FishSlider != nullptr) FishSlider->SetValue(fishingTime);
}

void MiniGame::StartRound() {
    engine::Random& random = scene().random;
    const GameManager* gm = GameManager::Instance();
    stop = false;
    stopTime = 0.0f;
    maxTime = 1.0f;
    if (FishSlider != nullptr) FishSlider->SetMaxValue(1.0f);
    // The upper bound is excluded: 0 starts at the low end going up, 1 at the top going back.
    ran = random.Range(0, 2);
    fishingTime = static_cast<float>(ran);
    left = ran == 1;
    for (std::size_t i = 0; i < RewardNum.size(); ++i) {
        ran2 = random.Range(1, 100);
        const int prize = PrizeOf(ran2);
        RewardNum[i] = prize;
        const bool fish = prize <= 2;
        if (RewardFishObj[i] != nullptr) RewardFishObj[i]->SetActive(fish);
        if (RewardGoldObj[i] != nullptr) RewardGoldObj[i]->SetActive(!fish);
        if (fish) {
            const FishKinds kinds = kFishOfPrize[static_cast<std::size_t>(prize)];
            const int k = random.Range(kinds.lo, kinds.hi);
            if (RewardFishImage[i] != nullptr) {
                RewardFishImage[i]->sprite = gm->fishSprite[static_cast<std::size_t>(k)];
            }
        } else if (RewardGoldImage[i] != nullptr) {
            // Codes 3 and 4 use sprites 0 and 1.
            RewardGoldImage[i]->sprite = RewardGoldSprite[static_cast<std::size_t>(prize - 3)];
        }
    }
    speed = random.Range(1.0f, 1.5f);
    if (FishSlider != nullptr) FishSlider->SetValue(fishingTime);
}

void MiniGame::ClickFish() {
    GameManager* gm = GameManager::Instance();
    engine::Log& log = scene().log;
    // A stop pays once: taps in the pause that follows would judge the same position again.
    if (stop) return;
    stop = true;
    for (std::size_t i = 0; i < target.size(); ++i) {
        // Both edges count and the gaps between zones miss: 0.5 wins the second zone, while 0.35
        // matches none and ends as a failure.
        if (fishingTime < target[i][0] || fishingTime > target[i][1]) continue;
        log.Write("성공");
        lastPrize = RewardNum[i];
        if (!IsPrize(lastPrize)) return;
        const Prize& prize = kPrizes[static_cast<std::size_t>(lastPrize)];
        log.Write(prize.log);
        if (prize.gold > 0) gm->gold += prize.gold;
        if (prize.ice > 0) AddWithin(gm->ice, prize.ice, SaveRangeOf::ice);
        if (prize.rainbowFish > 0) {
            AddWithin(gm->rainbowFish, prize.rainbowFish, SaveRangeOf::rainbowFish);
        }
        return;
    }
    lastPrize = -1;
    log.Write("실패");
}

std::string MiniGame::PrizeText(int prize) {
    if (!IsPrize(prize)) return "";
    const Prize& p = kPrizes[static_cast<std::size_t>(prize)];
    // Each prize has just one amount above zero, so the first match is the whole prize.
    if (p.gold > 0) return fmt::format("+{} gold", p.gold);
    if (p.ice > 0) return fmt::format("+{} ice", p.ice);
    return fmt::format("+{} rainbow fish", p.rainbowFish);
}

}  // namespace icefish

/*
 * Takes a spin from the free or bonus count, starts the wheel and pays the prize. StartSpin calls
 * Roulette::Spin, reads the drawn segment at once and adds its prize to the balance, then HoldBack
 * marks the amount as held on its counter. When the wheel stops, its callback runs EndOfSpin,
 * which releases the held amount and starts the icons but pays nothing. The spin flag spans that
 * time: it refuses further clicks and keeps Update off the buttons. Prizes are looked up by
 * segment index, so the table must follow the order of the wheel's data.
 */
#include "rewards/RouletteManager.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GoldText.h"
#include "core/Saturating.h"
#include "effects/GoodsBurst.h"
#include "rewards/Roulette.h"

namespace icefish {
namespace {

// The values index kCounterNames, counters, GetTargetTran and the prefab list in EndOfSpin, so a
// change of order has to be made in each of them.
enum Counter { kGoldCounter, kDiaCounter, kIceCounter, kRainbowCounter };
// What a prize of each counter is called, in Counter order.
constexpr std::array<const char*, 4> kCounterNames{"gold", "gems", "ice", "rainbow fish"};

struct Prize {
    Counter counter;
    int amount;
};

// What each segment pays, in wheel order.
constexpr std::array<Prize, 6> kPrizes{{{kDiaCounter, 10},
                                        {kIceCounter, 5},
                                        {kRainbowCounter, 50},
                                        {kGoldCounter, 1000},
                                        {kGoldCounter, 250},
                                        {kGoldCounter, 100}}};
// The same number for each prize, whatever its amount.
constexpr int kPrizeIcons = 5;

// A segment beyond the table pays nothing.
const Prize* PrizeAt(int index) {
    if (index < 0 || index >= static_cast<int>(kPrizes.size())) return nullptr;
    return &kPrizes[static_cast<std::size_t>(index)];
}

const Prize* PrizeOf(const RoulettePieceData& segment) {
    return PrizeAt(segment.index);
}

// Cuts the fraction off rather than rounding: 9.9 gives "09".
std::string TwoDigits(float value) {
    const int whole = static_cast<int>(std::trunc(value));
    return whole < 10 ? fmt::format("0{}", whole) : fmt::format("{}", whole);
}

}  // namespace

int RouletteManager::PrizeAmount(int index) {
    const Prize* prize = PrizeAt(index);
    return prize == nullptr ? 0 : prize->amount;
}

std::string RouletteManager::PrizeText(int index) {
    const Prize* prize = PrizeAt(index);
    if (prize == nullptr) return "";
    return fmt::format("{} {}", prize->amount, kCounterNames[prize->counter]);
}

// Whole hours drop out: 3725 s is 62 minutes and shows as "02", with GetSecond giving "05".
std::string RouletteManager::GetMinute(float t) {
    return TwoDigits(std::fmod(t / 60.0f, 60.0f));
}

std::string RouletteManager::GetSecond(float t) {
    return TwoDigits(std::fmod(t, 60.0f));
}

void RouletteManager::Update() {
    const GameManager* gm = GameManager::Instance();
    if (TimeText != nullptr) {
        // The time shows only while fewer than two free spins are left; otherwise the label is
        // emptied.
        TimeText->SetText(gm->rouletteGetCnt <= 1
                              ? GetMinute(gm->rouletteTime) + ":" + GetSecond(gm->rouletteTime)
                              : std::string());
    }
    if (AdsCntText != nullptr) AdsCntText->SetText(fmt::format("{}/5", gm->rouletteAdsCnt));
    if (GetCntText != nullptr) GetCntText->SetText(fmt::format("{}/2", gm->rouletteGetCnt));
    // While a spin runs the buttons stay as the click left them.
    if (spin) return;
    if (AdsButton != nullptr) AdsButton->interactable = gm->rouletteAdsCnt > 0;
    if (GetButton != nullptr) GetButton->interactable = gm->rouletteGetCnt > 0;
}

// A spin asked for while the wheel still turns would be spent without a prize, so it is
// refused before anything is taken.
void RouletteManager::ClickGetRoulette() {
    if (spin) return;
    AddWithin(GameManager::Instance()->rouletteGetCnt, -1, SaveRangeOf::rouletteGetCnt);
    StartSpin();
}

void RouletteManager::ClickAdsRoulette() {
    if (spin) return;
    // Bonus spins have their own count but share the wheel and the prizes with the free ones.
    AddWithin(GameManager::Instance()->rouletteAdsCnt, -1, SaveRangeOf::rouletteAdsCnt);
    StartSpin();
}

void RouletteManager::StartSpin() {
    // While this is set, Update will not switch the two buttons below back on.
    spin = true;
    if (AdsButton != nullptr) AdsButton->interactable = false;
    if (GetButton != nullptr) GetButton->interactable = false;
    // The callback waits for the stop, but the draw is made inside this call, which is why
    // selectedIndex can be read below.
    roulette->Spin([this](const RoulettePieceData& selectedData) { EndOfSpin(selectedData); });
    // The spin is already spent and saved, so its prize is saved with it: a game closed while
    // the wheel turns keeps both. The counter shows it only when the wheel stops.
    if (!roulette->isSpinning) return;
    const int index =
        roulette->roulettePieceData[static_cast<std::size_t>(roulette->selectedIndex)].index;
    const Prize* prize = PrizeAt(index);
    if (prize == nullptr) return;
    GameManager* gm = GameManager::Instance();
    switch (prize->counter) {
        case kGoldCounter:
            gm->gold += prize->amount;
            break;
        case kDiaCounter:
            AddWithin(gm->dia, prize->amount, SaveRangeOf::dia);
            break;
        case kIceCounter:
            AddWithin(gm->ice, prize->amount, SaveRangeOf::ice);
            break;
        case kRainbowCounter:
            AddWithin(gm->rainbowFish, prize->amount, SaveRangeOf::rainbowFish);
            break;
    }
    // Held in the same call as the payment, so no Update comes between them. A prize of 10 gems
    // adds 10 to held here, and EndOfSpin takes the same 10 off again.
    HoldBack(index, true);
}

void RouletteManager::HoldBack(int index, bool held) {
    const Prize* prize = PrizeAt(index);
    if (prize == nullptr) return;
    GoldText* counter = counters[static_cast<std::size_t>(prize->counter)];
    if (counter == nullptr) return;
    counter->held += held ? prize->amount : -prize->amount;
    // A release without a matching hold stops at zero.
    if (counter->held < 0) counter->held = 0;
}

void RouletteManager::EndOfSpin(const RoulettePieceData& selectedData) {
    // From here the next Update sets the buttons by the remaining counts again.
    spin = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
    // Must name the same segment that StartSpin held, or the amount taken off would differ from
    // the amount put on.
    HoldBack(selectedData.index, false);
    const Prize* prize = PrizeOf(selectedData);
    if (prize == nullptr) return;
    const std::array<engine::GameObject*, 4> prefabs{GoldPrefab, DiaPrefab, IcePrefab,
                                                     RainbowPrefab};
    GetGoldEff(prize->counter, kPrizeIcons, prefabs[static_cast<std::size_t>(prize->counter)]);
}

void RouletteManager::GetGoldEff(int i, int cnt, engine::GameObject* prefab) {
    // An index without a target shows no icons; the balance is not touched here.
    if (i < 0 || i >= static_cast<int>(GetTargetTran.size())) return;
    GoodsBurst(prefab, transform().position(), GetTargetTran[static_cast<std::size_t>(i)], cnt);
}

}  // namespace icefish

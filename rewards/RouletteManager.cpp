#include "rewards/RouletteManager.h"

#include <fmt/format.h>

#include <cmath>

#include "core/GameManager.h"
#include "rewards/GoodsBurst.h"
#include "rewards/Roulette.h"
#include "ui/SoundManager.h"

namespace icefish {
namespace {

enum Counter { kGoldCounter, kDiaCounter, kIceCounter, kRainbowCounter };

std::string TwoDigits(float value) {
    const int whole = static_cast<int>(std::trunc(value));
    return whole < 10 ? fmt::format("0{}", whole) : fmt::format("{}", whole);
}

}  // namespace

std::string RouletteManager::GetMinute(float t) {
    return TwoDigits(std::fmod(t / 60.0f, 60.0f));
}

std::string RouletteManager::GetSecond(float t) {
    return TwoDigits(std::fmod(t, 60.0f));
}

void RouletteManager::Update() {
    const GameManager* gm = GameManager::Instance();
    if (TimeText != nullptr) {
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
    GameManager::Instance()->rouletteGetCnt -= 1;
    StartSpin();
}

void RouletteManager::ClickAdsRoulette() {
    if (spin) return;
    GameManager::Instance()->rouletteAdsCnt -= 1;
    StartSpin();
}

void RouletteManager::StartSpin() {
    spin = true;
    if (AdsButton != nullptr) AdsButton->interactable = false;
    if (GetButton != nullptr) GetButton->interactable = false;
    roulette->Spin([this](const RoulettePieceData& selectedData) { EndOfSpin(selectedData); });
}

void RouletteManager::EndOfSpin(const RoulettePieceData& selectedData) {
    GameManager* gm = GameManager::Instance();
    spin = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
    switch (selectedData.index) {
        case 0:
            gm->dia += 10;
            GetGoldEff(kDiaCounter, 5, DiaPrefab);
            break;
        case 1:
            gm->ice += 5;
            GetGoldEff(kIceCounter, 5, IcePrefab);
            break;
        case 2:
            gm->rainbowFish += 50;
            GetGoldEff(kRainbowCounter, 5, RainbowPrefab);
            break;
        case 3:
            gm->gold += 1000;
            GetGoldEff(kGoldCounter, 5, GoldPrefab);
            break;
        case 4:
            gm->gold += 250;
            GetGoldEff(kGoldCounter, 5, GoldPrefab);
            break;
        case 5:
            gm->gold += 100;
            GetGoldEff(kGoldCounter, 5, GoldPrefab);
            break;
        default:
            break;
    }
}

void RouletteManager::GetGoldEff(int i, int cnt, engine::GameObject* prefab) {
    if (i < 0 || i >= static_cast<int>(GetTargetTran.size())) return;
    GoodsBurst(prefab, transform().position(), GetTargetTran[static_cast<std::size_t>(i)], cnt);
}

}  // namespace icefish

/*
 * Runs one fishing hole frame by frame: Update restores the pile once, then shows the hole as for
 * sale, unstaffed, waiting for bait, fishing or full. Fishing spends bait on each finished cycle
 * and hands over to SpwnFish, which draws a kind and fills the next slot through PlaceFish.
 * GetFish empties the pile into the storage boxes, with GetFish2 sending off one fish at a time.
 * The slots here and the hole's counts in GameManager describe the same pile, so total, per-kind
 * count and slots must change together.
 */
#include "fishing/FishPoint.h"

#include <fmt/format.h>

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/GameLimits.h"
#include "core/GameManager.h"
#include "core/GameStates.h"
#include "core/MessageBox.h"
#include "core/Saturating.h"
#include "core/SceneRefs.h"
#include "effects/GoodsBurst.h"
#include "employees/EmplSelectMenu.h"
#include "engine/Scene.h"
#include "fishing/Fish.h"
#include "fishing/HolePopup.h"

namespace icefish {
namespace {

constexpr int kChanceDraw = 10001;  // chances are drawn as 1..10000

void SetFill(engine::Image* bar, float elapsed, float duration) {
    // A duration of zero shows a full bar and avoids the division.
    if (bar != nullptr) bar->SetFillAmount(duration > 0.0f ? elapsed / duration : 1.0f);
}

// The first open box, in box order, that is empty or holds this kind with room. 0 when none.
// The trial and the real collection both choose through here, so they always agree.
int FirstFit(const std::array<int, kBoxCount + 1>& kinds,
             const std::array<int, kBoxCount + 1>& counts,
             const std::array<bool, kBoxCount + 1>& open, int kind, int maxCnt) {
    // Boxes count from 1, which leaves 0 free as the answer for no box. An empty box wins over a
    // later one that already holds the kind: with box 1 full, box 2 empty and box 3 part-filled
    // with this kind, the result is 2.
    for (int j = 1; j <= kBoxCount; ++j) {
        if (!open[At(j)]) continue;
        if (kinds[At(j)] == 0 || (kinds[At(j)] == kind && counts[At(j)] < maxCnt)) return j;
    }
    return 0;
}

}  // namespace

void FishPoint::Start() {
    // Has to come before the first Update, which fills these slots again through InitHole.
    FishObjs = {};
    fishes = {};
    if (EmplObj != nullptr) EmplImage = EmplObj->GetComponent<engine::SpriteRenderer>();
}

void FishPoint::Update() {
    GameManager& gm = *GameManager::Instance();
    const auto h = At(holeNum);
    // The pile is rebuilt once, from the per-kind counts, and the hole does nothing else in that
    // frame.
    if (!initSts) {
        initSts = true;
        InitHole(gm.HoleGetFishCnt(holeNum));
        return;
    }
    const int s = gm.holeSts[h];
    if (s == kHoleOffered) {
        SetActive(LockObj, true);
        SetText(OpenPriceText, fmt::format("{}", gm.holeOpenPrice[h]));
        SetActive(EmplObj, false);
        SetActive(NotEmplObj, false);
        SetText(FishCntText, "");
        SetText(BaitCntText, "");
        SetActive(FishingObj, false);
        SetActive(BaitChargeObj, false);
        return;
    }
    // In any state other than offered or open, the hole's objects are left as they are.
    if (s != kHoleOpen) return;
    SetActive(LockObj, false);
    if (emplNum == 0) {
        SetActive(NotEmplObj, true);
        SetActive(EmplObj, false);
        SetText(FishCntText, "");
        SetText(BaitCntText, "");
        SetActive(FishingObj, false);
        SetActive(BaitChargeObj, false);
        return;
    }
    const auto e = At(emplNum);
    const auto g = At(gm.emplRate[e]);
    const auto L = At(gm.emplLevel[e]);
    SetActive(EmplObj, true);
    if (EmplImage != nullptr) EmplImage->sprite = gm.emplSprite[e];
    SetActive(NotEmplObj, false);
    const int boxSize = gm.emplBoxSize[g][L];
    SetText(FishCntText, fmt::format("{}/{}", gm.holeFishCnt[h], boxSize));
    SetText(BaitCntText, fmt::format("{}/{}", gm.emplBaitCnt[e], gm.emplBaitCntMax[g][L]));
    // Bait is checked before room in the box, so an employee without bait recharges even beside a
    // full pile.
    if (gm.emplBaitCnt[e] < 1) {
        SetActive(FishingObj, false);
        SetActive(BaitChargeObj, true);
        ChargeBait();
        return;
    }
    SetActive(FishingObj, true);
    SetActive(BaitChargeObj, false);
    if (gm.holeFishCnt[h] < boxSize) {
        Fishing();
    } else {
        // A full box waits with its cycle frozen until the pile is collected.
        SetText(FishingCoolText, "");
        if (FishingCoolBar != nullptr) FishingCoolBar->SetFillAmount(0.0f);
    }
}

void FishPoint::InitHole(const std::array<int, 24>& holeGetFishCnt_temp) {
    GameManager& gm = *GameManager::Instance();
    // A hole without an employee returns here, with no pile built and emplNum unchanged.
    if (gm.holeEmpl[At(holeNum)] == 0) return;
    fishTime = baitTime = 0.0f;
    emplNum = gm.holeEmpl[At(holeNum)];
    // The pile comes back grouped by kind: the catch order is not saved.
    int k = 0;
    for (int i = 1; i <= 23; ++i) {
        // The slot number runs on across kinds: two fish of kind 1 and one of kind 4 take slots 0,
        // 1 and 2. PlaceFish leaves the counters alone, as they already include these fish.
        for (int n = 0; n < holeGetFishCnt_temp[At(i)] && k < kPileSlots; ++n) PlaceFish(i, k++);
    }
}

void FishPoint::ChargeBait() {
    GameManager& gm = *GameManager::Instance();
    const auto e = At(emplNum);
    const auto g = At(gm.emplRate[e]);
    const auto L = At(gm.emplLevel[e]);
    SetActive(BaitChargeObj, true);
    SetText(BaitCoolText, fmt::format("{:.1f}", baitTime));
    // Worked out anew each frame, so a change of weather or bait level takes effect in the middle
    // of a charge.
    readyTempTime = gm.readyFishingTime[At(gm.fishingBaitLevel)];
    if (gm.curWeatherNum == kRainbowWeather) readyTempTime *= 0.5f;
    SetFill(BaitCoolBar, baitTime, readyTempTime);
    baitTime += scene().time.deltaTime;
    if (baitTime >= readyTempTime) {
        baitTime = 0.0f;
        // The bait comes back all at once when the time is up, not piece by piece. The next Update
        // then finds bait and goes on to fishing.
        gm.emplBaitCnt[e] = gm.emplBaitCntMax[g][L];
    }
}

void FishPoint::Fishing() {
    GameManager& gm = *GameManager::Instance();
    const auto e = At(emplNum);
    const auto g = At(gm.emplRate[e]);
    const auto L = At(gm.emplLevel[e]);
    SetText(FishingCoolText, fmt::format("{:.1f}", fishTime));
    // Read anew each frame, so a level gained or a change of weather shortens or lengthens the
    // cycle already running.
    fishingTempTime = gm.emplSpeed[g][L];
    if (gm.curWeatherNum == kRainbowWeather) fishingTempTime *= 0.5f;
    SetFill(FishingCoolBar, fishTime, fishingTempTime);
    fishTime += scene().time.deltaTime;
    if (fishTime < fishingTempTime) return;
    fishTime = 0.0f;
    // Bait is spent before anything is drawn, so a cycle that ends without a fish costs bait too.
    AddWithin(gm.emplBaitCnt[e], -1, SaveRangeOf::emplBaitCnt);
    int threshold = gm.rainbowFishGetPer[At(gm.fishingRainbowLevel)];
    if (gm.curWeatherNum == kRainbowWeather) threshold *= 2;
    // The rainbow fish is an extra with a draw of its own; the ordinary catch follows either way.
    // In rainbow weather a threshold of 300 becomes 600, so 3 percent turns into 6.
    if (scene().random.Range(1, kChanceDraw) <= threshold) {
        AddWithin(gm.rainbowFish, 1, SaveRangeOf::rainbowFish);
        GetRainbowEff(1);
    }
    SpwnFish();
}

bool FishPoint::MayOpen() {
    const GameManager& gm = *GameManager::Instance();
    return gm.toturialEnd || gm.tutorial == 6;
}

void FishPoint::OpenHole() {
    GameManager& gm = *GameManager::Instance();
    if (!MayOpen()) return;
    if (gm.tutorial == 6) gm.tutorial = 7;
    const auto h = At(holeNum);
    // A second tap finds the hole already open and costs nothing.
    if (gm.holeSts[h] != kHoleOffered) return;
    if (!CanPayOpen()) {
        ShowMessage(messages::kShortage);
        return;
    }
    gm.gold -= gm.holeOpenPrice[h];
    // HoleManager reacts to this state by offering the next hole.
    gm.holeSts[h] = kHoleOpen;
    AddWithin(gm.holeOpenCnt, 1, SaveRangeOf::holeOpenCnt);
}

bool FishPoint::CanPayOpen() const {
    const GameManager& gm = *GameManager::Instance();
    return gm.gold >= gm.holeOpenPrice[At(holeNum)];
}

void FishPoint::ClickHole() {
    GameManager& gm = *GameManager::Instance();
    if (gm.holeSts[At(holeNum)] != kHoleOpen) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->EffBtnClick();
    // A staffed hole leads to its popup, an empty one to the choice of an employee.
    if (emplNum != 0) {
        // The hole popup belongs to the finished game; during the tutorial the tap only clicks.
        if (!gm.toturialEnd || HolePopupObj == nullptr || holePopup == nullptr) return;
        HolePopupObj->SetActive(true);
        holePopup->fishPoint = this;
        holePopup->holeNum = holeNum;
        holePopup->emplNum = emplNum;
        // Makes the popup's next Update place the panel again, since it may have been placed for
        // another hole.
        holePopup->init = false;
        const engine::Vector3 at = gameObject().transform().position();
        holePopup->pos = {at.x - 0.5f, at.y + 1.0f, 1.0f};
        return;
    }
    // During the tutorial an empty hole responds at step 9 alone, and the tap moves the tutorial
    // on to step 10.
    if (!gm.toturialEnd && gm.tutorial != 9) return;
    if (gm.tutorial == 9) gm.tutorial = 10;
    OpenEmplChoice();
}

void FishPoint::OpenEmplChoice() {
    if (EmplSelectMenuObj == nullptr || emplSelectMenu == nullptr) return;
    EmplSelectMenuObj->SetActive(true);
    // The menu is shared between holes, so it is told which one it is choosing for each time it
    // opens.
    emplSelectMenu->fishPoint = this;
    emplSelectMenu->holeNum = holeNum;
}

void FishPoint::EmplInit() {
    GameManager& gm = *GameManager::Instance();
    fishTime = baitTime = 0.0f;
    // With no bait left, the next Update starts a charge. emplNum must still name the employee
    // here, which is why HolePopup::CancelEmpl calls this before clearing it.
    gm.emplBaitCnt[At(emplNum)] = 0;
}

int FishPoint::DrawKind() {
    GameManager& gm = *GameManager::Instance();
    engine::Random& random = scene().random;
    const int e = emplNum;
    const auto g = At(gm.emplRate[At(e)]);
    const auto L = At(gm.emplLevel[At(e)]);
    // This table is indexed by level first, while emplBoxSize and emplSpeed take the level second.
    const auto& per = gm.emplFishPer[L][g];
    // Each threshold is tested on its own, from the rarest grade down; they are not summed.
    const int r = random.Range(1, kChanceDraw);
    // A grade's real chance is the gap to the threshold before it. With 100, 1000 and 4000 in
    // per[3], per[2] and per[1], the chances are 1, 9 and 30 percent, and the remaining 60 go to
    // the common kinds.
    if (r <= per[3]) return gm.emplCanFish[At(e)][4];
    if (r <= per[2]) {
        // Employees 3 to 12 choose among three kinds and 13 to 17 among four; for the others this
        // branch yields 0, no fish.
        const int slots = e >= 3 && e <= 12 ? 3 : (e >= 13 && e <= 17 ? 4 : 0);
        if (slots == 0) return 0;
        const int r2 = random.Range(1, kChanceDraw);
        const auto& weights = gm.emplWeatherFish3[At(e)][At(gm.curWeatherNum)];
        int sum = 0;
        for (int k = 0; k < slots; ++k) {
            // Unlike the grades above, these weights are summed. With 5000, 3000 and 2000, a draw
            // of 6000 passes the first sum and falls under 8000, so the second kind is taken. A
            // draw above the full sum gives 0.
            sum += weights[At(k)];
            if (r2 <= sum) return gm.emplCanFish[At(e)][At(k)];
        }
        return 0;
    }
    if (r <= per[1]) {
        // The upper end is excluded: employee 1 gets kind 4 or 5, employee 2 kinds 6 to 8, the
        // others 4 to 8.
        if (e == 1) return random.Range(4, 6);
        if (e == 2) return random.Range(6, 9);
        return random.Range(4, 9);
    }
    return random.Range(1, 4);
}

void FishPoint::SpwnFish() {
    GameManager& gm = *GameManager::Instance();
    const auto h = At(holeNum);
    const int kind = DrawKind();
    // Kind 0 is no fish: a pile holding one would make the save unreadable, so the catch is lost.
    if (kind <= 0 || kind > 23) return;
    // The first catch of a kind marks it as found and raises the notice for the book.
    if (!gm.getFish[At(kind)]) {
        gm.getFish[At(kind)] = true;
        gm.redDotSts[kNoticeBook] = true;
    }
    const auto e = At(emplNum);
    const int boxSize = gm.emplBoxSize[At(gm.emplRate[e])][At(gm.emplLevel[e])];
    int count = 1;
    // A double catch is drawn only if both fish fit: with a box size of 10 it is possible at 8
    // fish, but not at 9.
    if (gm.holeFishCnt[h] + 1 < boxSize) {
        int threshold = gm.doubleGetPer[At(gm.fishingDoubleLevel)];
        if (gm.curWeatherNum == kRainbowWeather) threshold *= 2;
        if (scene().random.Range(1, kChanceDraw) <= threshold) count = 2;
    }
    std::array<int, 24>& perKind = gm.HoleGetFishCnt(holeNum);
    for (int i = 0; i < count; ++i) {
        // The current count is also the next free slot. It is read again for each fish, so the
        // second of a double lands one slot higher.
        const int n = gm.holeFishCnt[h];
        // The box size may exceed the slots, so this bound protects the arrays.
        if (n >= kPileSlots) return;
        PlaceFish(kind, n);
        AddWithin(gm.holeFishCnt[h], 1, SaveRangeOf::holeFishCnt);
        AddWithin(perKind[At(kind)], 1, SaveRangeOf::holeGetFishCnt1);
    }
}

void FishPoint::PlaceFish(int kind, int slot) {
    engine::GameObject* prefab = FishPrefab[At(kind)];
    if (prefab == nullptr || FishSpwnPos == nullptr || FishBoxPos == nullptr) return;
    engine::GameObject& copy = scene().Instantiate(*prefab, &gameObject());
    copy.SetActive(true);
    const engine::Vector3 from = FishSpwnPos->transform().position();
    copy.transform().SetPosition({from.x, from.y, 0.0f});
    // Later fish lie over earlier ones.
    if (auto* sprite = copy.GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder += slot;
    FishObjs[At(slot)] = &copy;
    Fish* fish = copy.GetComponent<Fish>();
    fishes[At(slot)] = fish;
    if (fish == nullptr) return;
    fish->fishNum = kind;
    fish->holeNum = holeNum;
    // State 0 makes the fish start its jump into the pile on its own first Update.
    fish->sts = 0;
    if (GetTargetTran != nullptr) {
        const engine::Vector3 target = GetTargetTran->transform().position();
        fish->GetTargetTran = {target.x, target.y};
    }
    // Used later by MoveFish, so that a collected pile leaves one after another: slot 0 at once,
    // slot 4 after 0.2 seconds, slot 29 after 1.45.
    fish->delTime = static_cast<float>(slot) * kFishDelayStep;
    // Three columns of ten.
    const engine::Vector3 base = FishBoxPos->transform().position();
    // Slot 23 is column 2, row 3, which lies 1.0 to the right of the base and 0.3 above it.
    const int column = slot / 10;
    const int row = slot % 10;
    fish->FishBoxPos = {base.x + 0.5f * static_cast<float>(column),
                        base.y + 0.1f * static_cast<float>(row)};
}

void FishPoint::GetFish() {
    GameManager& gm = *GameManager::Instance();
    // Collecting is allowed after the tutorial and at its step 0, which it completes.
    if (!gm.toturialEnd && gm.tutorial != 0) return;
    if (gm.tutorial == 0) gm.tutorial = 1;
    const auto h = At(holeNum);
    // Taken once up front, because GetFish2 lowers the count while the second loop runs.
    const int pile = std::clamp(gm.holeFishCnt[h], 0, kPileSlots);

    // A trial on copies first: the pile moves only if every fish finds a box.
    std::array<int, kBoxCount + 1> kinds{};
    std::array<int, kBoxCount + 1> counts{};
    for (int j = 0; j <= kBoxCount; ++j) {
        // Closed boxes stay blank in the copies; FirstFit passes over them by their open flag.
        if (!gm.boxFishSts[At(j)]) continue;
        kinds[At(j)] = gm.boxFishNum[At(j)];
        counts[At(j)] = gm.boxFishCnt[At(j)];
    }
    int remaining = gm.holeFishCnt[h];
    for (int i = pile - 1; i >= 0; --i) {
        const Fish* fish = fishes[At(i)].get();
        // A slot can still hold a fish that is already flying off; it has been counted out and
        // must not be stored twice.
        if (fish == nullptr || fish->sts == 2) continue;
        const int j = FirstFit(kinds, counts, gm.boxFishSts, fish->fishNum, gm.boxFishMaxCnt);
        if (j == 0) continue;
        // Claims an empty box for this kind, so that a fish of another kind later in the trial
        // cannot use it.
        kinds[At(j)] = fish->fishNum;
        counts[At(j)] += 1;
        remaining -= 1;
    }
    // Each fish without a box leaves one in remaining. Three fish of one kind and a single open
    // box with room for one leave 2, so nothing moves. An empty pile leaves 0 and passes without a
    // message.
    if (remaining > 0) {
        ShowMessage(messages::kNoStorage);
        return;
    }

    // Top of the pile first.
    for (int i = pile - 1; i >= 0; --i) {
        const Fish* fish = fishes[At(i)].get();
        if (fish == nullptr || fish->sts == 2) continue;
        const int kind = fish->fishNum;
        const int j = FirstFit(gm.boxFishNum, gm.boxFishCnt, gm.boxFishSts, kind, gm.boxFishMaxCnt);
        if (j == 0) continue;
        // The live arrays are updated after each fish, as the copies were, and in the same slot
        // order; otherwise the choices could differ from the trial.
        gm.boxFishNum[At(j)] = kind;
        AddWithin(gm.boxFishCnt[At(j)], 1, SaveRangeOf::boxFishCnt);
        AddWithin(gm.fish[At(kind)], 1, SaveRangeOf::fish);
        gm.fishGetSts[At(kind)] = true;
        GetFish2(i);
    }
}

void FishPoint::GetFish2(int input) {
    GameManager& gm = *GameManager::Instance();
    Fish* fish = fishes[At(input)].get();
    if (fish == nullptr) return;
    // The counts fall at once, not when the fish arrives, so the hole can catch into these slots
    // while the old fish are still in the air.
    AddWithin(gm.holeFishCnt[At(holeNum)], -1, SaveRangeOf::holeFishCnt);
    AddWithin(gm.HoleGetFishCnt(holeNum)[At(fish->fishNum)], -1, SaveRangeOf::holeGetFishCnt1);
    fish->MoveFish();
}

void FishPoint::GetRainbowEff(int cnt) {
    if (FishSpwnPos == nullptr) return;
    // This is only the show: Fishing has already added the rainbow fish to the counter.
    GoodsBurstFromWorld(RainbowPrefab, FishSpwnPos->transform().position(), GetTargetTran2, cnt);
}

}  // namespace icefish

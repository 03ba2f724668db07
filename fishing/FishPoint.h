#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace icefish {

class EmplSelectMenu;
class Fish;
class HolePopup;

// One fishing hole: its lock while for sale, its employee's bait and fishing cycle, the pile of
// caught fish beside it and the collection of that pile into the storage boxes. What lasts lives
// in GameManager; this keeps only the running timers and the pile's objects.
class FishPoint final : public engine::Script<FishPoint> {
public:
    static constexpr int kPileSlots = 30;
    static constexpr float kFishDelayStep = 0.05f;

    engine::GameObject* RainbowPrefab = nullptr;
    // The rainbow-fish counter, in canvas units.
    engine::Vector2 GetTargetTran2;
    int holeNum = 0;
    int emplNum = 0;
    engine::GameObject* EmplObj = nullptr;
    engine::SpriteRenderer* EmplImage = nullptr;
    engine::GameObject* EmplSelectMenuObj = nullptr;
    EmplSelectMenu* emplSelectMenu = nullptr;
    engine::Text* FishingCoolText = nullptr;
    engine::Image* FishingCoolBar = nullptr;
    engine::GameObject* FishingObj = nullptr;
    engine::Text* FishCntText = nullptr;
    std::array<engine::GameObject*, 24> FishPrefab{};
    // The pile by slot. A slot keeps its fish after the fish has flown off, so these are weak.
    std::array<engine::Handle<engine::GameObject>, kPileSlots> FishObjs;
    std::array<engine::Handle<Fish>, kPileSlots> fishes;
    // World points: where a caught fish appears, the base of the pile, where collected fish go.
    engine::GameObject* FishSpwnPos = nullptr;
    engine::GameObject* FishBoxPos = nullptr;
    engine::GameObject* GetTargetTran = nullptr;
    float fishTime = 0.0f;
    float baitTime = 0.0f;
    engine::GameObject* BaitChargeObj = nullptr;
    engine::Image* BaitCoolBar = nullptr;
    engine::Text* BaitCntText = nullptr;
    engine::Text* BaitCoolText = nullptr;
    engine::GameObject* HolePopupObj = nullptr;
    HolePopup* holePopup = nullptr;
    engine::GameObject* LockObj = nullptr;
    engine::Text* OpenPriceText = nullptr;
    engine::GameObject* NotEmplObj = nullptr;

    void Start() override;
    void Update() override;

    void InitHole(const std::array<int, 24>& holeGetFishCnt_temp);
    void Fishing();
    void ChargeBait();
    void OpenHole();
    // Whether the player has the gold that opening this hole costs.
    bool CanPayOpen() const;
    // Whether the tutorial lets a hole open now: after it, and at its step 6.
    static bool MayOpen();
    void ClickHole();
    // Opens the menu that picks an employee for this hole.
    void OpenEmplChoice();
    void EmplInit();
    void SpwnFish();
    void GetFish();
    void GetFish2(int input);
    void GetRainbowEff(int cnt);

private:
    int DrawKind();
    // Puts one fish of the kind in the given slot, with no change to the counters.
    void PlaceFish(int kind, int slot);

    bool initSts = false;
    float readyTempTime = 0.0f;
    float fishingTempTime = 0.0f;
};

}  // namespace icefish

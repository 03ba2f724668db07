#include "fishing/HolePopup.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameManager.h"
#include "core/SceneRefs.h"
#include "employees/EmplSelectMenu.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/RectSize.h"
#include "engine/Scene.h"
#include "fishing/FishPoint.h"

namespace icefish {
namespace {

// The part of the canvas between the top and the bottom bar, where the panel must fit.
constexpr float kCanvasHalfWidth = 360.0f;
constexpr float kFreeTop = 590.0f;
constexpr float kFreeBottom = -630.0f;

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace

void HolePopup::Update() {
    if (!init) {
        init = true;
        Place();
    }
    GameManager& gm = *GameManager::Instance();
    const auto e = At(emplNum);
    const auto g = At(gm.emplRate[e]);
    const int level = gm.emplLevel[e];
    const auto L = At(level);
    SetText(EmplLevelText, fmt::format("Level {}", level));
    if (level >= kMaxLevel) {
        if (LevelUpButton != nullptr) LevelUpButton->interactable = false;
        SetActive(LevelUpPriceObj1, false);
        SetActive(LevelUpPriceObj2, false);
        SetActive(LevelUpPriceObj3, false);
        SetText(LevelUpText, "Max");
        SetText(LevelUpPriceText1, "");
        SetText(LevelUpPriceText2, "");
        SetText(LevelUpPriceText3, "");
        return;
    }
    const int p1 = gm.emplLevelPrice1[g][L];
    const int p2 = gm.emplLevelPrice2[g][L];
    const int p3 = gm.emplLevelPrice3[g][L];
    const bool show1 = p1 != 0;
    const bool show2 = p2 != 0;
    const bool show3 = emplNum >= 13 && p3 != 0;
    sts1 = gm.gold >= p1;
    sts2 = gm.ice >= p2;
    sts3 = emplNum >= 13 ? gm.fish[e] >= p3 : true;
    SetActive(LevelUpPriceObj1, show1);
    SetActive(LevelUpPriceObj2, show2);
    SetActive(LevelUpPriceObj3, show3);
    if (LevelUpPriceImage3 != nullptr) LevelUpPriceImage3->sprite = gm.fishSprite[e];
    SetActive(GoodsObj1, show1);
    SetActive(GoodsObj2, show2 || show3);
    if (LevelUpButton != nullptr) LevelUpButton->interactable = sts1 && sts2 && sts3;
    SetText(LevelUpPriceText1, fmt::format("{}", p1));
    SetText(LevelUpPriceText2, fmt::format("{}", p2));
    SetText(LevelUpPriceText3, fmt::format("{}", p3));
    SetText(LevelUpText, levelUpCaption);
}

void HolePopup::Place() {
    engine::Camera* camera = scene().mainCamera();
    if (Popup == nullptr || camera == nullptr) return;
    engine::Vector2 at = engine::Canvas::ScreenToCanvas(*camera, camera->WorldToScreenPoint(pos));
    // The panel stands on the anchor, and is kept whole on the screen near the edges.
    if (const auto* size = Popup->GetComponent<engine::RectSize>()) {
        const float halfWidth = size->width * 0.5f;
        const float halfHeight = size->height * 0.5f;
        at.x = std::clamp(at.x, -kCanvasHalfWidth + halfWidth, kCanvasHalfWidth - halfWidth);
        at.y = std::clamp(at.y + halfHeight, kFreeBottom + halfHeight, kFreeTop - halfHeight);
    }
    Popup->transform().SetPosition({at.x, at.y, 0.0f});
}

void HolePopup::EmplLevelUp() {
    if (!sts1 || !sts2 || !sts3) return;
    GameManager& gm = *GameManager::Instance();
    const auto e = At(emplNum);
    const auto g = At(gm.emplRate[e]);
    // The flags may still hold from an employee shown before; past the top level the tables end.
    if (emplNum == 0 || gm.emplLevel[e] >= kMaxLevel) return;
    const auto L = At(gm.emplLevel[e]);
    gm.gold -= gm.emplLevelPrice1[g][L];
    gm.ice -= gm.emplLevelPrice2[g][L];
    const int p3 = gm.emplLevelPrice3[g][L];
    if (emplNum >= 13 && gm.fish[e] >= p3) gm.TakeStoredFish(emplNum, p3);
    gm.emplLevel[e] += 1;
}

void HolePopup::ChangeEmpl() {
    if (fishPoint == nullptr) return;
    if (fishPoint->EmplSelectMenuObj != nullptr && fishPoint->emplSelectMenu != nullptr) {
        fishPoint->EmplSelectMenuObj->SetActive(true);
        fishPoint->emplSelectMenu->fishPoint = fishPoint;
        fishPoint->emplSelectMenu->holeNum = holeNum;
    }
    GameManager::Instance()->popupSts = true;
    ClosePopup();
}

void HolePopup::CancelEmpl() {
    if (fishPoint == nullptr) return;
    GameManager& gm = *GameManager::Instance();
    const auto h = At(holeNum);
    if (gm.holeFishCnt[h] > 0) {
        fishPoint->GetFish();
        if (gm.holeFishCnt[h] > 0) return;
    }
    emplNum = 0;
    fishPoint->EmplInit();
    fishPoint->emplNum = 0;
    gm.holeEmpl[h] = 0;
    ClosePopup();
}

void HolePopup::ClosePopup() {
    gameObject().SetActive(false);
}

}  // namespace icefish

#include "fishing/HolePopup.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameLimits.h"
#include "core/GameManager.h"
#include "core/SceneRefs.h"
#include "employees/EmplLevelUpView.h"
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
// Between the panel and its hole.
constexpr float kGap = 12.0f;

}  // namespace

void HolePopup::Update() {
    if (!init) {
        init = true;
        Place();
    }
    const GameManager& gm = *GameManager::Instance();
    SetText(EmplLevelText, fmt::format("Level {}", gm.emplLevel[At(emplNum)]));
    SetText(EmplNameText, gm.emplName[At(emplNum)]);
    if (EmplImage != nullptr) EmplImage->sprite = gm.emplSprite[At(emplNum)];
    if (!ShowLevelUp(gm, emplNum, &levelUpCaption)) return;
    if (LevelUpPriceImage3 != nullptr) LevelUpPriceImage3->sprite = gm.fishSprite[At(emplNum)];
}

void HolePopup::Place() {
    engine::Camera* camera = scene().mainCamera();
    if (Popup == nullptr || camera == nullptr) return;
    const auto onCanvas = [camera](engine::Vector3 world) {
        return engine::Canvas::ScreenToCanvas(*camera, camera->WorldToScreenPoint(world));
    };
    const float top = onCanvas({pos.x, pos.y + holeTopY, pos.z}).y;
    const float bottom = onCanvas({pos.x, pos.y + holeBottomY, pos.z}).y;
    engine::Vector2 at{onCanvas({pos.x + holeMiddleX, pos.y, pos.z}).x, 0.0f};
    // Under a hole in the upper half, over one in the lower half; kept whole on the screen.
    if (const auto* size = Popup->GetComponent<engine::RectSize>()) {
        const float halfWidth = size->width * 0.5f;
        const float halfHeight = size->height * 0.5f;
        const bool upper = (top + bottom) * 0.5f > (kFreeTop + kFreeBottom) * 0.5f;
        at.y = upper ? bottom - kGap - halfHeight : top + kGap + halfHeight;
        at.x = std::clamp(at.x, -kCanvasHalfWidth + halfWidth, kCanvasHalfWidth - halfWidth);
        at.y = std::clamp(at.y, kFreeBottom + halfHeight, kFreeTop - halfHeight);
    }
    Popup->transform().SetPosition({at.x, at.y, 0.0f});
}

// Unlike the staff menu this panel is silent: it opens only after the tutorial, and a
// refused step shows no message.
void HolePopup::EmplLevelUp() {
    if (!CanPayLevelUp()) return;
    GameManager::Instance()->LevelUpEmpl(emplNum);
}

void HolePopup::ChangeEmpl() {
    if (fishPoint == nullptr) return;
    if (fishPoint->EmplSelectMenuObj != nullptr && fishPoint->emplSelectMenu != nullptr) {
        fishPoint->EmplSelectMenuObj->SetActive(true);
        fishPoint->emplSelectMenu->fishPoint = fishPoint;
        fishPoint->emplSelectMenu->holeNum = holeNum;
    }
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

/*
 * Fills the greeting with the new employee's picture and name, and brings in the close button
 * after a delay.
 */
#include "employees/RewardEmplPopup.h"

#include "core/GameManager.h"

namespace icefish {

void RewardEmplPopup::InitPopup(int num) {
    const GameManager* gm = GameManager::Instance();
    // An earlier greeting leaves the button shown, so it is hidden again before the new delay
    // starts.
    if (CloseBtn != nullptr) CloseBtn->SetActive(false);
    emplNum = num;
    const auto e = static_cast<std::size_t>(num);
    if (EmplImage != nullptr) EmplImage->sprite = gm->emplSprite[e];
    if (EmplNameText != nullptr) EmplNameText->SetText(gm->emplName[e]);
    Invoke("ShowCloseBtn", kCloseDelaySeconds, [this] { ShowCloseBtn(); });
}

void RewardEmplPopup::ShowCloseBtn() {
    if (CloseBtn != nullptr) CloseBtn->SetActive(true);
}

void RewardEmplPopup::ClosePopup() {
    gameObject().SetActive(false);
}

}  // namespace icefish

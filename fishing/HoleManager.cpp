/*
 * Goes over the holes each frame, shows or hides each by its state and turns the hidden hole after
 * an open one into an offered one.
 */
#include "fishing/HoleManager.h"

#include "core/GameManager.h"
#include "core/GameStates.h"

namespace icefish {

void HoleManager::Update() {
    CheckHole();
}

void HoleManager::CheckHole() {
    GameManager& gm = *GameManager::Instance();
    // Going upwards, a hole offered in one step is shown in the next step of the same pass.
    for (std::size_t i = 0; i < HoleObj.size(); ++i) {
        const int s = gm.holeSts[i];
        if (HoleObj[i] != nullptr && (s == kHoleHidden || s == kHoleOffered || s == kHoleOpen)) {
            HoleObj[i]->SetActive(s != kHoleHidden);
        }
        // Holes are offered strictly in number order.
        if (s == kHoleOpen && i + 1 < HoleObj.size() && gm.holeSts[i + 1] == kHoleHidden)
            gm.holeSts[i + 1] = kHoleOffered;
    }
}

}  // namespace icefish

#include "fishing/HoleManager.h"

#include "core/GameManager.h"

namespace icefish {

void HoleManager::Update() {
    CheckHole();
}

void HoleManager::CheckHole() {
    GameManager& gm = *GameManager::Instance();
    for (std::size_t i = 0; i < HoleObj.size(); ++i) {
        const int s = gm.holeSts[i];
        if (HoleObj[i] != nullptr && (s == 0 || s == 1 || s == 2)) HoleObj[i]->SetActive(s != 0);
        // Holes are offered strictly in number order.
        if (s == 2 && i + 1 < HoleObj.size() && gm.holeSts[i + 1] == 0) gm.holeSts[i + 1] = 1;
    }
}

}  // namespace icefish

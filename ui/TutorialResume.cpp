#include "ui/TutorialResume.h"

#include "core/GameManager.h"

namespace icefish {

void TutorialResume::Update() {
    // The first frame step comes after every start step, the save's load included.
    if (done_) return;
    done_ = true;
    const GameManager* gm = GameManager::Instance();
    if (gm == nullptr || gm->toturialEnd || gm->tutorial < 0 ||
        gm->tutorial >= static_cast<int>(openFor.size())) {
        return;
    }
    if (const auto& open = openFor[static_cast<std::size_t>(gm->tutorial)]) open();
}

}  // namespace icefish

/*
 * Numbers the fish book's entries by list position, starting at kind 1.
 */
#include "rewards/DogamMenu.h"

#include "rewards/FishDogamBox.h"

namespace icefish {

void DogamMenu::Start() {
    for (std::size_t i = 0; i < fishDogamBox.size(); ++i) {
        fishDogamBox[i]->fishNum = static_cast<int>(i) + 1;
    }
}

}  // namespace icefish

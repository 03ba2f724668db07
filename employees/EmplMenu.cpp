#include "employees/EmplMenu.h"

#include "core/GameManager.h"
#include "employees/EmplBox2.h"

namespace icefish {

void EmplMenu::Start() {
    for (std::size_t i = 0; i < emplBox2.size(); ++i) {
        emplBox2[i]->emplMenu = this;
        emplBox2[i]->emplNum = static_cast<int>(i) + 1;
    }
}

void EmplMenu::Update() {
    const GameManager* gm = GameManager::Instance();
    // Employees 13 and 17 cannot be hired from the menu, so their rows appear once they work.
    if (emplBox2Obj.size() > 12) emplBox2Obj[12]->SetActive(gm->emplLevel[13] > 0);
    if (emplBox2Obj.size() > 16) emplBox2Obj[16]->SetActive(gm->emplLevel[17] > 0);
}

}  // namespace icefish

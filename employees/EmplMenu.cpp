/*
 * Gives each row its menu and employee number at Start, then each frame shows or hides the rows
 * that ShownOnceHired names.
 */
#include "employees/EmplMenu.h"

#include "core/GameManager.h"
#include "employees/EmplBox2.h"

namespace icefish {

void EmplMenu::Start() {
    for (std::size_t i = 0; i < emplBox2.size(); ++i) {
        emplBox2[i]->emplMenu = this;
        // Employee numbers start at 1, so row 0 is employee 1.
        emplBox2[i]->emplNum = static_cast<int>(i) + 1;
    }
}

void EmplMenu::Update() {
    const GameManager* gm = GameManager::Instance();
    for (std::size_t i = 0; i < emplBox2Obj.size(); ++i) {
        const int e = static_cast<int>(i) + 1;
        if (ShownOnceHired(e)) emplBox2Obj[i]->SetActive(gm->emplLevel[i + 1] > 0);
    }
}

}  // namespace icefish

/*
 * Keeps a counter label in step with one currency of GameManager, less whatever is held back. Gold
 * is a big integer, so its text is rebuilt only when an input changes, while the int currencies
 * are formatted again each frame.
 */
#include "core/GoldText.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameManager.h"

namespace icefish {

void GoldText::Update() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || GoldCntText == nullptr) return;
    if (goldNum == 0) {
        const engine::NumberFormat& format = scene().application.numberFormat;
        // The separators are compared too, since a new number format changes the text while gold
        // stays the same. shown_ forces the first write, even when gold equals the default
        // shownGold_.
        if (shown_ && gm->gold == shownGold_ && held == shownHeld_ &&
            format.decimalPoint == shownFormat_.decimalPoint &&
            format.groupSeparator == shownFormat_.groupSeparator) {
            return;
        }
        if (held <= 0) {
            GoldCntText->SetText(gm->GetCoinText(gm->gold));
        } else {
            GoldCntText->SetText(
                gm->GetCoinText(gm->gold > held ? mpz_class(gm->gold - held) : mpz_class(0)));
        }
        shownGold_ = gm->gold;
        shownHeld_ = held;
        shownFormat_ = format;
        shown_ = true;
        return;
    }
    int amount = 0;
    switch (goldNum) {
        case 1:
            amount = gm->dia;
            break;
        case 2:
            amount = gm->ice;
            break;
        case 3:
            amount = gm->rainbowFish;
            break;
        default:
            return;
    }
    // The wheel's prizes are small; anything held beyond an int's reach holds back everything.
    const long long back = held.fits_sint_p() ? held.get_si() : amount;
    // With amount 50, held 20 shows 30 and held 80 shows 0.
    GoldCntText->SetText(fmt::format("{}", held <= 0 ? amount : std::max(0LL, amount - back)));
}

}  // namespace icefish

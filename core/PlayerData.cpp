/*
 * Lets callers reach ten separately named counter arrays by hole number, as references into the
 * record, so writes through them change it.
 */
#include "core/PlayerData.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace icefish {

std::array<int, 24>& PlayerData::HoleGetFishCnt(int hole) {
    // as_const selects the const overload, without which this would call itself forever. Casting
    // const away is valid because *this is not const here.
    return const_cast<std::array<int, 24>&>(std::as_const(*this).HoleGetFishCnt(hole));
}

const std::array<int, 24>& PlayerData::HoleGetFishCnt(int hole) const {
    switch (hole) {
        case 0:
            return holeGetFishCnt1;
        case 1:
            return holeGetFishCnt2;
        case 2:
            return holeGetFishCnt3;
        case 3:
            return holeGetFishCnt4;
        case 4:
            return holeGetFishCnt5;
        case 5:
            return holeGetFishCnt6;
        case 6:
            return holeGetFishCnt7;
        case 7:
            return holeGetFishCnt8;
        case 8:
            return holeGetFishCnt9;
        case 9:
            return holeGetFishCnt10;
        default:
            // Both overloads throw for a number outside 0 to 9.
            throw std::out_of_range("no hole " + std::to_string(hole));
    }
}

}  // namespace icefish

#pragma once

#include <array>

#include "core/SaveMembers.h"

namespace icefish {

// The saved record: the fields of GameManager that the save file carries, with the same names
// and types, in the file's member order (made from the list in SaveMembers.h). Gold is held as
// decimal text.
struct PlayerData {
#define ICEFISH_SAVE_FIELD(name, kind, length, range, newGame) \
    SaveField<SaveKind::kind, length> name = newGame;
    ICEFISH_SAVE_MEMBERS(ICEFISH_SAVE_FIELD)
#undef ICEFISH_SAVE_FIELD

    // The per-hole fish counters by hole number 0..9.
    std::array<int, 24>& HoleGetFishCnt(int hole);
    const std::array<int, 24>& HoleGetFishCnt(int hole) const;

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

// Every member at its new-game value (the lists the start step builds as tables are empty).
inline const PlayerData kNewGame{};

}  // namespace icefish

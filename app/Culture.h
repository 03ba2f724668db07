#pragma once

#include "engine/Application.h"

namespace icefish {

// How the user's locale writes numbers. A locale without digit grouping (the plain "C" one of
// servers and containers) gets the game's usual "1,234.56".
engine::NumberFormat UserNumberFormat();

}  // namespace icefish

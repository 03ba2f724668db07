#pragma once

#include <locale>

#include "engine/Application.h"

namespace icefish {

// How the user's locale writes numbers. A locale without digit grouping (the plain "C" one of
// servers and containers) gets the game's usual "1,234.56".
engine::NumberFormat UserNumberFormat();

// How one locale writes numbers, its separators as UTF-8 text: a separator need not be one
// byte (the narrow no-break space of many locales is three).
engine::NumberFormat NumberFormatOf(const std::locale& locale);

}  // namespace icefish

#pragma once

#include <gmpxx.h>

#include <array>
#include <string>

#include "engine/Application.h"

namespace icefish {

using CoinUnits = std::array<std::string, 17>;

// The unit suffixes of short gold amounts: entry i belongs to an amount of i + 1 groups of
// three digits; lower-case letters continue after "Y".
const CoinUnits& DefaultCoinUnits();

// The short form of a gold amount: below 1000 the plain number, otherwise the two leading
// groups of three digits as a number with two decimals and the unit of the amount's size
// (1 234 567 reads 1.23M). Amounts beyond the last unit read in powers of ten ("1.00e51").
std::string CoinText(const mpz_class& amount, const CoinUnits& units,
                     const engine::NumberFormat& format);

// Writes the integer part of a plain decimal number with group separators and the culture's
// decimal point ("1000.00" reads "1,000.00").
std::string GroupDigits(const std::string& plain, const engine::NumberFormat& format);

}  // namespace icefish

#include "core/CoinText.h"

#include <fmt/format.h>

#include <vector>

namespace icefish {

const CoinUnits& DefaultCoinUnits() {
    static const CoinUnits units{"",  "K", "M", "G", "T", "P", "E", "Z", "Y",
                                 "k", "m", "g", "t", "p", "e", "z", "y"};
    return units;
}

std::string GroupDigits(const std::string& plain, const engine::NumberFormat& format) {
    const auto point = plain.find('.');
    const std::string whole = plain.substr(0, point);
    std::string out;
    const std::size_t first = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i >= first && (i - first) % 3 == 0) out += format.groupSeparator;
        out += whole[i];
    }
    if (point != std::string::npos) {
        out += format.decimalPoint;
        out.append(plain, point + 1, std::string::npos);
    }
    return out;
}

std::string CoinText(const mpz_class& amount, const CoinUnits& units,
                     const engine::NumberFormat& format) {
    if (sgn(amount) < 0) return "-" + CoinText(-amount, units, format);
    if (amount < 1000) return amount.get_str();

    // The groups of three digits are read off the decimal text, most significant first.
    const std::string digits = amount.get_str();
    const std::size_t groups = (digits.size() + 2) / 3;
    const std::size_t leading = digits.size() - (groups - 1) * 3;
    const long high = std::stol(digits.substr(0, leading));
    const long low = std::stol(digits.substr(leading, 3));
    const float value = static_cast<float>(high * 1000 + low) / 1000.0f;
    const std::string plain = fmt::format("{:.2f}", value);

    if (groups <= units.size()) return GroupDigits(plain, format) + units[groups - 1];
    // Past the last unit: the value in powers of ten, from the same two leading groups.
    const double mantissa =
        static_cast<double>(high * 1000 + low) / std::pow(10.0, static_cast<double>(leading + 2));
    const std::size_t exponent = digits.size() - 1;
    return GroupDigits(fmt::format("{:.2f}", mantissa), format) + "e" + std::to_string(exponent);
}

}  // namespace icefish

#include "core/CoinText.h"

#include <fmt/format.h>

#include <cmath>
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

namespace {

// How many decimal digits a positive amount has, and its first kLeading of them (all of them
// when it has fewer): read without writing the whole amount out in decimal, which takes long
// for an amount of thousands of digits.
struct Leading {
    std::size_t digits = 0;
    unsigned long first = 0;
};
constexpr std::size_t kLeading = 6;

Leading LeadingDigits(const mpz_class& amount) {
    constexpr std::size_t count = kLeading;
    // The size in base ten is exact or one too many, so dividing by a power of ten leaves
    // count + 1 digits or count, which a long holds even where it has 32 bits.
    const std::size_t size = mpz_sizeinbase(amount.get_mpz_t(), 10);
    unsigned long first = 0;
    if (size > count + 1) {
        mpz_class power;
        mpz_class head;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, size - count - 1);
        mpz_tdiv_q(head.get_mpz_t(), amount.get_mpz_t(), power.get_mpz_t());
        first = head.get_ui();
    } else {
        first = amount.get_ui();
    }
    std::size_t headDigits = 1;
    for (unsigned long rest = first; rest >= 10; rest /= 10) ++headDigits;
    Leading leading;
    leading.digits = size > count + 1 ? size - count - 1 + headDigits : headDigits;
    for (std::size_t extra = headDigits; extra > count; --extra) first /= 10;
    leading.first = first;
    return leading;
}

}  // namespace

std::string CoinText(const mpz_class& amount, const CoinUnits& units,
                     const engine::NumberFormat& format) {
    if (sgn(amount) < 0) return "-" + CoinText(-amount, units, format);
    if (amount < 1000) return amount.get_str();

    // The two leading groups of three digits, most significant first.
    const Leading size = LeadingDigits(amount);
    const std::size_t groups = (size.digits + 2) / 3;
    const std::size_t leading = size.digits - (groups - 1) * 3;
    unsigned long head = size.first;
    for (std::size_t shown = std::min(size.digits, kLeading); shown > leading + 3; --shown) {
        head /= 10;
    }
    const auto high = static_cast<long>(head / 1000);
    const auto low = static_cast<long>(head % 1000);
    const float value = static_cast<float>(high * 1000 + low) / 1000.0f;
    const std::string plain = fmt::format("{:.2f}", value);

    if (groups <= units.size()) return GroupDigits(plain, format) + units[groups - 1];
    // Past the last unit: the value in powers of ten, from the same two leading groups.
    const double mantissa =
        static_cast<double>(high * 1000 + low) / std::pow(10.0, static_cast<double>(leading + 2));
    const std::size_t exponent = size.digits - 1;
    return GroupDigits(fmt::format("{:.2f}", mantissa), format) + "e" + std::to_string(exponent);
}

}  // namespace icefish

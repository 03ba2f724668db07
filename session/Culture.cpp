/*
 * Builds a number format from a locale's wide punctuation facet, with its separators turned into
 * UTF-8. UserNumberFormat starts from the locale of the environment, and both functions fall back
 * to a default-constructed format when the locale is of no use.
 */
#include "session/Culture.h"

#include <string>

namespace icefish {
namespace {

// The wide facet gives the whole character where the narrow one keeps only its first byte.
std::string Utf8(wchar_t wide) {
    const auto c = static_cast<char32_t>(wide);
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+202F becomes E2 80 AF.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool IsCharacter(wchar_t wide) {
    const auto c = static_cast<char32_t>(wide);
    // Surrogates and values above 0x10FFFF have no UTF-8 form, and zero would put a NUL byte into
    // the text.
    return c != 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace

engine::NumberFormat NumberFormatOf(const std::locale& locale) {
    engine::NumberFormat format;
    const auto& punct = std::use_facet<std::numpunct<wchar_t>>(locale);
    // Both separators are taken or neither, so a locale's separator is never mixed with a default
    // one.
    if (punct.grouping().empty() || !IsCharacter(punct.thousands_sep()) ||
        !IsCharacter(punct.decimal_point())) {
        return format;
    }
    format.groupSeparator = Utf8(punct.thousands_sep());
    format.decimalPoint = Utf8(punct.decimal_point());
    return format;
}

engine::NumberFormat UserNumberFormat() {
    try {
        return NumberFormatOf(std::locale(""));
    } catch (const std::exception&) {
        // An unknown locale name in the environment: keep the defaults.
        return {};
    }
}

}  // namespace icefish

#include "app/Culture.h"

#include <locale>

namespace icefish {

engine::NumberFormat UserNumberFormat() {
    engine::NumberFormat format;
    try {
        const std::locale user("");
        const auto& punct = std::use_facet<std::numpunct<char>>(user);
        if (!punct.grouping().empty() && punct.thousands_sep() != '\0') {
            format.groupSeparator = std::string(1, punct.thousands_sep());
            format.decimalPoint = std::string(1, punct.decimal_point());
        }
    } catch (const std::exception&) {
        // An unknown locale name in the environment: keep the defaults.
    }
    return format;
}

}  // namespace icefish

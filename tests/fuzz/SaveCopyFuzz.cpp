// libFuzzer target: the text a player pastes into "Paste save", as the settings take it before
// the save loader sees it.
//
// Beyond "no crash", three promises are checked:
//   - a paste is taken only when it is a copy "Copy save" could have made (its blanks aside);
//   - the copy of any text gives that text back;
//   - that copy with any one character changed to another is refused.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/SaveCopy.h"

namespace {

using icefish::SaveCopy;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "copy fuzz: %s\n", what);
    std::abort();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (!IsBlank(c)) kept += c;
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The input as a paste.
    std::string fileText;
    if (!SaveCopy::Unwrap(input, fileText).has_value() &&
        SaveCopy::Wrap(fileText) != WithoutBlanks(input)) {
        Fail("a paste was taken that no copy is");
    }

    // The input as a save file's text: its copy, and that copy with one character changed, at a
    // place and to a character the input's first bytes choose.
    const std::string copy = SaveCopy::Wrap(input);
    std::string back;
    if (SaveCopy::Unwrap(copy, back).has_value()) Fail("a copy was refused");
    if (back != WithoutBlanks(input)) Fail("a copy gave back another text");
    if (size < 2) return 0;
    std::string changed = copy;
    const std::size_t at = (data[0] | std::size_t{data[1]} << 8) % changed.size();
    const char to = static_cast<char>(data[size - 1]);
    if (IsBlank(to) || to == changed[at]) return 0;
    changed[at] = to;
    if (!SaveCopy::Unwrap(changed, back).has_value()) Fail("a changed copy was taken");
    return 0;
}

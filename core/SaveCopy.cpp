#include "core/SaveCopy.h"

#include <sodium.h>

#include <array>
#include <string_view>

#include "core/PlayerData.h"
#include "core/SaveCodec.h"

namespace icefish {
namespace {

constexpr std::size_t kChecksumBytes = 16;

std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') kept += c;
    }
    return kept;
}

}  // namespace

std::string SaveCopy::Checksum(std::string_view fileText) {
    std::array<unsigned char, kChecksumBytes> hash{};
    crypto_generichash(hash.data(), hash.size(),
                       reinterpret_cast<const unsigned char*>(fileText.data()), fileText.size(),
                       nullptr, 0);
    std::array<char, kChecksumBytes * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
    return std::string(hex.data(), kChecksumBytes * 2);
}

std::string SaveCopy::Wrap(std::string_view fileText) {
    const std::string text = WithoutBlanks(fileText);
    return std::string(kPrefix) + Checksum(text) + ':' + text;
}

std::optional<std::string> SaveCopy::Unwrap(std::string_view pasted, std::string& fileText) {
    if (pasted.size() > kMaxText) return std::string("That is far too long to be a save.");
    const std::string copy = WithoutBlanks(pasted);
    if (copy.empty()) return std::string("There is no save on the clipboard.");
    if (!copy.starts_with(kPrefix)) {
        // A bare file text is what builds before the checksum copied. It cannot be told from one
        // that was changed on the way, so it is refused too, with a word on what to do.
        PlayerData scratch;
        if (!SaveCodec::Decode(copy, scratch)) {
            return std::string("That copy has no checksum: copy it again.");
        }
        return std::string("That is not a save.");
    }
    const std::string_view rest = std::string_view(copy).substr(kPrefix.size());
    const std::size_t colon = rest.find(':');
    if (colon != kChecksumBytes * 2) return std::string("That save is damaged: copy it again.");
    const std::string_view text = rest.substr(colon + 1);
    // The checksum is of our own making, so its text is compared whole; hex in capitals is
    // another text and counts as damage, as any changed character does.
    if (rest.substr(0, colon) != Checksum(text)) {
        return std::string("That save is damaged: copy it again.");
    }
    fileText = std::string(text);
    return std::nullopt;
}

}  // namespace icefish

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Clipboard.h"

namespace icefish {

// The text "Copy save" hands to the clipboard, to carry a game to another device: the save
// file's own text behind a prefix of ours that carries a checksum of it,
//
//     icefish-save-1:<32 hex digits: BLAKE2b-128 of the file text>:<the file text>
//
// The file's format stays as it is; the checksum is what tells a copy that a chat, a mail or a
// slip of the finger changed from the one that was made. White space inside the copy is
// ignored (the format has none, and a mail may wrap a long line).
class SaveCopy {
public:
    static constexpr std::string_view kPrefix = "icefish-save-1:";
    // A longer paste is refused by its length alone (a clipboard may cut it just past this).
    static constexpr std::size_t kMaxText = engine::Clipboard::kMaxText;

    static std::string Wrap(std::string_view fileText);
    // The save file's text inside a pasted copy into `fileText`; otherwise the line that tells
    // the player why it is refused. Only the wrapping is checked here: the file text still
    // gets the full check of a file.
    static std::optional<std::string> Unwrap(std::string_view pasted, std::string& fileText);

private:
    static std::string Checksum(std::string_view fileText);
};

}  // namespace icefish

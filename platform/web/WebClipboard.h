#pragma once

#include "engine/Clipboard.h"

namespace platform {

// The browser's clipboard. Both ways are asynchronous and may ask the player; where the page may
// not use the clipboard (refused, or a plain-http address other than localhost), a prompt shows
// the text to copy, which does not count as copied, or takes the text to paste. A text to paste
// reaches the game through its heap, never its stack, cut just past Clipboard::kMaxText.
class WebClipboard final : public engine::ClipboardDevice {
public:
    void SetText(const std::string& text, Done done) override;
    void RequestText(Reply reply) override;
};

}  // namespace platform

#pragma once

#include "engine/Clipboard.h"

namespace platform {

// The browser's clipboard. Reading it is asynchronous and may ask the player; where the page may
// not use the clipboard at all (a plain-http address other than localhost), a prompt shows the
// text to copy, or takes the text to paste.
class WebClipboard final : public engine::ClipboardDevice {
public:
    void SetText(const std::string& text) override;
    void RequestText(Reply reply) override;
};

}  // namespace platform

#pragma once

#include "engine/Clipboard.h"

namespace platform {

// The desktop's clipboard through SDL; needs SDL's video to be running.
class SdlClipboard final : public engine::ClipboardDevice {
public:
    void SetText(const std::string& text, Done done) override;
    void RequestText(Reply reply) override;
};

}  // namespace platform

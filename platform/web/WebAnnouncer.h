#pragma once

#include "engine/Announcer.h"

namespace platform {

// Reads the game's refusals and rewards out through the page's live region (#said), which
// screen readers speak as it changes.
class WebAnnouncer final : public engine::AnnouncerDevice {
public:
    void Announce(const std::string& text) override;
};

}  // namespace platform

/*
 * Keeps the latest line and reads it out if there is a device.
 */
#include "engine/Announcer.h"

namespace engine {

void Announcer::Say(std::string_view text) {
    // Empty text leaves the last line in place.
    if (text.empty()) return;
    last_ = text;
    if (device_) device_->Announce(last_);
}

}  // namespace engine

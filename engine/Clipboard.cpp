/*
 * Passes text to the platform's device when one is set, and otherwise keeps it in memory and
 * answers before returning.
 */
#include "engine/Clipboard.h"

namespace engine {

void Clipboard::SetText(const std::string& text, Done done) {
    // Calling an empty std::function would throw.
    if (!done) done = [](bool) {};
    if (device_) {
        device_->SetText(text, std::move(done));
    } else {
        text_ = text;
        done(true);
    }
}

void Clipboard::RequestText(Reply reply) {
    if (device_) {
        device_->RequestText(std::move(reply));
    } else {
        reply(text_);
    }
}

}  // namespace engine

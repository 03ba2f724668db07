#include "engine/Clipboard.h"

namespace engine {

void Clipboard::SetText(const std::string& text) {
    if (device_) {
        device_->SetText(text);
    } else {
        text_ = text;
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

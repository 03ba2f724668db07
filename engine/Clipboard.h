#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The system clipboard's text, as the platform supplies it.
class ClipboardDevice {
public:
    using Reply = std::function<void(std::optional<std::string>)>;
    virtual ~ClipboardDevice() = default;
    virtual void SetText(const std::string& text) = 0;
    // Answers with the text, at once or later (a browser may ask the player first); nullopt
    // when there is none or it may not be read.
    virtual void RequestText(Reply reply) = 0;
};

// The clipboard service of a scene. Without a device it keeps the text itself (headless runs
// and tests).
class Clipboard {
public:
    using Reply = ClipboardDevice::Reply;

    void SetDevice(std::unique_ptr<ClipboardDevice> device) { device_ = std::move(device); }
    void SetText(const std::string& text);
    void RequestText(Reply reply);

private:
    std::unique_ptr<ClipboardDevice> device_;
    std::optional<std::string> text_;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The system clipboard's text, as the platform supplies it.
class ClipboardDevice {
public:
    using Reply = std::function<void(std::optional<std::string>)>;
    // Whether the clipboard took the text; a browser may answer later, or refuse.
    using Done = std::function<void(bool copied)>;
    virtual ~ClipboardDevice() = default;
    virtual void SetText(const std::string& text, Done done) = 0;
    // Answers with the text, at once or later (a browser may ask the player first); nullopt
    // when there is none or it may not be read. A device may cut a text longer than
    // Clipboard::kMaxText to kMaxText + 1 bytes, so that no caller has to take a huge one whole.
    virtual void RequestText(Reply reply) = 0;
};

// The clipboard service of a scene. Without a device it keeps the text itself (headless runs
// and tests).
class Clipboard {
public:
    using Reply = ClipboardDevice::Reply;
    using Done = ClipboardDevice::Done;

    // The longest text a caller needs whole; anything longer is refused by its length alone.
    static constexpr std::size_t kMaxText = std::size_t{1} << 20;

    void SetDevice(std::unique_ptr<ClipboardDevice> device) { device_ = std::move(device); }
    void SetText(const std::string& text, Done done = {});
    void RequestText(Reply reply);

private:
    std::unique_ptr<ClipboardDevice> device_;
    std::optional<std::string> text_;
};

}  // namespace engine

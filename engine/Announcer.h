#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Where a platform reads out what the game says: a screen reader's live region in a browser.
class AnnouncerDevice {
public:
    virtual ~AnnouncerDevice() = default;
    virtual void Announce(const std::string& text) = 0;
};

// The lines the game says to the player beyond the picture: its refusals and its rewards, as
// they show. For a player who cannot see the screen the platform reads them out; without a
// device only the last one is kept (tests read it).
class Announcer {
public:
    void SetDevice(std::unique_ptr<AnnouncerDevice> device) { device_ = std::move(device); }
    void Say(std::string_view text);
    const std::string& last() const { return last_; }

private:
    std::unique_ptr<AnnouncerDevice> device_;
    std::string last_;
};

}  // namespace engine

#pragma once

#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Singleton.h"
#include "engine/Text.h"

namespace icefish {

// The one line that tells the player an action was refused. It is not a dialog: it blocks
// nothing and closes itself two seconds later; a message raised while one shows is dropped.
// Every feature reaches it through ShowMessage; PopupManager holds it too, for the shell. It
// starts hidden, so the scene makes it the instance when it builds it.
class MessageBox final : public engine::Script<MessageBox>, public engine::Singleton<MessageBox> {
public:
    static constexpr float kShowSeconds = 2.0f;

    engine::Text* MsgText = nullptr;
    bool on = false;

    void SetMessage(std::string_view msg);
    void ClosePopup();
};

// The three sentences the game ever shows in it.
namespace messages {
inline constexpr std::string_view kShortage = "There is a shortage of goods.";
inline constexpr std::string_view kPreviousBox = "Open the previous box first.";
inline constexpr std::string_view kNoStorage = "There are not enough storage boxes.";
}  // namespace messages

// Shows a refusal: activates the panel and sets its message (the way every refusing action
// reaches the box).
void ShowMessage(std::string_view msg);

}  // namespace icefish

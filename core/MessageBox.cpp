#include "core/MessageBox.h"

#include "audio/SoundManager.h"
#include "engine/GameObject.h"
#include "ui/PopupManager.h"

namespace icefish {

void MessageBox::SetMessage(std::string_view msg) {
    if (on) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->EffError();
    if (MsgText != nullptr) MsgText->SetText(msg);
    on = true;
    Invoke("ClosePopup", kShowSeconds, [this] { ClosePopup(); });
}

void MessageBox::ClosePopup() {
    on = false;
    if (MsgText != nullptr) MsgText->SetText("");
    gameObject().SetActive(false);
}

void ShowMessage(std::string_view msg) {
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr || popups->MessageBoxObj == nullptr || popups->messageBox == nullptr) {
        return;
    }
    popups->MessageBoxObj->SetActive(true);
    popups->messageBox->SetMessage(msg);
}

}  // namespace icefish

/*
 * Shows one refusal line for kShowSeconds, with a sound and an announcement, then clears it and
 * deactivates the object.
 */
#include "core/MessageBox.h"

#include "audio/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace icefish {

void MessageBox::SetMessage(std::string_view msg) {
    // Leaving before the sound and Invoke means a dropped message neither beeps nor extends the
    // one showing.
    if (on) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->EffError();
    if (MsgText != nullptr) MsgText->SetText(msg);
    scene().announcer.Say(msg);
    on = true;
    Invoke("ClosePopup", kShowSeconds, [this] { ClosePopup(); });
}

void MessageBox::ClosePopup() {
    on = false;
    if (MsgText != nullptr) MsgText->SetText("");
    gameObject().SetActive(false);
}

void ShowMessage(std::string_view msg) {
    MessageBox* box = MessageBox::Instance();
    if (box == nullptr) return;
    box->gameObject().SetActive(true);
    box->SetMessage(msg);
}

}  // namespace icefish

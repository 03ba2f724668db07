/*
 * Polls the save store each late step and sets the reason before showing the notice. Without a
 * GameManager or a store, nothing counts as failing and the notice hides.
 */
#include "ui/SaveNotice.h"

#include "core/GameManager.h"
#include "core/SaveStore.h"

namespace icefish {

void SaveNotice::LateUpdate() {
    const GameManager* gm = GameManager::Instance();
    const SaveStore* store = gm != nullptr ? gm->saveStore() : nullptr;
    const bool failing = store != nullptr && store->failing();
    if (ReasonText != nullptr && failing) ReasonText->SetText(store->failure());
    if (NoticeObj != nullptr) NoticeObj->SetActive(failing);
}

}  // namespace icefish

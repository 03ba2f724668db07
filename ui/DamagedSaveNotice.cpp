/*
 * Turns the store's load result into a message on the first late step and opens the window if
 * there is one. The result is looked at once only, so a store that appears later brings no notice.
 */
#include "ui/DamagedSaveNotice.h"

#include "core/GameManager.h"

namespace icefish {

std::string DamagedSaveNotice::Message(const SaveStore::LoadResult& load) {
    using Status = SaveStore::LoadStatus;
    // The other statuses give an empty text, which keeps the window shut.
    if (load.status != Status::Restored && load.status != Status::Rejected) return {};
    const std::string kept =
        load.keptAs.empty() ? " The damaged file is left as it is, and nothing is saved over it."
                            : " The damaged file is kept in the game's folder.";
    if (!load.restored) {
        return "It could not be read, and no backup could either, so a new game has begun." + kept;
    }
    // "2026-03-31 23:00:00": the day and the minute say which copy it is.
    const std::string& when = load.restored->time;
    // The example time gives "2026-03-31" and "23:00". The time must have at least 11 characters,
    // since substr throws when its start lies past the end.
    return "It could not be read, so the backup kept on " + when.substr(0, 10) + " at " +
           when.substr(11, 5) + " was brought back in its place." + kept;
}

void DamagedSaveNotice::Show(const std::string& message) {
    if (MessageText != nullptr) MessageText->SetText(message);
    if (NoticeObj != nullptr) NoticeObj->SetActive(true);
}

void DamagedSaveNotice::ClickCloseNotice() {
    if (NoticeObj != nullptr) NoticeObj->SetActive(false);
}

void DamagedSaveNotice::LateUpdate() {
    // Once, after the start step has read the save.
    if (looked_) return;
    looked_ = true;
    const GameManager* gm = GameManager::Instance();
    const SaveStore* store = gm != nullptr ? gm->saveStore() : nullptr;
    if (store == nullptr) return;
    const std::string message = Message(store->lastLoad());
    if (!message.empty()) Show(message);
}

}  // namespace icefish

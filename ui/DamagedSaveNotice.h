#pragma once

#include <string>

#include "core/SaveStore.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace icefish {

// The notice that the save could not be read when the game started: which backup was brought
// back in its place and when it was kept, or that no backup loaded either and a new game began.
// It opens once, after the start, and stays until the player closes it. It sits on an object
// that stays active and opens its window.
class DamagedSaveNotice final : public engine::Script<DamagedSaveNotice> {
public:
    static constexpr const char* kTitle = "Your Save Was Damaged";

    engine::GameObject* NoticeObj = nullptr;  // the window
    engine::Text* MessageText = nullptr;

    // The words for what the start found, or nothing when there is nothing to tell.
    static std::string Message(const SaveStore::LoadResult& load);
    // Opens the window with `message`.
    void Show(const std::string& message);
    void ClickCloseNotice();

    void LateUpdate() override;

private:
    bool looked_ = false;
};

}  // namespace icefish

#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace icefish {

// The lasting notice that the game's progress is not reaching the disk (a full disk, a save
// that cannot be read and so is not written over). It shows for as long as the saves fail and
// goes once one succeeds. It sits on an object that stays active and shows its panel.
class SaveNotice final : public engine::Script<SaveNotice> {
public:
    static constexpr const char* kTitle = "Your progress is not being saved";

    engine::GameObject* NoticeObj = nullptr;
    engine::Text* ReasonText = nullptr;

    void LateUpdate() override;
};

}  // namespace icefish

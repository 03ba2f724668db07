/*
 * Cancels the parent's rotation each frame: a parent at 30 gives -30, and no parent gives 0.
 */
#include "ui/KeepUpright.h"

#include "engine/GameObject.h"

namespace icefish {

void KeepUpright::LateUpdate() {
    engine::Transform& transform = gameObject().transform();
    const engine::GameObject* holder = gameObject().parent();
    transform.localRotation = holder != nullptr ? -holder->transform().rotation() : 0.0f;
}

}  // namespace icefish

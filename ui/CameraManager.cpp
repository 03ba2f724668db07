/*
 * Moves the camera object along x from several sources: keys in the fixed step, a finger drag or a
 * stored target in the late step, and a tween started by the side buttons. Keys and drags change
 * the position and then clamp it, and the fixed step clamps it even with no key down. The late
 * step also shows the side button that leads away from the current part.
 */
#include "ui/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "engine/Scene.h"

namespace icefish {
namespace {

bool NearlyEqual(float a, float b) {
    // The floor keeps the tolerance above zero, so two zeros pass the strict comparison; near 5
    // the tolerance is about 0.000005.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::min() * 8.0f);
    return std::fabs(a - b) < tolerance;
}

}  // namespace

void CameraManager::Awake() {
    KeepAlive(*this);
}

void CameraManager::Start() {
    scene().screen.orientation = engine::ScreenOrientation::Portrait;
}

void CameraManager::FixedUpdate() {
    const engine::Input& input = scene().input;
    engine::Transform& transform = gameObject().transform();
    const float step = moveSpeed * scene().time.fixedDeltaTime;
    const engine::Vector2 up = transform.TransformDirection({0.0f, 1.0f});
    if (input.GetKey(engine::KeyCode::W)) {
        transform.localPosition.x += up.x * step;
        transform.localPosition.y += up.y * step;
    }
    if (input.GetKey(engine::KeyCode::S)) {
        transform.localPosition.x -= up.x * step;
        transform.localPosition.y -= up.y * step;
    }
    // This puts y back to 0, so only the sideways part of the object's up direction moves the
    // view.
    ApplyLimits();
}

void CameraManager::LateUpdate() {
    GameManager* gm = GameManager::Instance();
    const float dt = scene().time.deltaTime;
    if (gm == nullptr || !gm->popupSts) {
        if (moveTouch) {
            // The flag outlasts the last drag step by at most about 0.1 s, not counting time under
            // a popup.
            moveTime += dt;
            if (moveTime >= 0.1f) {
                moveTouch = false;
                moveTime = 0.0f;
            }
        }
        const engine::Input& input = scene().input;
        if (input.touchCount() == 0) {
            touchPrevPos = {};
            touchTime = 0.0f;
        } else if (input.touchCount() >= 2) {
            // A second finger ends the whole late step, so the stored move and the side buttons
            // wait too.
            return;
        } else {
            const engine::Vector2 current = input.GetTouch(0).position;
            if (!touchPrevPos[0] || touchPrevPos[1]) {
                touchPrevPos[0] = current;
                touchPrevPos[1].reset();
            } else {
                touchTime += dt;
                // The first position is kept during this delay, so the first drag step covers all
                // the distance since the touch began.
                if (touchTime > 0.1f) DragStep(current);
            }
        }
        if (move) {
            engine::Vector3& p = gameObject().transform().localPosition;
            const engine::Vector3 d{moveDes.x - p.x, moveDes.y - p.y, moveDes.z - p.z};
            const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // The move goes at most one unit per frame, whatever the frame time: from x 0 to 5 it
            // takes five frames. Snapping at short range also avoids dividing by a zero length.
            if (length <= 1.0f) {
                p = moveDes;
            } else {
                p = {p.x + d.x / length, p.y + d.y / length, p.z + d.z / length};
            }
            if (NearlyEqual(p.x, moveDes.x) && NearlyEqual(p.y, moveDes.y)) move = false;
        }
    }
    // Only CameraMoveContent changes pos, so a drag leaves the buttons as they were.
    if (pos == 1) {
        if (LeftBtn != nullptr) LeftBtn->SetActive(true);
        if (RightBtn != nullptr) RightBtn->SetActive(false);
    } else if (pos == 0) {
        if (LeftBtn != nullptr) LeftBtn->SetActive(false);
        if (RightBtn != nullptr) RightBtn->SetActive(true);
    }
}

void CameraManager::DragStep(engine::Vector2 current) {
    const engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr || camera->pixelHeight() <= 0.0f) return;
    // Previous minus current moves the view against the finger, so the ice follows it. The caller
    // must have set the previous position.
    const engine::Vector2 d{touchPrevPos[0]->x - current.x, touchPrevPos[0]->y - current.y};
    // World units per pixel: size 5 on 1000 pixels gives 0.01, so a 100-pixel drag moves one unit.
    const float factor = camera->orthographicSize * 2.0f / camera->pixelHeight();
    engine::Transform& transform = gameObject().transform();
    const engine::Vector2 w = transform.TransformDirection({d.x * factor, d.y * factor});
    transform.localPosition.x += w.x;
    transform.localPosition.y += w.y;
    ApplyLimits();
    moveTouch = true;
    touchPrevPos[0] = current;
}

void CameraManager::ApplyLimits() {
    engine::Vector3& p = gameObject().transform().localPosition;
    p.x = std::clamp(p.x, kMinX, kMaxX);
    p.y = 0.0f;
    p.z = kZ;
}

void CameraManager::CameraMoveContent(int input) {
    if (input != 0 && input != 1) return;
    const float x = input == 0 ? kMinX : kMaxX;
    scene().tweens.Move(gameObject(), {x, 0.0f, kZ}, 0.2f);
    // Set at once, so the buttons swap without waiting for the tween.
    pos = input;
}

void CameraManager::CameraMove(engine::Vector3 vct3) {
    moveDes = vct3;
    move = true;
}

}  // namespace icefish

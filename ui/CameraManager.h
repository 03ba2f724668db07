#pragma once

#include <array>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Singleton.h"

namespace icefish {

// Slides the view between the left part (x 0) and the right part (x 5) of the ice: a one-finger
// drag, the two side buttons, and W/S on a keyboard. A drag is ignored while a popup is open.
class CameraManager final : public engine::Script<CameraManager>,
                            public engine::Singleton<CameraManager> {
public:
    static constexpr float kMinX = 0.0f;
    static constexpr float kMaxX = 5.0f;
    static constexpr float kZ = -10.0f;

    std::array<std::optional<engine::Vector2>, 2> touchPrevPos;
    engine::Vector2 touchPrevVector;
    float touchPrevDist = 0.0f;
    bool move = false;
    engine::Vector3 moveDes;
    bool moveTouch = false;
    float moveTime = 0.0f;
    float touchTime = 0.0f;
    int pos = 0;
    engine::GameObject* RightBtn = nullptr;
    engine::GameObject* LeftBtn = nullptr;
    float moveSpeed = 0.5f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void CameraMoveContent(int input);
    void CameraMove(engine::Vector3 vct3);

private:
    void ApplyLimits();
    void DragStep(engine::Vector2 current);
};

}  // namespace icefish

#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "scene/MainScene.h"
#include "scene/SceneKit.h"

namespace icefish {

class ADSManager;
class CameraManager;
class GameManager;
class PopupManager;
class SoundManager;

// What the screens of the scene share while it is built: the layers, the managers, and where
// the currency counters are.
//
// The world: the camera's orthographic size is 5.3, so it shows 10.6 units of height and about
// 5 of width; the left part is centred on x 0 and the right part on x 5. The top bar covers
// world y above 4.2 and the bottom menu bar y below -4.3; the counter with the guests takes
// y 2.2 to 4.1 of the left part; the holes take the rest of both parts.
//
// The canvas: 720 x 1520 units centred on 0 (x -360..360, y -760..760). The top bar is
// y 600..760, the bottom menu bar y -760..-640, and the menu panels fill x -350..350,
// y -630..590.
struct SceneContext {
    static constexpr float kOrthographicSize = 5.3f;
    static constexpr engine::Vector2 kPanelCentre{0.0f, -20.0f};
    static constexpr engine::Vector2 kPanelSize{700.0f, 1220.0f};
    static constexpr engine::Vector2 kPopupSize{640.0f, 900.0f};

    enum Currency { kGold, kDia, kIce, kRainbowFish };

    SceneContext(engine::Scene& s, const SceneOptions& o) : scene(s), kit(s), options(o) {}

    engine::Scene& scene;
    SceneKit kit;
    SceneOptions options;

    GameManager* gm = nullptr;
    PopupManager* popupManager = nullptr;
    SoundManager* sound = nullptr;
    CameraManager* cameraManager = nullptr;
    ADSManager* ads = nullptr;

    engine::GameObject* world = nullptr;      // the ice, the holes, the counter
    engine::GameObject* canvas = nullptr;     // the screen canvas
    engine::GameObject* hud = nullptr;        // the top bar
    engine::GameObject* bottomBar = nullptr;  // the five menu buttons
    engine::GameObject* menus = nullptr;      // the bottom menus' panels
    engine::GameObject* popups = nullptr;     // popups, over the menus
    engine::GameObject* effects = nullptr;    // flying icons, over everything
    // Where the weather display goes: the strip under the counters of the top bar.
    engine::GameObject* weatherArea = nullptr;
    // The column of round buttons at the right edge (rainbow, roulette, attendance, settings),
    // under the counter; more buttons go below them (AddSideButton).
    engine::GameObject* sideButtons = nullptr;
    int sideButtonCount = 0;

    // The flying icons' templates (inactive, under `effects`) and the counters they land on, in
    // canvas units, by Currency.
    std::array<engine::GameObject*, 4> goodsPrefab{};
    std::array<engine::Vector2, 4> counterPos{};
};

// A round button in the column at the right edge, below the ones before it.
engine::GameObject& AddSideButton(SceneContext& ctx, std::string name, const char* icon,
                                  std::function<void()> onClick);

// The builders of the screens, in the order the main scene calls them.
void BuildShell(SceneContext& ctx);
void BuildFishing(SceneContext& ctx);
void BuildStorage(SceneContext& ctx);
void BuildEmployees(SceneContext& ctx);
void BuildOrders(SceneContext& ctx);
void BuildWeather(SceneContext& ctx);
void BuildRewards(SceneContext& ctx);
// The last step: the tutorial's arrows on the controls they point at, and the references check.
void FinishShell(SceneContext& ctx);

}  // namespace icefish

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
class Celebration;
class GameManager;
class GoldText;
class GreyLook;
class PanelStack;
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
// A horizontal band of the canvas: its bottom and top edges in canvas units.
struct ScreenBand {
    float bottom;
    float top;
    constexpr float centre() const { return (bottom + top) * 0.5f; }
    constexpr float height() const { return top - bottom; }
};

struct SceneContext {
    static constexpr float kOrthographicSize = 5.3f;
    using Band = ScreenBand;
    static constexpr Band kTopBarBand{600.0f, 760.0f};
    static constexpr Band kPanelBand{-630.0f, 590.0f};
    static constexpr Band kBottomBarBand{-760.0f, -640.0f};
    // Where the counter with the guests shows on the canvas (world y 2.2 to 4.1).
    static constexpr Band kCounterBand{300.0f, 590.0f};

    static constexpr engine::Vector2 kPanelCentre{0.0f, kPanelBand.centre()};
    static constexpr engine::Vector2 kPanelSize{700.0f, kPanelBand.height()};
    static constexpr engine::Vector2 kPopupSize{640.0f, 900.0f};

    enum Currency { kGold, kDia, kIce, kRainbowFish };

    SceneContext(engine::Scene& s, const SceneOptions& o) : scene(s), kit(s), options(o) {}

    engine::Scene& scene;
    SceneKit kit;
    SceneOptions options;

    GameManager* gm = nullptr;
    PopupManager* popupManager = nullptr;
    PanelStack* panels = nullptr;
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

    // The flying icons' templates (inactive, under `effects`), the counters they land on, in
    // canvas units, and the counters' labels, by Currency.
    std::array<engine::GameObject*, 4> goodsPrefab{};
    std::array<engine::Vector2, 4> counterPos{};
    std::array<GoldText*, 4> counters{};
};

// A round button in the column at the right edge, below the ones before it.
engine::GameObject& AddSideButton(SceneContext& ctx, std::string name, const char* icon,
                                  std::function<void()> onClick);

// Greys a button, its figures and its icons while `on` says no: a price that cannot be paid, a
// switch that is off. The button still takes taps, so a refusal message still comes.
GreyLook& GreyWhenOff(SceneContext& ctx, engine::GameObject& button, std::function<bool()> on);

// A callout that pops up on `parent` whenever `news` has something to say (Celebration): a
// gold-rimmed plate with one large line. Its poll runs on the effects layer, which stays active.
Celebration& AddCelebration(SceneContext& ctx, engine::GameObject* parent, std::string name,
                            engine::Vector2 pos, engine::Vector2 size,
                            std::function<std::string()> news);
// A window: a panel with a wooden title bar and its title, and a close button in the bar's
// corner unless the window is closed by a button of its own (`SetWindowClose`). It is registered
// with the panel stack, so Escape, the bot and the script's clicks know it; its close button asks
// the stack's gate first.
struct WindowLayout {
    std::string name{};
    std::string title{};
    engine::Vector2 centre{};
    engine::Vector2 size{};
    std::function<void()> close{};  // what the corner button does; none: no corner button
    std::function<bool()> gate{};   // whether the window may close now; none: always
    bool modal = true;              // a popup; a bottom menu leaves the rest of the screen usable
    engine::GameObject* owner = nullptr;  // the object shown while open, if not the panel itself
    float titleSize = 36.0f;
};
// A window as built: its contents are laid out from its own size, by its edges, so a window
// that grows or shrinks carries them along.
struct Window {
    engine::GameObject& panel;
    engine::Text& title;
    engine::Vector2 size;
    // A point `down` units under the top edge (the title bar takes the first 80), `x` across.
    constexpr engine::Vector2 FromTop(float down, float x = 0.0f) const {
        return {x, size.y * 0.5f - down};
    }
    // A point `up` units over the bottom edge, `x` across.
    constexpr engine::Vector2 FromBottom(float up, float x = 0.0f) const {
        return {x, up - size.y * 0.5f};
    }
    constexpr float top() const { return size.y * 0.5f; }
    constexpr float bottom() const { return -size.y * 0.5f; }
};
// The panel starts hidden unless it has an owner, which its builder hides.
Window BuildWindow(SceneContext& ctx, engine::GameObject* parent, WindowLayout layout);
// One of the four popups of the side buttons: `toggle` opens and closes it, from its side button
// and its corner button alike, and PopupManager's `field` holds it.
engine::GameObject& BuildSidePopup(SceneContext& ctx, engine::GameObject* PopupManager::*field,
                                   void (PopupManager::*toggle)(), std::string name,
                                   std::string title, engine::Vector2 size);
// The button that closes a window that has no corner button.
void SetWindowClose(SceneContext& ctx, const engine::GameObject& window, engine::Button& button);

// The builders of the screens, in the order the main scene calls them.
void BuildShell(SceneContext& ctx);
void BuildFishing(SceneContext& ctx);
void BuildStorage(SceneContext& ctx);
void BuildUpgrades(SceneContext& ctx);
void BuildEmployees(SceneContext& ctx);
void BuildOrders(SceneContext& ctx);
void BuildWeather(SceneContext& ctx);
void BuildRewards(SceneContext& ctx);
// The notice that stays on screen while the saves fail.
void BuildSaveNotice(SceneContext& ctx);
// The last step: the tutorial's arrows on the controls they point at, and the references check.
void FinishShell(SceneContext& ctx);

}  // namespace icefish

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/RectSize.h"
#include "engine/Singleton.h"
#include "engine/Text.h"

namespace icefish {

class AnalyticsManager;
class MessageBox;
class MiniGame;
class RouletteManager;

// The frame of menus: the bottom menu buttons and their panels, the four popup buttons, the
// notice dots, the level badge and the tutorial's arrows. The bottom menus all work alike; the
// scene hands over each one's panel, button, notice slot and tutorial gate (`menus`).
class PopupManager final : public engine::Script<PopupManager>,
                           public engine::Singleton<PopupManager> {
public:
    // A tutorial step at which a menu button works, and the step it moves the tutorial on to.
    struct TutorialGate {
        int step;
        int next;
    };
    // One bottom menu.
    struct Menu {
        engine::GameObject* panel = nullptr;
        engine::RectSize* button = nullptr;
        std::optional<std::size_t> noticeSlot;   // its slot of redDotSts, if any
        std::span<const TutorialGate> tutorial;  // where it works while the tutorial runs
        engine::Vector2 buttonSize{};            // its button at rest
        engine::Vector2 openButtonSize{};        // its button while the menu is open
    };

    AnalyticsManager* analyticsManager = nullptr;
    std::vector<engine::GameObject*> TutoArrow;
    MessageBox* messageBox = nullptr;
    engine::GameObject* MessageBoxObj = nullptr;
    engine::GameObject* StoreMenuObj = nullptr;
    engine::GameObject* EmplMenuObj = nullptr;
    engine::GameObject* UpgradeMenuObj = nullptr;
    engine::GameObject* DogamMenuObj = nullptr;
    engine::GameObject* ShopMenuObj = nullptr;
    engine::GameObject* RainbowAdsPopup = nullptr;
    engine::GameObject* RouletteAdsPopup = nullptr;
    engine::GameObject* AttendPopup = nullptr;
    engine::GameObject* SettingPopup = nullptr;
    std::array<engine::GameObject*, 5> RedDot{};
    engine::RectSize* StoreMenuBtn = nullptr;
    engine::RectSize* EmplMenuBtn = nullptr;
    engine::RectSize* UpgradeMenuBtn = nullptr;
    engine::RectSize* DogamMenuBtn = nullptr;
    engine::RectSize* ShopMenuBtn = nullptr;
    engine::GameObject* RainbowAdsBtn = nullptr;
    engine::GameObject* RouletteAdsBtn = nullptr;
    engine::GameObject* AttendBtn = nullptr;
    engine::GameObject* RouletteRedDot = nullptr;
    engine::GameObject* AttendRedDot = nullptr;
    RouletteManager* rouletteManager = nullptr;
    engine::Text* UserLevelText = nullptr;
    engine::Image* UserExpGage = nullptr;
    engine::Image* UserImage = nullptr;
    int maxEmpl = 0;
    // Held for the scene; nothing here uses them.
    engine::GameObject* MiniGameObj = nullptr;
    MiniGame* miniGame = nullptr;
    engine::GameObject* RewardEmplPopup = nullptr;
    // The bottom menus, in the order of their buttons.
    std::vector<Menu> menus;

    void Awake() override;
    void Update() override;

    void CheckRedDot();
    // Every bottom menu's button: toggles menu `menu`, past its tutorial gate.
    void ClickMenu(std::size_t menu);
    void ClickStoreMenu() { ClickMenu(MenuOf(StoreMenuObj)); }
    void ClickEmplMenu() { ClickMenu(MenuOf(EmplMenuObj)); }
    void ClickUpgradeMenu() { ClickMenu(MenuOf(UpgradeMenuObj)); }
    void ClickDogamMenu() { ClickMenu(MenuOf(DogamMenuObj)); }
    void ClickShopMenu() { ClickMenu(MenuOf(ShopMenuObj)); }
    void ClickRainbowAdsPopup();
    void ClickAttendPopup();
    void ClickSettingPopup();
    void ClickRouletteAdsPopup();

    // The index of the menu whose panel is `panel`; past the end for none.
    std::size_t MenuOf(const engine::GameObject* panel) const;
    // Whether the menu's button works now: always after the tutorial, and during it only at
    // the steps that use that menu. Its panel's close button and Escape ask the same.
    bool MenuAllowed(std::size_t menu) const;
    // Opens a menu as its button does, without the button's cue or tutorial step: a restart in
    // the middle of the tutorial brings back the menu the step needs.
    void ShowMenu(std::size_t menu);

private:
    void ToggleMenu(std::size_t menu);
    void TogglePopup(engine::GameObject* popup);
    void CheckPlaySteps();
};

}  // namespace icefish

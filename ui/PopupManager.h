#pragma once

#include <array>
#include <vector>

#include "core/Singleton.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectSize.h"
#include "engine/Text.h"

namespace icefish {

class AnalyticsManager;
class MessageBox;
class MiniGame;
class RouletteManager;

// The frame of menus: the five bottom menu buttons and their panels, the four popup buttons,
// the notice dots, the level badge and the tutorial's arrows.
class PopupManager final : public engine::Script<PopupManager>, public Singleton<PopupManager> {
public:
    static constexpr engine::Vector2 kButtonSize{140.0f, 120.0f};
    static constexpr engine::Vector2 kOpenButtonSize{140.0f, 150.0f};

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

    void Awake() override;
    void Update() override;

    void CheckRedDot();
    void ClickStoreMenu();
    void ClickEmplMenu();
    void ClickUpgradeMenu();
    void ClickDogamMenu();
    void ClickShopMenu();
    void ClickRainbowAdsPopup();
    void ClickAttendPopup();
    void ClickSettingPopup();
    void ClickRouletteAdsPopup();

    enum MenuIndex { kStoreMenu, kEmplMenu, kUpgradeMenu, kDogamMenu, kShopMenu };
    // Whether the menu's button works now: always after the tutorial, and during it only at
    // the steps that use that menu. Its panel's close button and Escape ask the same.
    static bool MenuAllowed(int menu);
    // Opens a menu as its button does, without the button's cue or tutorial step: a restart in
    // the middle of the tutorial brings back the menu the step needs.
    void ShowMenu(int menu);

private:
    // One bottom menu: its panel, its button, its notice slot.
    struct Menu {
        engine::GameObject* panel;
        engine::RectSize* button;
        int slot;
    };
    std::array<Menu, 5> Menus() const;
    void ToggleMenu(int menu);
    void TogglePopup(engine::GameObject* popup);
    void CheckPlaySteps();
};

}  // namespace icefish

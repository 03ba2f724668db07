#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "core/GameStates.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectSize.h"
#include "scene/SceneContext.h"
#include "ui/PopupManager.h"

namespace icefish {

// The bottom menus, once: the bar's buttons, PopupManager's menus, the audit, the benchmark and
// the tests all walk this table, so a menu added here is built, opened, audited and measured.
// A row's index is its menu's index in PopupManager (ClickMenu, ShowMenu).
struct MenuRow {
    const char* button;   // the button's object name, which scripts and tests click
    const char* icon;     // the button's picture
    const char* caption;  // under the picture
    const char* panel;    // the window's object name
    const char* title;    // in the window's title bar
    // Its slot of redDotSts, for a menu with a notice dot.
    std::optional<std::size_t> noticeSlot{};
    // The tutorial steps at which the button works, and the step each moves on to; at any other
    // step of the tutorial the button does nothing.
    std::span<const PopupManager::TutorialGate> tutorial{};
    // The window's size; it hangs from the top of the menus' band, under the top bar.
    engine::Vector2 size;
    // What its button calls, and PopupManager's references to its button and window, where the
    // menu has them by name.
    void (PopupManager::*click)() = nullptr;
    engine::RectSize* PopupManager::*buttonField = nullptr;
    engine::GameObject* PopupManager::*panelField = nullptr;

    // Where the window's centre is.
    constexpr engine::Vector2 centre() const {
        return {0.0f, SceneContext::kPanelBand.top - size.y * 0.5f};
    }
};

// The staff menu shows its seventeen employees' rows a page at a time.
inline constexpr int kStaffRowsPerPage = 5;
inline constexpr int kStaffPages = (17 + kStaffRowsPerPage - 1) / kStaffRowsPerPage;

// A menu button at rest, and raised while its menu is open.
inline constexpr engine::Vector2 kMenuButtonSize{140.0f, 120.0f};
inline constexpr engine::Vector2 kOpenMenuButtonSize{140.0f, 150.0f};

inline constexpr std::array<PopupManager::TutorialGate, 2> kStorageTutorial{{{1, 2}, {5, 6}}};
inline constexpr std::array<PopupManager::TutorialGate, 2> kStaffTutorial{{{7, 8}, {9, 9}}};

inline constexpr std::array<MenuRow, 5> kMenuTable{{
    {.button = "ClickStoreMenu",
     .icon = "iconStore",
     .caption = "Storage",
     .panel = "StoreMenu",
     .title = "Storage",
     .noticeSlot = kNoticeStorage,
     .tutorial = kStorageTutorial,
     .size = SceneContext::kPanelSize,
     .click = &PopupManager::ClickStoreMenu,
     .buttonField = &PopupManager::StoreMenuBtn,
     .panelField = &PopupManager::StoreMenuObj},
    {.button = "ClickEmplMenu",
     .icon = "iconEmpl",
     .caption = "Staff",
     .panel = "EmplMenu",
     .title = "Staff",
     .noticeSlot = kNoticeStaff,
     .tutorial = kStaffTutorial,
     .size = SceneContext::kPanelSize,
     .click = &PopupManager::ClickEmplMenu,
     .buttonField = &PopupManager::EmplMenuBtn,
     .panelField = &PopupManager::EmplMenuObj},
    {.button = "ClickUpgradeMenu",
     .icon = "iconUpgrade",
     .caption = "Upgrade",
     .panel = "UpgradeMenu",
     .title = "Upgrades",
     .noticeSlot = kNoticeUpgrades,
     .size = SceneContext::kPanelSize,
     .click = &PopupManager::ClickUpgradeMenu,
     .buttonField = &PopupManager::UpgradeMenuBtn,
     .panelField = &PopupManager::UpgradeMenuObj},
    {.button = "ClickDogamMenu",
     .icon = "iconDogam",
     .caption = "Book",
     .panel = "DogamMenu",
     .title = "Fish Book",
     .noticeSlot = kNoticeBook,
     .size = SceneContext::kPanelSize,
     .click = &PopupManager::ClickDogamMenu,
     .buttonField = &PopupManager::DogamMenuBtn,
     .panelField = &PopupManager::DogamMenuObj},
    {.button = "ClickShopMenu",
     .icon = "iconShop",
     .caption = "Shop",
     .panel = "ShopMenu",
     .title = "Gem Shop",
     .noticeSlot = kNoticeShop,
     .size = SceneContext::kPanelSize,
     .click = &PopupManager::ClickShopMenu,
     .buttonField = &PopupManager::ShopMenuBtn,
     .panelField = &PopupManager::ShopMenuObj},
}};

// The row of the menu whose window is `panel`, by the window's object name.
constexpr std::size_t MenuIndex(std::string_view panel) {
    for (std::size_t i = 0; i < kMenuTable.size(); ++i) {
        if (panel == kMenuTable[i].panel) return i;
    }
    return kMenuTable.size();
}

// Builds menu `menu`'s window from its row and hands it to PopupManager; the menu's own builder
// calls it and lays the contents out from the window it returns.
Window BuildMenuWindow(SceneContext& ctx, std::size_t menu);

inline constexpr std::size_t kStoreMenu = MenuIndex("StoreMenu");
inline constexpr std::size_t kEmplMenu = MenuIndex("EmplMenu");
inline constexpr std::size_t kUpgradeMenu = MenuIndex("UpgradeMenu");
inline constexpr std::size_t kDogamMenu = MenuIndex("DogamMenu");
inline constexpr std::size_t kShopMenu = MenuIndex("ShopMenu");
static_assert(kStoreMenu < kMenuTable.size() && kEmplMenu < kMenuTable.size() &&
              kUpgradeMenu < kMenuTable.size() && kDogamMenu < kMenuTable.size() &&
              kShopMenu < kMenuTable.size());

}  // namespace icefish

#include "ui/PopupManager.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/SceneRefs.h"
#include "rewards/RouletteManager.h"
#include "services/AnalyticsManager.h"
#include "ui/PanelStack.h"
#include "ui/SoundManager.h"

namespace icefish {
namespace {

constexpr int kStore = PopupManager::kStoreMenu;
constexpr int kEmpl = PopupManager::kEmplMenu;
constexpr int kUpgrade = PopupManager::kUpgradeMenu;
constexpr int kDogam = PopupManager::kDogamMenu;
constexpr int kShop = PopupManager::kShopMenu;

// The menu handlers set popupSts by their own rules: the panel stack takes note of what was open
// before their change and of what is after it, without overruling them.
struct Settler {
    Settler() { Settle(); }
    ~Settler() { Settle(); }
    Settler(const Settler&) = delete;
    Settler& operator=(const Settler&) = delete;
    static void Settle() {
        if (PanelStack* stack = PanelStack::Instance()) stack->Settle();
    }
};

void PlayButtonCue() {
    if (SoundManager* sound = SoundManager::Instance()) sound->EffBtnClick();
}

}  // namespace

void PopupManager::Awake() {
    KeepAlive(*this);
}

void PopupManager::Update() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    CheckPlaySteps();
    if (gm->toturialEnd) {
        CheckRedDot();
        SetActive(RainbowAdsBtn, gm->curWeatherNum != 4);
        SetActive(AttendBtn, true);
        SetActive(RouletteAdsBtn, true);
        for (engine::GameObject* arrow : TutoArrow) SetActive(arrow, false);
    } else {
        for (engine::GameObject* dot : RedDot) SetActive(dot, false);
        SetActive(AttendBtn, false);
        SetActive(RainbowAdsBtn, false);
        SetActive(RouletteAdsBtn, false);
        for (std::size_t i = 0; i < TutoArrow.size(); ++i) {
            SetActive(TutoArrow[i], static_cast<int>(i) == gm->tutorial);
        }
    }
    for (std::size_t e = 0; e < gm->emplLevel.size(); ++e) {
        if (gm->emplLevel[e] > 0) maxEmpl = static_cast<int>(e);
    }
    if (UserImage != nullptr) UserImage->sprite = gm->emplSprite[static_cast<std::size_t>(maxEmpl)];
    if (UserLevelText != nullptr) UserLevelText->SetText(fmt::format("{}", gm->userLevel));
    if (UserExpGage != nullptr) {
        UserExpGage->SetFillAmount(static_cast<float>(gm->userExp) /
                                   static_cast<float>(gm->userExpMax));
    }
}

void PopupManager::CheckPlaySteps() {
    GameManager* gm = GameManager::Instance();
    struct Milestone {
        bool& flag;
        float seconds;
        const char* event;
    };
    const std::array<Milestone, 4> milestones{{{gm->playStep1, 180.0f, "playstep1"},
                                               {gm->playStep2, 300.0f, "playstep2"},
                                               {gm->playStep3, 600.0f, "playstep3"},
                                               {gm->playStep4, 1200.0f, "playstep4"}}};
    for (const Milestone& milestone : milestones) {
        if (milestone.flag || gm->playTime < milestone.seconds) continue;
        milestone.flag = true;
        if (analyticsManager != nullptr) analyticsManager->LogEvent(milestone.event);
    }
}

void PopupManager::CheckRedDot() {
    GameManager* gm = GameManager::Instance();
    for (std::size_t k = 0; k < RedDot.size(); ++k) SetActive(RedDot[k], gm->redDotSts[k]);
    if (RouletteAdsPopup != nullptr && !RouletteAdsPopup->activeSelf()) {
        SetActive(RouletteRedDot, gm->rouletteAdsCnt > 0 || gm->rouletteGetCnt > 0);
    }
    if (AttendPopup != nullptr && !AttendPopup->activeSelf()) {
        for (int state : gm->AttendSts) {
            if (state == 1 || state == 2) SetActive(AttendRedDot, true);
        }
    }
}

std::array<PopupManager::Menu, 5> PopupManager::Menus() const {
    return {{{StoreMenuObj, StoreMenuBtn, 4},
             {EmplMenuObj, EmplMenuBtn, 0},
             {UpgradeMenuObj, UpgradeMenuBtn, 1},
             {DogamMenuObj, DogamMenuBtn, 2},
             {ShopMenuObj, ShopMenuBtn, 3}}};
}

bool PopupManager::MenuAllowed(int menu) {
    const GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return false;
    if (gm->toturialEnd) return true;
    switch (menu) {
        case kStore:
            return gm->tutorial == 1 || gm->tutorial == 5;
        case kEmpl:
            return gm->tutorial == 7 || gm->tutorial == 9;
        default:
            return false;
    }
}

void PopupManager::ClickStoreMenu() {
    GameManager* gm = GameManager::Instance();
    if (!MenuAllowed(kStore)) return;
    if (gm->tutorial == 1) {
        gm->tutorial = 2;
    } else if (gm->tutorial == 5) {
        gm->tutorial = 6;
    }
    ToggleMenu(kStore);
}

void PopupManager::ClickEmplMenu() {
    GameManager* gm = GameManager::Instance();
    if (!MenuAllowed(kEmpl)) return;
    if (gm->tutorial == 7) gm->tutorial = 8;
    ToggleMenu(kEmpl);
}

void PopupManager::ClickUpgradeMenu() {
    if (!MenuAllowed(kUpgrade)) return;
    ToggleMenu(kUpgrade);
}

void PopupManager::ClickDogamMenu() {
    if (!MenuAllowed(kDogam)) return;
    ToggleMenu(kDogam);
}

void PopupManager::ClickShopMenu() {
    if (!MenuAllowed(kShop)) return;
    ToggleMenu(kShop);
}

void PopupManager::ToggleMenu(int menu) {
    GameManager* gm = GameManager::Instance();
    const Settler settle;
    PlayButtonCue();
    const auto menus = Menus();
    if (gm->popupSts) {
        for (int other = 0; other < static_cast<int>(menus.size()); ++other) {
            if (other == menu) continue;
            SetActive(menus[static_cast<std::size_t>(other)].panel, false);
            if (auto* button = menus[static_cast<std::size_t>(other)].button) {
                button->Set(kButtonSize.x, kButtonSize.y);
            }
        }
    }
    const Menu& own = menus[static_cast<std::size_t>(menu)];
    if (own.panel == nullptr || own.button == nullptr) return;
    if (own.panel->activeSelf()) {
        own.button->Set(kButtonSize.x, kButtonSize.y);
        own.panel->SetActive(false);
        gm->popupSts = false;
    } else {
        ShowMenu(menu);
    }
}

void PopupManager::ShowMenu(int menu) {
    GameManager* gm = GameManager::Instance();
    const Menu own = Menus()[static_cast<std::size_t>(menu)];
    if (own.panel == nullptr || own.button == nullptr) return;
    own.button->Set(kOpenButtonSize.x, kOpenButtonSize.y);
    own.panel->SetActive(true);
    gm->popupSts = true;
    gm->redDotSts[static_cast<std::size_t>(own.slot)] = false;
}

void PopupManager::TogglePopup(engine::GameObject* popup) {
    GameManager* gm = GameManager::Instance();
    const Settler settle;
    PlayButtonCue();
    if (popup == nullptr) return;
    const bool open = !popup->activeSelf();
    popup->SetActive(open);
    gm->popupSts = open;
}

void PopupManager::ClickRainbowAdsPopup() {
    TogglePopup(RainbowAdsPopup);
}

void PopupManager::ClickAttendPopup() {
    const bool opening = AttendPopup != nullptr && !AttendPopup->activeSelf();
    TogglePopup(AttendPopup);
    if (opening) SetActive(AttendRedDot, false);
}

void PopupManager::ClickSettingPopup() {
    TogglePopup(SettingPopup);
}

void PopupManager::ClickRouletteAdsPopup() {
    const bool opening = RouletteAdsPopup != nullptr && !RouletteAdsPopup->activeSelf();
    // A spin waiting for its prize keeps the popup open: the wheel only turns while shown.
    if (!opening && rouletteManager != nullptr && rouletteManager->spin) {
        PlayButtonCue();
        return;
    }
    TogglePopup(RouletteAdsPopup);
    if (opening) SetActive(RouletteRedDot, false);
}

}  // namespace icefish

/*
 * Redraws the menu frame from GameManager's state on every frame step, while button presses change
 * that state and the panels. A press on a bottom menu passes its tutorial gate, may move the
 * tutorial on, closes the other menus and then opens or closes its own. Whether something is open
 * is read from the panel object itself, so no separate flag has to be kept in step. Notice dots
 * are raised by the frame step and lowered by opening what they point at.
 */
#include "ui/PopupManager.h"

#include <fmt/format.h>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GameStates.h"
#include "core/SceneRefs.h"
#include "rewards/RouletteManager.h"
#include "services/AnalyticsManager.h"

namespace icefish {
namespace {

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
    // The tutorial and normal play each set the same buttons, arrows and dots, so whichever branch
    // runs undoes what the other left.
    if (gm->toturialEnd) {
        CheckRedDot();
        SetActive(RainbowAdsBtn, gm->curWeatherNum != kRainbowWeather);
        SetActive(AttendBtn, true);
        SetActive(RouletteAdsBtn, true);
        for (engine::GameObject* arrow : TutoArrow) SetActive(arrow, false);
    } else {
        for (engine::GameObject* dot : RedDot) SetActive(dot, false);
        SetActive(AttendBtn, false);
        SetActive(RainbowAdsBtn, false);
        SetActive(RouletteAdsBtn, false);
        // Arrow i belongs to tutorial step i: at step 2 only TutoArrow[2] shows, and a step past
        // the end of the list shows none.
        for (std::size_t i = 0; i < TutoArrow.size(); ++i) {
            SetActive(TutoArrow[i], static_cast<int>(i) == gm->tutorial);
        }
    }
    // Ends on the highest index with a level above zero: levels 3, 1, 0, 2 give 3. When no level
    // is above zero, maxEmpl keeps its earlier value.
    for (std::size_t e = 0; e < gm->emplLevel.size(); ++e) {
        if (gm->emplLevel[e] > 0) maxEmpl = static_cast<int>(e);
    }
    if (UserImage != nullptr) UserImage->sprite = gm->emplSprite[static_cast<std::size_t>(maxEmpl)];
    if (UserLevelText != nullptr) UserLevelText->SetText(fmt::format("{}", gm->userLevel));
    if (UserExpGage != nullptr) {
        // The casts come before the division so that the gauge gets a fraction: 30 of 120 fills
        // 0.25.
        UserExpGage->SetFillAmount(static_cast<float>(gm->userExp) /
                                   static_cast<float>(gm->userExpMax));
    }
}

// Relies on Update having found a GameManager. Each milestone holds a reference to its flag, so
// setting it here writes straight into GameManager, and an event is not logged again while its
// flag stays set.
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
    // One call can pass several milestones: with no flag set and 700 seconds played, the first
    // three are marked and logged together, and the fourth waits for 1200.
    for (const Milestone& milestone : milestones) {
        if (milestone.flag || gm->playTime < milestone.seconds) continue;
        // Set even without an analytics manager, so an event passed over then is not sent later.
        milestone.flag = true;
        if (analyticsManager != nullptr) analyticsManager->LogEvent(milestone.event);
    }
}

void PopupManager::CheckRedDot() {
    GameManager* gm = GameManager::Instance();
    for (std::size_t k = 0; k < RedDot.size(); ++k) SetActive(RedDot[k], gm->redDotSts[k]);
    // Worked out only while the popup is closed; otherwise the dot that opening it has just hidden
    // would come back on the next frame.
    if (RouletteAdsPopup != nullptr && !RouletteAdsPopup->activeSelf()) {
        SetActive(RouletteRedDot, gm->rouletteAdsCnt > 0 || gm->rouletteGetCnt > 0);
    }
    if (AttendPopup != nullptr && !AttendPopup->activeSelf()) {
        // This loop can only raise the dot. ClickAttendPopup lowers it, and after the popup closes
        // it returns if a day is still in one of these two states.
        for (int state : gm->AttendSts) {
            if (state == kDayClaimable || state == kDayBonusOpen) SetActive(AttendRedDot, true);
        }
    }
}

std::size_t PopupManager::MenuOf(const engine::GameObject* panel) const {
    for (std::size_t i = 0; i < menus.size(); ++i) {
        if (menus[i].panel == panel) return i;
    }
    // This value means no menu; MenuAllowed refuses it, so a click for an unknown panel does
    // nothing.
    return menus.size();
}

bool PopupManager::MenuAllowed(std::size_t menu) const {
    const GameManager* gm = GameManager::Instance();
    // Checked before the tutorial flag, because ClickMenu uses both the manager and the index
    // without checking them again.
    if (gm == nullptr || menu >= menus.size()) return false;
    if (gm->toturialEnd) return true;
    for (const TutorialGate& gate : menus[menu].tutorial) {
        if (gate.step == gm->tutorial) return true;
    }
    return false;
}

void PopupManager::ClickMenu(std::size_t menu) {
    if (!MenuAllowed(menu)) return;
    GameManager* gm = GameManager::Instance();
    for (const TutorialGate& gate : menus[menu].tutorial) {
        if (gate.step == gm->tutorial) {
            // Stops at the first match, since the step has just changed: with gates 2 to 3 and 3
            // to 4, going on from step 2 would run through to 4 in one press.
            gm->tutorial = gate.next;
            break;
        }
    }
    ToggleMenu(menu);
}

void PopupManager::ToggleMenu(std::size_t menu) {
    PlayButtonCue();
    // At most one bottom menu is open: another one's button switches menus in one step.
    for (std::size_t other = 0; other < menus.size(); ++other) {
        if (other == menu) continue;
        // The pressed menu is skipped above because its own panel's state still has to decide
        // below whether this press opens or closes it.
        SetActive(menus[other].panel, false);
        if (engine::RectSize* button = menus[other].button) {
            button->Set(menus[other].buttonSize.x, menus[other].buttonSize.y);
        }
    }
    const Menu& own = menus[menu];
    if (own.panel == nullptr || own.button == nullptr) return;
    if (own.panel->activeSelf()) {
        own.button->Set(own.buttonSize.x, own.buttonSize.y);
        own.panel->SetActive(false);
    } else {
        ShowMenu(menu);
    }
}

// Leaves the other menus as they are; closing them is ToggleMenu's part. It checks the index
// itself because it can be called without passing MenuAllowed.
void PopupManager::ShowMenu(std::size_t menu) {
    GameManager* gm = GameManager::Instance();
    if (menu >= menus.size()) return;
    const Menu& own = menus[menu];
    if (own.panel == nullptr || own.button == nullptr) return;
    own.button->Set(own.openButtonSize.x, own.openButtonSize.y);
    own.panel->SetActive(true);
    // Opening the menu counts as seeing its notice, so the next CheckRedDot hides the dot. A menu
    // without a slot changes no notice.
    if (own.noticeSlot && *own.noticeSlot < gm->redDotSts.size()) {
        gm->redDotSts[*own.noticeSlot] = false;
    }
}

void PopupManager::TogglePopup(engine::GameObject* popup) {
    PlayButtonCue();
    if (popup != nullptr) popup->SetActive(!popup->activeSelf());
}

void PopupManager::ClickRainbowAdsPopup() {
    TogglePopup(RainbowAdsPopup);
}

void PopupManager::ClickAttendPopup() {
    // Read before the toggle, which flips the very state this asks about.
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

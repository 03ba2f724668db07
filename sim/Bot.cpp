/*
 * Plays the game by tapping controls by name, at most one tap for each call of Act. Act works
 * through the steps in plan_; once they are used up, it makes a new plan on every planEvery-th
 * call. Plan closes leftover panels first, then follows the tutorial, and only after that leaves
 * the choice to Play. The helpers from CollectPiles to BuyCheapest read the game's state and queue
 * taps without changing the game themselves, so a step can meet a different state from the one it
 * was planned on.
 */
#include "sim/Bot.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "core/GameStates.h"
#include "engine/Button.h"
#include "engine/Controls.h"
#include "engine/Scene.h"
#include "scene/TutorialSteps.h"
#include "sim/GreedyBot.h"
#include "sim/IdleBot.h"
#include "sim/OrdersBot.h"
#include "ui/PanelStack.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

// What one unit of each currency is worth in gold, roughly, so that prices in different
// currencies can be compared.
constexpr double kGoldPerIce = 20.0;
constexpr double kGoldPerDia = 200.0;
constexpr double kGoldPerRainbowFish = 100.0;

// A plan step that turns the staff menu's pages until the named control shows.
constexpr std::string_view kPageTo = "page-to:";

std::string Indexed(std::string_view name, int index) {
    return std::string(name) + std::to_string(index);
}

}  // namespace

std::vector<std::string> Bot::Names() {
    return {"idle", "greedy", "orders"};
}

// An unknown name gives null, which the caller has to test for. A name added here belongs in
// Names() too.
std::unique_ptr<Bot> Bot::Make(std::string_view name) {
    if (name == "idle") return std::make_unique<IdleBot>();
    if (name == "greedy") return std::make_unique<GreedyBot>();
    if (name == "orders") return std::make_unique<OrdersBot>();
    return nullptr;
}

void Bot::Act(engine::Scene& scene) {
    // Both pointers are renewed on each call, before the planning and tapping helpers use them.
    scene_ = &scene;
    gm_ = GameManager::Instance();
    if (gm_ == nullptr) return;
    if (next_ < plan_.size()) {
        const std::string& step = plan_[next_];
        // The staff menu shows its rows a page at a time: turn pages until the control shows.
        if (step.starts_with(kPageTo)) {
            const std::string_view control = std::string_view(step).substr(kPageTo.size());
            // When the control shows, or after three page turns, the step is done and Act calls
            // itself, so the next step runs in the same call. If the control never showed, that
            // next tap fails and ends the plan.
            if (CanTap(control) || pageTurns_ >= 3) {
                ++next_;
                pageTurns_ = 0;
                Act(scene);
            } else {
                ++pageTurns_;
                Tap("EmplPageNext");
            }
            return;
        }
        // A tap that does not land breaks the plan off: the screen is not what it expected.
        ++next_;
        // Moving next_ to the end drops the remaining steps, including those that would close a
        // menu. CloseLeftovers looks for open panels at the next plan.
        if (!Tap(step)) next_ = plan_.size();
        return;
    }
    // Only calls with no step pending are counted, and planEvery must not be zero.
    if (frame_++ % planEvery != 0) return;
    plan_.clear();
    next_ = 0;
    Plan();
}

void Bot::Plan() {
    if (CloseLeftovers()) return;
    if (!gm().toturialEnd) {
        PlayTutorial();
        return;
    }
    Play();
}

bool Bot::CloseLeftovers() {
    // The top panel first, through its own close button, where the game lets it close (the
    // employee choice of the last tutorial step does not). Menus are the tutorial's own business
    // while it runs.
    PanelStack* panels = PanelStack::Instance();
    if (panels == nullptr) return false;
    const auto open = panels->Open();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        const PanelStack::Panel& panel = **it;
        // Until the tutorial has ended, panels that are not modal are passed over.
        if (!panel.modal && !gm().toturialEnd) continue;
        if (!panels->MayClose(panel.object)) continue;
        // One panel for each plan: returning true ends the planning, and the next plan looks at
        // the stack afresh.
        Then(panel.closeButton->gameObject().Path());
        return true;
    }
    return false;
}

bool Bot::CanTap(std::string_view control) const {
    const engine::ControlLookup found = engine::FindControl(*scene_, control);
    return found.button != nullptr && found.button->interactable;
}

bool Bot::Tap(std::string_view control) {
    const engine::ControlLookup found = engine::FindControl(*scene_, control);
    return found.button != nullptr && found.button->Click();
}

void Bot::PlayTutorial() {
    // Each step names the control that advances it.
    const auto step = static_cast<std::size_t>(gm().tutorial);
    // A negative step turns into a huge unsigned number, so this test stops it as well as one past
    // the end.
    if (step >= kTutorialSteps.size()) return;
    // The guest can only be served once it is at the counter.
    if (gm().tutorial == 4 && gm().orderSts[0] != kOrderWaiting) return;
    Then(kTutorialSteps[step].target);
}

void Bot::CollectPiles() {
    for (int h = 0; h < 10; ++h) {
        if (gm().holeSts[h] == kHoleOpen && gm().holeFishCnt[h] > 0) Then(Indexed("GetFish", h));
    }
}

void Bot::MakeRoom() {
    std::vector<int> full;
    // Box 0 only serves as the starting mark and is never a candidate. On equal counts the
    // lower-numbered box stays, and 0 at the end means no open box held more than the mark.
    int fullest = 0;
    for (int b = 1; b <= 20; ++b) {
        if (!gm().boxFishSts[b]) continue;
        if (gm().boxFishCnt[b] >= gm().boxFishMaxCnt) full.push_back(b);
        if (gm().boxFishCnt[b] > gm().boxFishCnt[fullest]) fullest = b;
    }
    // A pile that has reached its size waits for room: the fullest box makes it.
    bool stuck = false;
    for (int h = 0; h < 10; ++h) {
        const int e = gm().holeEmpl[h];
        if (gm().holeSts[h] != kHoleOpen || e <= 0 || e > 17) continue;
        // The pile size depends on the employee's grade, held to 0 to 2, and level.
        const int size =
            gm().emplBoxSize[static_cast<std::size_t>(std::clamp(gm().emplRate[e], 0, 2))]
                            [static_cast<std::size_t>(gm().emplLevel[e])];
        if (gm().holeFishCnt[h] >= size) stuck = true;
    }
    // Used only when no box is full, so a stuck pile sells a single box.
    if (full.empty() && stuck && fullest > 0) full.push_back(fullest);
    if (full.empty()) return;
    // The same control is tapped before and after the sales. With boxes 3 and 7 full the plan is
    // ClickStoreMenu, ClickBox3, SellFish, ClickBox7, SellFish, ClickStoreMenu.
    Then("ClickStoreMenu");
    for (int b : full) {
        Then(Indexed("ClickBox", b));
        Then("SellFish");
    }
    Then("ClickStoreMenu");
}

void Bot::ServeGuests() {
    for (int i = 0; i < 3; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (gm().orderSts[slot] != kOrderWaiting) continue;
        const int guest = gm().orderGuestNum[slot];
        if (guest < 1 || guest > 6) continue;
        // Guests 1 to 5 are tapped only when the stock covers each of their two wishes; guest 6 is
        // tapped without a look at the stock.
        if (guest <= 5) {
            const auto covered = [&](int kind, int count) {
                // A kind outside 1 to 23 counts as no wish and is covered.
                return kind <= 0 || kind > 23 || gm().fish[static_cast<std::size_t>(kind)] >= count;
            };
            if (!covered(gm().guestWantFishNum1[slot], gm().guestWantFishCnt1[slot]) ||
                !covered(gm().guestWantFishNum2[slot], gm().guestWantFishCnt2[slot])) {
                continue;
            }
        }
        Then(Indexed("ClickGuest", i));
    }
}

void Bot::PlaceIdleEmployees() {
    // Indexed by employee number. Empty holes mark entry 0, which the search below never reads.
    std::array<bool, 18> working{};
    for (int e : gm().holeEmpl) working[static_cast<std::size_t>(std::clamp(e, 0, 17))] = true;
    for (int h = 0; h < 10; ++h) {
        const auto k = static_cast<std::size_t>(h);
        if (gm().holeSts[k] != kHoleOpen || gm().holeEmpl[k] != 0) continue;
        // The best idle employee: the higher the number, the better the fisher.
        for (int e = 17; e >= 1; --e) {
            const auto ek = static_cast<std::size_t>(e);
            if (gm().emplLevel[ek] == 0 || working[ek]) continue;
            Then(Indexed("ClickHole", h));
            Then(Indexed("SelectEmpl", e));
            // Marked at once, because the taps come later and the game still shows the employee as
            // idle. With 17 and 12 idle and holes 0 and 3 empty, 17 goes to hole 0 and 12 to hole
            // 3.
            working[ek] = true;
            break;
        }
    }
}

// Collects what can be paid for now, compares it by its rough worth in gold and queues only the
// cheapest. Returns false, with nothing queued, when nothing is affordable.
bool Bot::BuyCheapest() {
    struct Offer {
        double cost;
        std::string menu;    // the bottom menu it is in, or empty
        std::string select;  // a control to tap first, or empty
        std::string control;
    };
    std::optional<Offer> best;
    const auto consider = [&](double cost, std::string menu, std::string select,
                              std::string control) {
        // On equal cost the earlier offer stays, so holes come before employees, then upgrades,
        // then boxes.
        if (!best || cost < best->cost) best = Offer{cost, menu, select, control};
    };
    GameManager& g = gm();
    const double gold = g.gold.get_d();

    for (int h = 1; h < 10; ++h) {
        const auto k = static_cast<std::size_t>(h);
        if (g.holeSts[k] == kHoleOffered && gold >= g.holeOpenPrice[k]) {
            consider(g.holeOpenPrice[k], "", "", Indexed("OpenHole", h));
        }
    }
    for (int e = 1; e <= 17; ++e) {
        const auto k = static_cast<std::size_t>(e);
        const int level = g.emplLevel[k];
        if (level == 0) {
            // A price of zero or less is no offer in that currency. Each currency makes an offer
            // of its own: 10 ice counts as 200 gold and beats 2 dia, which count as 400.
            if (g.emplPriceIce[k] > 0 && g.ice >= g.emplPriceIce[k]) {
                consider(g.emplPriceIce[k] * kGoldPerIce, "ClickEmplMenu", "",
                         Indexed("GetEmplIce", e));
            }
            if (g.emplPriceDia[k] > 0 && g.dia >= g.emplPriceDia[k]) {
                consider(g.emplPriceDia[k] * kGoldPerDia, "ClickEmplMenu", "",
                         Indexed("GetEmplDia", e));
            }
            if (g.emplPriceFish[k] > 0 && g.rainbowFish >= g.emplPriceFish[k]) {
                consider(g.emplPriceFish[k] * kGoldPerRainbowFish, "ClickEmplMenu", "",
                         Indexed("GetEmplFish", e));
            }
        } else if (level < 50) {
            const auto grade = static_cast<std::size_t>(std::clamp(g.emplRate[k], 0, 2));
            const auto l = static_cast<std::size_t>(level);
            const int p1 = g.emplLevelPrice1[grade][l];
            const int p2 = g.emplLevelPrice2[grade][l];
            // Employees from 13 up also pay in the fish that shares their number, counted at 10
            // gold each. A price of 500 gold, 4 ice and 3 fish compares as 500 + 80 + 30 = 610.
            const int p3 = e >= 13 ? g.emplLevelPrice3[grade][l] : 0;
            if (gold >= p1 && g.ice >= p2 && g.fish[k] >= p3) {
                consider(p1 + p2 * kGoldPerIce + p3 * 10.0, "ClickEmplMenu", "",
                         Indexed("EmplLevelUp", e));
            }
        }
    }
    const std::array<int, 3> upgradeLevels{g.fishingBaitLevel, g.fishingDoubleLevel,
                                           g.fishingRainbowLevel};
    for (int row = 0; row < 3; ++row) {
        const int level = upgradeLevels[static_cast<std::size_t>(row)];
        // Prices are looked up by the current level, so the last one read is at index 49.
        if (level >= 50) continue;
        const auto l = static_cast<std::size_t>(level);
        const int goldPrice = g.fishingLevelUpGold[l];
        const int icePrice = g.fishingLevelUpIce[l];
        if (gold >= goldPrice && g.ice >= icePrice) {
            consider(goldPrice + icePrice * kGoldPerIce, "ClickUpgradeMenu", "",
                     Indexed("Upgrade", row));
        }
    }
    if (g.dia >= g.boxUpgradePrice) {
        consider(g.boxUpgradePrice * kGoldPerDia, "ClickStoreMenu", "", "BoxUpgrade");
    }
    for (int b = 1; b <= 20; ++b) {
        const auto k = static_cast<std::size_t>(b);
        // Only the first closed box is considered, whether or not it can be paid for.
        if (g.boxFishSts[k]) continue;
        if (g.dia >= g.boxOpenPrice[k]) {
            consider(g.boxOpenPrice[k] * kGoldPerDia, "ClickStoreMenu", Indexed("ClickBox", b),
                     "BoxOpen");
        }
        break;  // boxes open in order
    }
    if (!best) return false;
    // For box 4 the plan is ClickStoreMenu, ClickBox4, BoxOpen, ClickBox4, ClickStoreMenu. A staff
    // purchase gets a page-turning step after its menu, while a hole is a single tap.
    if (!best->menu.empty()) Then(best->menu);
    if (best->menu == "ClickEmplMenu") Then(std::string(kPageTo) + best->control);
    if (!best->select.empty()) Then(best->select);
    Then(best->control);
    if (!best->select.empty()) Then(best->select);  // and deselect it again
    if (!best->menu.empty()) Then(best->menu);
    return true;
}

}  // namespace icefish

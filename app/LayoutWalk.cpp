#include "app/LayoutWalk.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <random>

#include "app/LayoutAudit.h"
#include "core/GameLimits.h"
#include "core/GameManager.h"
#include "core/GameStates.h"
#include "core/Saturating.h"
#include "core/SaveStore.h"
#include "employees/RewardEmplPopup.h"
#include "engine/Button.h"
#include "engine/Controls.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/RectSize.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "fishing/Fish.h"
#include "orders/OrderManager.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/Screenshot.h"
#include "rewards/MiniGame.h"
#include "rewards/RouletteManager.h"
#include "scene/MenuTable.h"
#include "scene/TutorialSteps.h"
#include "storage/BoxesMenu.h"
#include "ui/Celebration.h"
#include "ui/DamagedSaveNotice.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

using engine::GameObject;

// Drives the game into a state the way play would, and back to the plain shop.
class Walk {
public:
    Walk(engine::Scene& scene, platform::HeadlessRunner& runner) : scene_(scene), runner_(runner) {}

    GameManager& gm() { return *GameManager::Instance(); }
    engine::Scene& scene() { return scene_; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runner_.Step();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds * 30.0f))); }
    // Taps a control by name; a control that cannot be found is an error of the walk.
    void Tap(const std::string& name) {
        const engine::ControlLookup found = engine::FindControl(scene_, name);
        if (found.button == nullptr) {
            error += found.error + "; ";
            return;
        }
        found.button->Click();
        Frames(1);
    }
    // Presses `next` until the page label reads page `page` ("2 / 3"); the pages go round.
    void TurnTo(const std::string& label, const std::string& next, int page) {
        const std::string wanted = std::to_string(page) + " /";
        for (int turn = 0; turn < 10; ++turn) {
            const GameObject* object = scene_.Find(label);
            const auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
            if (text == nullptr) break;
            if (text->text().starts_with(wanted)) return;
            Tap(next);
        }
        error += "no page " + std::to_string(page) + " in " + label + "; ";
    }
    // Takes a hole's pile of caught fish away, as if it had been collected.
    void ClearPile(int hole) {
        GameObject* holder = scene_.FindByName("Hole" + std::to_string(hole));
        if (holder == nullptr) return;
        for (GameObject* child : holder->children()) {
            if (child->GetComponent<Fish>() != nullptr) scene_.Destroy(*child);
        }
        Frames(1);
    }
    bool Shown(const std::string& name) {
        const GameObject* object = scene_.FindByName(name);
        return object != nullptr && object->activeInHierarchy();
    }
    void Show(const std::string& name, bool shown) {
        if (GameObject* object = scene_.FindByName(name)) object->SetActive(shown);
    }
    // Every menu and popup closed, the camera on the left part, the message box gone.
    void Reset() {
        for (const char* layer : {"Menus", "Popups"}) {
            GameObject* holder = scene_.FindByName(layer);
            for (GameObject* panel : holder->children()) {
                if (panel->name() != "Dim") panel->SetActive(false);
            }
        }
        Show("MessageBox", false);
        for (const PopupManager::Menu& menu : PopupManager::Instance()->menus) {
            menu.button->Set(menu.buttonSize.x, menu.buttonSize.y);
        }
        gm().tutorial = 11;
        gm().toturialEnd = true;
        if (Shown("CameraMoveContent0")) {
            Tap("CameraMoveContent0");
            Frames(40);
        }
        Frames(2);
    }

    std::string error;

private:
    engine::Scene& scene_;
    platform::HeadlessRunner& runner_;
};

struct ScreenState {
    std::string name;  // with {} for the case number when there are several cases
    int cases;
    std::function<void(Walk&, int)> enter;
    std::vector<std::string> needed;
    // The tutorial's cases are its steps, played one after the other in a new game; each step's
    // control is needed too.
    bool tutorial = false;
};

// The bottom menu's buttons, then `more`.
std::vector<std::string> MenuButtonsAnd(std::initializer_list<const char*> more) {
    std::vector<std::string> names;
    for (const MenuRow& row : kMenuTable) names.emplace_back(row.button);
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// The shop as it is played: the bottom menu, the side buttons and the first holes.
const std::vector<std::string> kPlay =
    MenuButtonsAnd({"SideButtons/*", "Hole0/*", "Hole1/*", "ClickGuest0"});

void Guests(Walk& walk, int guestType, int wanted) {
    GameManager& gm = walk.gm();
    for (std::size_t s = 0; s < 3; ++s) {
        gm.orderSts[s] = kOrderWaiting;
        gm.ranGuest[s] = guestType;
        gm.guestWantFishNum1[s] = 1 + static_cast<int>(s) * 4;
        gm.guestWantFishCnt1[s] = wanted;
        gm.guestWantFishNum2[s] = 9 + static_cast<int>(s);
        gm.guestWantFishCnt2[s] = wanted;
    }
    walk.Frames(2);
}

// Gold at its widest in unit `unit` (1 is K): 999.99 of it; past the last unit, powers of ten.
mpz_class WidestGold(int unit) {
    mpz_class gold = 999999;
    for (int i = 1; i < unit; ++i) gold *= 1000;
    return gold;
}

std::vector<ScreenState> ScreenStates() {
    std::vector<ScreenState> states;
    const auto menu = [](const char* button, const char* panel) {
        return ScreenState{
            panel, 1, [button](Walk& walk, int) { walk.Tap(button); }, {std::string(panel) + "/*"}};
    };
    states.push_back({"shop, left part, four holes at work", 1,
                      [](Walk& walk, int) {
                          // Opened, hired and staffed the way a player does it, where the
                          // game has not done so yet.
                          for (int hole = 1; hole <= 3; ++hole) {
                              if (walk.gm().holeSts[static_cast<std::size_t>(hole)] == kHoleOpen)
                                  continue;
                              const std::string n = std::to_string(hole);
                              const std::string e = std::to_string(hole + 1);
                              walk.gm().holeSts[static_cast<std::size_t>(hole)] = kHoleOffered;
                              walk.Frames(1);
                              walk.Tap("OpenHole" + n);
                              walk.Tap("ClickEmplMenu");
                              walk.Tap("GetEmplIce" + e);
                              walk.Frames(60);
                              walk.Tap("RewardEmplPopup/ClosePopup");
                              walk.Tap("ClickEmplMenu");
                              walk.Tap("ClickHole" + n);
                              walk.Tap("SelectEmpl" + e);
                          }
                          walk.Frames(60);
                      },
                      MenuButtonsAnd({"SideButtons/*", "Hole0/*", "Hole1/*", "Hole2/*", "Hole3/*",
                                      "ClickGuest0"})});
    states.push_back({"shop, left part", 1, [](Walk&, int) {}, kPlay});
    states.push_back({"shop, right part",
                      1,
                      [](Walk& walk, int) {
                          GameManager& gm = walk.gm();
                          gm.holeSts[4] = gm.holeSts[5] = kHoleOpen;
                          gm.holeSts[6] = kHoleOffered;
                          walk.ClearPile(6);
                          walk.Tap("CameraMoveContent1");
                          walk.Frames(40);
                      },
                      {"CameraMoveContent0", "Hole4/*", "Hole5/*", "OpenHole6"}});
    // Every bottom menu; the two with pages, page by page.
    for (const MenuRow& row : kMenuTable) {
        const std::string panel = row.panel;
        const std::string button = row.button;
        if (panel == "EmplMenu") {
            states.push_back({"EmplMenu page {}",
                              kStaffPages,
                              [button](Walk& walk, int page) {
                                  walk.Tap(button);
                                  walk.TurnTo("Canvas/Menus/EmplMenu/PageText", "EmplPageNext",
                                              page);
                              },
                              {"EmplMenu/*"}});
            // A save may hold nobody hired, the first employee too.
            states.push_back({"EmplMenu page {}, nobody hired",
                              kStaffPages,
                              [button](Walk& walk, int page) {
                                  walk.gm().emplLevel.fill(0);
                                  walk.Frames(1);
                                  walk.Tap(button);
                                  walk.TurnTo("Canvas/Menus/EmplMenu/PageText", "EmplPageNext",
                                              page);
                              },
                              {"EmplMenu/*"}});
        } else if (panel == "ShopMenu") {
            states.push_back({"ShopMenu page {}",
                              2,
                              [button](Walk& walk, int page) {
                                  walk.Tap(button);
                                  walk.Tap("ClickPageButton" + std::to_string(page - 1));
                                  walk.Frames(30);  // the pages slide
                              },
                              {"ClickPageButton0", "ClickPageButton1", "ShopMenu/ClosePopup"}});
        } else {
            states.push_back(menu(row.button, row.panel));
        }
    }
    states.push_back(menu("ClickRainbowAdsPopup", "RainbowAdsPopup"));
    // The wheel with each count of free spins (and with the bonus spins used up), while it turns
    // and with its prize called out.
    const auto wheel = [](Walk& walk, int freeSpins, int bonusSpinsUsed) {
        walk.gm().rouletteGetCnt = freeSpins;
        walk.gm().rouletteAdsCnt = bonusSpinsUsed;
        walk.Frames(1);
        walk.Tap("ClickRouletteAdsPopup");
    };
    states.push_back({"RouletteAdsPopup, no free spin left",
                      1,
                      [wheel](Walk& walk, int) { wheel(walk, 0, 0); },
                      {"RouletteAdsPopup/ClosePopup"}});
    states.push_back(
        {"RouletteAdsPopup, free spins left: {}",
         2,
         [wheel](Walk& walk, int n) { wheel(walk, n, RouletteManager::kMaxBonusSpins); },
         {"RouletteAdsPopup/ClosePopup"}});
    states.push_back({"RouletteAdsPopup, {}",
                      2,
                      [](Walk& walk, int n) {
                          walk.gm().rouletteGetCnt = 2;
                          walk.Tap("ClickRouletteAdsPopup");
                          walk.Tap("ClickGetRoulette");
                          walk.Seconds(n == 1 ? 1.0f : 3.5f);  // turning; stopped, prize called
                      },
                      {}});
    // The daily rewards with every day in each of its states: to come, to claim, to double, done.
    states.push_back({"AttendPopup, days in state {}",
                      4,
                      [](Walk& walk, int n) {
                          walk.gm().AttendSts.fill(n - 1);
                          walk.Frames(1);
                          walk.Tap("ClickAttendPopup");
                      },
                      {"AttendPopup/ClosePopup"}});
    // The settings, with the sounds off, after a copy, a refused paste, and a paste to confirm.
    states.push_back({"SettingPopup, {}",
                      5,
                      [](Walk& walk, int n) {
                          walk.Tap("ClickSettingPopup");
                          if (n == 2) {
                              walk.Tap("ClickSoundSetting0");
                              walk.Tap("ClickSoundSetting1");
                          } else if (n == 3) {
                              walk.Tap("CopySave");
                          } else if (n == 4) {
                              walk.scene().clipboard.SetText("not a save");
                              walk.Tap("PasteSave");
                          } else if (n == 5) {
                              walk.Tap("CopySave");
                              walk.Tap("PasteSave");
                          }
                      },
                      {}});
    states.push_back(menu("ClickMiniGame", "MiniGameMenu"));
    // The timing game just stopped: in a zone, and in none.
    states.push_back({"MiniGameMenu, a stop {}",
                      2,
                      [](Walk& walk, int n) {
                          walk.Tap("ClickMiniGame");
                          walk.Frames(2);
                          MiniGame& game = *PopupManager::Instance()->miniGame;
                          game.RewardNum = {4, 4, 4};  // the widest prize: a rainbow fish
                          game.speed = 0.0f;
                          game.fishingTime = n == 1 ? 0.2f : 0.35f;
                          walk.Tap("ClickFish");
                          walk.Frames(3);
                      },
                      {}});
    states.push_back(
        {"HolePopup", 1, [](Walk& walk, int) { walk.Tap("ClickHole0"); }, {"HolePopup/*"}});
    // The employee choice with everyone else at work, and with everyone free.
    states.push_back({"EmplSelectMenu, {}",
                      3,
                      [](Walk& walk, int n) {
                          GameManager& gm = walk.gm();
                          if (gm.holeSts[1] != kHoleOpen) {
                              gm.holeSts[1] = kHoleOpen;
                              gm.holeEmpl[1] = 0;
                          }
                          // Everyone else free, as if taken off their holes; or the first
                          // employees at work instead.
                          for (std::size_t h = 0; h < gm.holeEmpl.size() && n > 1; ++h) {
                              if (n == 3) {
                                  gm.holeEmpl[h] = static_cast<int>(h) + 1;
                              } else if (h != 1) {
                                  gm.holeEmpl[h] = 0;
                              }
                          }
                          walk.Frames(1);
                          walk.Tap("ClickHole1");
                          // A hole at work opens its popup first; its Change opens the choice.
                          if (walk.Shown("HolePopup")) walk.Tap("ChangeEmpl");
                      },
                      {"EmplSelectMenu/*"}});
    states.push_back({"RewardEmplPopup",
                      1,
                      [](Walk& walk, int) {
                          GameObject* popup = PopupManager::Instance()->RewardEmplPopup;
                          popup->SetActive(true);
                          popup->GetComponent<RewardEmplPopup>()->InitPopup(14);
                          walk.Frames(60);
                      },
                      {"RewardEmplPopup/ClosePopup"}});
    states.push_back({"CancelPopup",
                      1,
                      [](Walk& walk, int) {
                          Guests(walk, 4, 99);
                          walk.gm().fish.fill(0);
                          walk.Frames(1);
                          walk.Tap("ClickGuest0");
                      },
                      {"CancelPopup/*"}});
    states.push_back({"AdsPopup",
                      1,
                      [](Walk& walk, int) {
                          Guests(walk, kBonusGuest, 1);
                          walk.Tap("ClickGuest1");
                      },
                      {"AdsPopup/*"}});
    states.push_back({"message box",
                      1,
                      [](Walk& walk, int) {
                          walk.gm().dia = 0;
                          walk.Tap("ClickShopMenu");
                          walk.Tap("DiaReward_gold1000");
                      },
                      {"ShopMenu/*"}});
    // The notice of a damaged save at the start, with each thing it may say.
    states.push_back({"damaged save notice, message {}",
                      3,
                      [](Walk& walk, int message) {
                          SaveStore::LoadResult load;
                          load.status = SaveStore::LoadStatus::Rejected;
                          if (message != 3) load.keptAs = "playerData.json.bad-20261231-235959";
                          if (message != 2) {
                              load.status = SaveStore::LoadStatus::Restored;
                              load.restored = SaveBackups::Backup{{}, 0, "2026-12-31 23:59:59"};
                          }
                          DamagedSaveNotice* notice =
                              walk.scene().FindObjectOfType<DamagedSaveNotice>();
                          notice->Show(DamagedSaveNotice::Message(load));
                          walk.Frames(2);
                      },
                      {"DamagedSavePopup/*"}});
    states.push_back({"weather {}", 5,
                      [](Walk& walk, int weather) {
                          walk.gm().curWeatherNum = weather - 1;
                          walk.Frames(2);
                      },
                      kPlay});
    states.push_back({"guests wanting {} fish", 99,
                      [](Walk& walk, int wanted) { Guests(walk, 4, wanted); }, kPlay});
    states.push_back({"whole-stock and bonus guests {}", 2,
                      [](Walk& walk, int n) {
                          Guests(walk, kWholeStockGuest, 1);
                          if (n == 1) walk.gm().ranGuest[1] = kBonusGuest;
                          walk.Frames(2);
                      },
                      kPlay});
    // The whole-stock buyer of a storage full of one kind of the highest price.
    states.push_back({"whole-stock buyer of a full storage", 1,
                      [](Walk& walk, int) {
                          GameManager& gm = walk.gm();
                          constexpr int kKind = 9;
                          gm.fish.fill(0);
                          for (int b = 1; b <= kBoxCount; ++b) {
                              gm.boxFishSts[At(b)] = true;
                              gm.boxFishNum[At(b)] = kKind;
                              gm.boxFishCnt[At(b)] = gm.boxFishMaxCnt;
                              AddWithin(gm.fish[kKind], gm.boxFishMaxCnt, SaveRangeOf::fish);
                          }
                          Guests(walk, kWholeStockGuest, 1);
                          for (int& kind : gm.guestWantFishNum1) kind = kKind;
                          walk.Frames(2);
                      },
                      kPlay});
    // Each counter slot after its guest was sent away, the wait at its longest.
    states.push_back({"guest {} sent away", 3,
                      [](Walk& walk, int n) {
                          GameManager& gm = walk.gm();
                          const auto slot = static_cast<std::size_t>(n - 1);
                          gm.orderSts[slot] = kOrderCancelled;
                          gm.orderCoolTime[slot] = OrderManager::kCancelWaitSeconds;
                          walk.Frames(2);
                      },
                      MenuButtonsAnd({"SideButtons/*", "Hole0/*", "Hole1/*"})});
    // The weather as it changes.
    states.push_back({"weather changing", 1,
                      [](Walk& walk, int) {
                          walk.gm().curWeatherTime = 0.01f;
                          walk.Frames(3);
                      },
                      kPlay});
    // Each hole as it is offered for sale, the holes before it open, the part of the ice it is on
    // in view.
    states.push_back({"hole {} offered",
                      10,
                      [](Walk& walk, int number) {
                          GameManager& gm = walk.gm();
                          const int n = number - 1;
                          for (int h = 0; h < static_cast<int>(gm.holeSts.size()); ++h) {
                              gm.holeSts[At(h)] =
                                  h < n ? kHoleOpen : (h == n ? kHoleOffered : kHoleHidden);
                          }
                          gm.holeOpenCnt = std::max(n, 1);
                          gm.holeFishCnt[At(n)] = 0;
                          gm.HoleGetFishCnt(n).fill(0);
                          gm.holeEmpl[At(n)] = 0;
                          walk.ClearPile(n);
                          walk.Frames(2);
                          if (n >= 4) walk.Tap("CameraMoveContent1");
                          walk.Frames(40);
                      },
                      {}});
    // Every hole at work on both parts of the ice: fishing, then waiting for its bait.
    states.push_back({"holes {}",
                      4,
                      [](Walk& walk, int n) {
                          GameManager& gm = walk.gm();
                          const bool fishing = n <= 2;
                          for (std::size_t e = 1; e < gm.emplBaitCnt.size(); ++e) {
                              const auto g = At(gm.emplRate[e]);
                              gm.emplBaitCnt[e] =
                                  fishing ? gm.emplBaitCntMax[g][At(gm.emplLevel[e])] : 0;
                          }
                          walk.Frames(30);
                          if (n % 2 == 0) walk.Tap("CameraMoveContent1");
                          walk.Frames(40);
                      },
                      {}});
    // The right part of the ice before its first hole.
    states.push_back({"shop, right part, before its holes",
                      1,
                      [](Walk& walk, int) {
                          GameManager& gm = walk.gm();
                          for (int h = 4; h < static_cast<int>(gm.holeSts.size()); ++h) {
                              gm.holeSts[At(h)] = kHoleHidden;
                              walk.ClearPile(h);
                          }
                          walk.Tap("CameraMoveContent1");
                          walk.Frames(40);
                      },
                      {"CameraMoveContent0"}});
    // The storage with each box in turn the next to open, and chosen; and a full box chosen.
    states.push_back({"StoreMenu, box {} the next to open",
                      kBoxCount,
                      [](Walk& walk, int n) {
                          GameManager& gm = walk.gm();
                          const int next = n;
                          for (int b = 1; b <= kBoxCount; ++b) gm.boxFishSts[At(b)] = b < next;
                          walk.Frames(1);
                          walk.Tap("ClickStoreMenu");
                          walk.Tap("ClickBox" + std::to_string(next));
                      },
                      {"StoreMenu/*"}});
    states.push_back({"StoreMenu, a full box chosen",
                      1,
                      [](Walk& walk, int) {
                          GameManager& gm = walk.gm();
                          gm.boxFishSts[1] = true;
                          gm.boxFishNum[1] = 9;
                          gm.boxFishCnt[1] = gm.boxFishMaxCnt;
                          walk.Frames(1);
                          walk.Tap("ClickStoreMenu");
                          walk.Tap("ClickBox1");
                      },
                      {"StoreMenu/*"}});
    // The notice of saves that fail.
    states.push_back({"saves failing", 1,
                      [](Walk& walk, int) {
                          walk.gm().saveStore()->writeError = ENOSPC;
                          walk.gm().dia -= 1;
                          walk.Frames(40);
                      },
                      kPlay});
    states.push_back({"gold in unit {}", 17,
                      [](Walk& walk, int unit) {
                          walk.gm().gold = WidestGold(unit);
                          walk.Frames(2);
                      },
                      kPlay});
    // Every screen that shows a level or a counter, with both at their widest.
    std::vector<std::string> widest{""};
    for (const MenuRow& row : kMenuTable) widest.emplace_back(row.button);
    widest.emplace_back("ClickHole0");
    states.push_back({"widest counters and level 50, screen {}",
                      static_cast<int>(widest.size()),
                      [widest](Walk& walk, int screen) {
                          GameManager& gm = walk.gm();
                          gm.dia = gm.ice = gm.rainbowFish = 2147483647;
                          gm.gold = WidestGold(1);
                          gm.userLevel = 50;
                          gm.emplLevel.fill(50);
                          gm.fishingRainbowLevel = 50;
                          gm.fishingBaitLevel = 50;
                          gm.fishingDoubleLevel = 50;
                          gm.holeFishCnt.fill(30);
                          walk.Frames(2);
                          if (screen > 1) walk.Tap(widest[static_cast<std::size_t>(screen - 1)]);
                      },
                      {}});
    // The tutorial step by step, and its end.
    states.push_back({"tutorial step {}",
                      static_cast<int>(kTutorialSteps.size()) + 1,
                      [](Walk& walk, int number) {
                          const int step = number - 1;
                          if (step == 0) return;
                          GameManager& gm = walk.gm();
                          if (step == 5) {
                              // The tutorial's guest takes a while to come to the counter.
                              for (int i = 0; i < 30 * 30 && gm.orderSts[0] != kOrderWaiting; ++i) {
                                  walk.Frames(1);
                              }
                          }
                          walk.Tap(kTutorialSteps[static_cast<std::size_t>(step - 1)].target);
                          if (step == 9) {
                              walk.Frames(60);
                              walk.Tap("RewardEmplPopup/ClosePopup");
                          }
                          walk.Frames(2);
                      },
                      {},
                      true});
    // The hire's welcome during the tutorial, with its own way out.
    states.push_back({"tutorial, the hire's welcome",
                      1,
                      [](Walk& walk, int) {
                          for (int step = 0; step < 9; ++step) {
                              if (step == 4) {
                                  for (int i = 0;
                                       i < 30 * 30 && walk.gm().orderSts[0] != kOrderWaiting; ++i) {
                                      walk.Frames(1);
                                  }
                              }
                              walk.Tap(kTutorialSteps[static_cast<std::size_t>(step)].target);
                          }
                          walk.Frames(60);
                      },
                      {"RewardEmplPopup/ClosePopup"},
                      true});
    return states;
}

// An empty data folder, holding the save text if one is given.
void Fresh(const std::filesystem::path& folder, const std::optional<std::string>& save) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    if (save) std::ofstream(folder / std::string(SaveStore::kFileName), std::ios::binary) << *save;
}

// The save of the widest game, as the game itself writes it.
std::string WidestSave(const GameOptions& given, const std::filesystem::path& folder) {
    Fresh(folder, std::nullopt);
    GameOptions options = given;
    options.testMode = true;
    {
        GameSession session(options);
        platform::HeadlessRunner runner(session.scene(), LayoutAudit::kScreenWidth,
                                        LayoutAudit::kScreenHeight);
        runner.Step();
        LayoutWalk::ApplyWidest(*GameManager::Instance());
        GameManager::Instance()->SavePlayerDataToJson();
    }
    return engine::ReadFile(folder / std::string(SaveStore::kFileName)).value_or(std::string());
}

}  // namespace

void LayoutWalk::ApplyWidest(GameManager& gm) {
    const auto rate = [&gm](int e) { return At(gm.emplRate[At(e)]); };
    // Long play: every employee hired and one step short of the top level, where the prices of
    // the next step are the highest; every upgrade so too.
    constexpr int kTopStep = kMaxLevel - 1;
    gm.playStep1 = gm.playStep2 = gm.playStep3 = gm.playStep4 = true;
    gm.playTime = 86399.0f;  // the play clock turns over after a day: "23 h 59 min played"
    for (int e = 1; e < static_cast<int>(gm.emplLevel.size()); ++e) {
        gm.emplLevel[At(e)] = kTopStep;
        gm.emplBaitCnt[At(e)] = gm.emplBaitCntMax[rate(e)][At(kTopStep)];
    }
    gm.fishingRainbowLevel = gm.fishingBaitLevel = gm.fishingDoubleLevel = kTopStep;
    // Every hole open and at work, its pile as high as the employee's box allows.
    gm.holeOpenCnt = static_cast<int>(gm.holeSts.size());
    for (int h = 0; h < static_cast<int>(gm.holeSts.size()); ++h) {
        const int e = static_cast<int>(gm.emplLevel.size()) - 1 - h;
        gm.holeSts[At(h)] = kHoleOpen;
        gm.holeEmpl[At(h)] = e;
        // One short of full, so that the employee still fishes; as wide as a full one.
        const int pile = std::min(30, gm.emplBoxSize[rate(e)][At(kTopStep)]) - 1;
        gm.HoleGetFishCnt(h).fill(0);
        gm.HoleGetFishCnt(h)[1] = pile;
        gm.holeFishCnt[At(h)] = pile;
    }
    // Storage raised to four-digit boxes, every box open and full of the kinds with the longest
    // names; the stock is what the boxes hold.
    constexpr int kCapacity = 9999;
    gm.boxFishMaxCnt = kCapacity;
    gm.boxUpgradePrice = BoxesMenu::kMaxUpgradePrice;
    gm.boxOpenAdsSts = true;
    std::vector<int> kinds;
    for (int k = 1; k < static_cast<int>(gm.fishName.size()); ++k) kinds.push_back(k);
    std::stable_sort(kinds.begin(), kinds.end(), [&gm](int a, int b) {
        return gm.fishName[At(a)].size() > gm.fishName[At(b)].size();
    });
    gm.fish.fill(0);
    for (int b = 1; b <= kBoxCount; ++b) {
        const int kind = kinds[At(b - 1) % kinds.size()];
        gm.boxFishSts[At(b)] = true;
        gm.boxFishNum[At(b)] = kind;
        gm.boxFishCnt[At(b)] = kCapacity;
        gm.fish[At(kind)] += kCapacity;
    }
    // Every kind caught and sold by the ten thousand towards its largest target.
    for (std::size_t k = 1; k < gm.fishName.size(); ++k) {
        gm.getFish[k] = gm.fishGetSts[k] = true;
        gm.sellFishDogamCnt[k] = 99999;
        const auto& targets = gm.sellFishCntMax[k];
        gm.sellFishDogamLevel[k] =
            static_cast<int>(std::max_element(targets.begin(), targets.end()) - targets.begin());
    }
    gm.gold = mpz_class("999990000000000000000");  // 999.99 of a three-letter unit
    gm.dia = gm.ice = gm.rainbowFish = INT_MAX;
    gm.userLevel = 999;
    gm.userExpMax = INT_MAX;
    gm.userExp = INT_MAX - 1;
    gm.curWeatherTime = 300.0f;
    gm.rouletteGetCnt = 1;
    gm.rouletteTime = 3599.9f;  // "59:59"
    gm.rouletteAdsCnt = RouletteManager::kMaxBonusSpins;
    gm.attendDay = 6;
    gm.tutorial = 11;
    gm.toturialEnd = true;
}

int LayoutWalk::Run(const GameOptions& given, const Options& walkOptions) {
    const std::filesystem::path& save = walkOptions.save;
    const std::filesystem::path& shots = walkOptions.shots;
    std::string error;
    std::unique_ptr<LayoutAudit> audit = LayoutAudit::Open(given.font, error);
    if (audit == nullptr) {
        std::fprintf(stderr, "icefish: %s\n", error.c_str());
        return 2;
    }
    std::optional<std::string> saved;
    if (!save.empty()) {
        PlayerData record = GameManager::NewGameRecord();
        saved = engine::ReadFile(save);
        if (!saved) {
            std::fprintf(stderr, "icefish: cannot read the save %s\n", save.string().c_str());
            return 2;
        }
        if (const auto why = SaveCodec::Decode(*saved, record)) {
            std::fprintf(stderr, "icefish: %s is not a save: %s\n", save.string().c_str(),
                         why->c_str());
            return 2;
        }
    }
    // Games in a folder of their own, so no player's save is touched.
    std::random_device device;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("icefish-layout-{:08x}", device());
    GameOptions options = given;
    options.dataDir = folder;
    options.seed = 1;
    options.clock = engine::LocalDateTime{2026, 3, 10, 10, 0, 0};
    options.logToStderr = false;

    // Where each pass starts: a new game with the test stock and the widest game, or the save.
    struct Pass {
        std::string prefix;
        std::optional<std::string> save;
    };
    std::vector<Pass> passes;
    if (saved) {
        passes.push_back({"", saved});
    } else {
        passes.push_back({"", std::nullopt});
        passes.push_back({"widest: ", WidestSave(options, folder)});
    }
    int walked = 0;
    for (const Pass& pass : passes) {
        for (const ScreenState& state : ScreenStates()) {
            // The tutorial is a new game's, once.
            if (state.tutorial && &pass != &passes.front()) continue;
            const auto& only = walkOptions.only;
            if (!only.empty() && std::find(only.begin(), only.end(), state.name) == only.end()) {
                continue;
            }
            // Each kind of state starts again, so that what one changed leaves no trace.
            const std::optional<std::string> start = state.tutorial ? std::nullopt : pass.save;
            Fresh(folder, start);
            options.testMode = !state.tutorial && !start;
            GameSession session(options);
            if (walkOptions.alter) walkOptions.alter(session.scene());
            platform::HeadlessRunner runner(session.scene(), LayoutAudit::kScreenWidth,
                                            LayoutAudit::kScreenHeight);
            Walk walk(session.scene(), runner);
            walk.Frames(3);
            const std::string prefix = state.tutorial ? std::string() : pass.prefix;
            const int first = state.tutorial ? 0 : 1;
            for (int n = 1; n <= state.cases; ++n) {
                if (!state.tutorial) walk.Reset();
                state.enter(walk, n);
                const std::string name =
                    prefix + (state.cases > 1 ? fmt::format(fmt::runtime(state.name), n - 1 + first)
                                              : state.name);
                if (!walk.error.empty()) {
                    audit->Note(name, "cannot be reached: " + walk.error);
                    walk.error.clear();
                    continue;
                }
                std::vector<std::string> needed = state.needed;
                if (state.tutorial && state.cases > 1 &&
                    n <= static_cast<int>(kTutorialSteps.size())) {
                    needed.push_back(kTutorialSteps[static_cast<std::size_t>(n - 1)].target);
                }
                audit->Check(session.scene(), name, needed);
                ++walked;
                if (!shots.empty()) {
                    const auto problem = platform::WriteScreenshot(
                        session.scene(), shots / LayoutAudit::ShotName(name),
                        LayoutAudit::kScreenWidth, LayoutAudit::kScreenHeight, given.font);
                    if (problem) {
                        std::fprintf(stderr, "icefish: %s\n", problem->c_str());
                        Fresh(folder, std::nullopt);
                        return 2;
                    }
                }
            }
            audit->Survey(session.scene());
            const std::string cases = fmt::format("{} to {}", first, state.cases - 1 + first);
            std::printf("walked: %s%s\n", prefix.c_str(),
                        state.cases > 1 ? fmt::format(fmt::runtime(state.name), cases).c_str()
                                        : state.name.c_str());
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);

    // Only the whole walk answers for every part of the scene: one save's game shows what that
    // game has (all holes open, say, and no sign of holes to come).
    const bool whole = walkOptions.only.empty() && !saved;
    if (whole) audit->NoteUnseen();
    const std::vector<std::string> findings = audit->findings();
    for (const std::string& finding : findings) std::printf("%s\n", finding.c_str());
    const LayoutAudit::Smallest& smallest = audit->smallest();
    std::printf("%d screen states walked; they showed %zu texts and %zu controls%s\n", walked,
                audit->textsSeen(), audit->controlsSeen(),
                findings.empty() && whole ? ", every one the scene holds" : "");
    std::printf("smallest text: %.1f units, \"%s\" (%s)\n", static_cast<double>(smallest.size),
                smallest.text.c_str(), smallest.where.c_str());
    std::printf("%zu findings\n", findings.size());
    return findings.empty() ? 0 : 1;
}

}  // namespace icefish

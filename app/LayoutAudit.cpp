#include "app/LayoutAudit.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <random>

#include "core/GameManager.h"
#include "core/GameStates.h"
#include "employees/RewardEmplPopup.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Controls.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectSize.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/RenderGeometry.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/TextCache.h"
#include "scene/MenuTable.h"
#include "scene/TutorialSteps.h"
#include "ui/DamagedSaveNotice.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

using engine::GameObject;
using platform::PixelRect;

// Rounding and anti-aliasing may put a label a pixel past its box without anyone seeing it.
constexpr float kSlack = 1.0f;

bool Overlap(PixelRect a, PixelRect b, PixelRect& common) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.w, b.x + b.w);
    const float bottom = std::min(a.y + a.h, b.y + b.h);
    common = {left, top, right - left, bottom - top};
    return common.w > kSlack && common.h > kSlack;
}

bool Inside(PixelRect inner, PixelRect outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// A picture solid enough to hide what was drawn before it.
bool Hides(const GameObject& object) {
    if (const auto* image = object.GetComponent<engine::Image>()) {
        return image->color.a >= 0.9f && image->type != engine::ImageType::Filled;
    }
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    return sprite != nullptr && sprite->color.a >= 0.9f;
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? ' ' : c;
    return out + "\"";
}

// The menu or popup an object belongs to, if any: the child of the menus' or the popups' layer
// that holds it.
const GameObject* PanelOf(const GameObject& object) {
    for (const GameObject* at = &object; at->parent() != nullptr; at = at->parent()) {
        const std::string& layer = at->parent()->name();
        if (layer == "Menus" || layer == "Popups") return at;
    }
    return nullptr;
}

// The screen point (origin lower left) at the centre of an object's box.
engine::Vector2 CentreOnScreen(const GameObject& object) {
    const engine::Rect box = engine::ObjectRect(object);
    return engine::ToScreen(object.scene(), object,
                            {box.x + box.width * 0.5f, box.y + box.height * 0.5f});
}

}  // namespace

std::unique_ptr<LayoutAudit> LayoutAudit::Open(const std::filesystem::path& font,
                                               std::string& error) {
    std::unique_ptr<LayoutAudit> audit(new LayoutAudit());
    audit->fonts_ = platform::FontSet::Open(font, error);
    if (audit->fonts_ == nullptr) return nullptr;
    // The labels are rasterised as the window rasterises them; only their sizes are kept.
    audit->surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (audit->surface_ != nullptr) audit->renderer_ = SDL_CreateSoftwareRenderer(audit->surface_);
    if (audit->renderer_ == nullptr) {
        error = std::string("cannot measure the texts: ") + SDL_GetError();
        return nullptr;
    }
    audit->texts_ = std::make_unique<platform::TextCache>(audit->renderer_, *audit->fonts_);
    return audit;
}

LayoutAudit::~LayoutAudit() {
    texts_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

void LayoutAudit::Note(std::string_view state, const std::string& what) {
    const auto same = std::find_if(findings_.begin(), findings_.end(),
                                   [&what](const Finding& f) { return f.what == what; });
    if (same == findings_.end()) {
        findings_.push_back({what, {std::string(state)}});
    } else if (same->states.back() != state) {
        same->states.emplace_back(state);
    }
}

std::vector<std::string> LayoutAudit::findings() const {
    std::vector<std::string> lines;
    for (const Finding& finding : findings_) {
        std::string where = finding.states.front();
        if (finding.states.size() > 1) {
            where += fmt::format(" and {} more", finding.states.size() - 1);
        }
        lines.push_back(fmt::format("{} ({})", finding.what, where));
    }
    return lines;
}

void LayoutAudit::Check(const engine::Scene& scene, std::string_view state,
                        const std::vector<std::string>& needed) {
    if (scene.mainCamera() == nullptr) {
        Note(state, "the scene has no camera");
        return;
    }
    CheckTexts(scene, state);
    CheckControls(scene, state, needed);
    texts_->EndFrame();
}

void LayoutAudit::CheckTexts(const engine::Scene& scene, std::string_view state) {
    const engine::Camera& camera = *scene.mainCamera();
    const PixelRect view =
        platform::ViewportPixels(camera.viewport, scene.screen.width, scene.screen.height);
    const std::vector<engine::DrawItem> items = engine::BuildDrawList(scene);

    struct Shown {
        std::size_t order;
        const GameObject* object;
        PixelRect at;
    };
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const GameObject& object = *items[i].object;
        if (object.GetComponent<engine::Text>() == nullptr) continue;
        const platform::ItemBox box =
            platform::ItemBoxInOutput(camera, items[i], scene.screen.height);
        platform::PlacedLabel placed = platform::PlaceLabel(*texts_, object, box, items[i].greyed);
        PixelRect onView;
        if (placed.label == nullptr || !Overlap(placed.at, view, onView)) continue;
        // The line's leading above and below the letters is not part of what the player sees.
        const float leading =
            static_cast<float>(TTF_FontHeight(fonts_->Face(
                                   object.GetComponent<engine::Text>()->bold, placed.pixelSize)) -
                               placed.pixelSize);
        placed.at.y += leading * 0.5f;
        placed.at.h -= leading;
        const std::string& text = object.GetComponent<engine::Text>()->text();
        if (placed.at.w > box.rect.w + kSlack || placed.at.h > box.rect.h + kSlack) {
            Note(state,
                 fmt::format("{} in {} is {:.0f} x {:.0f}, its box {:.0f} x {:.0f}", Quoted(text),
                             object.Path(), placed.at.w, placed.at.h, box.rect.w, box.rect.h));
        }
        // A turned label is measured in its own frame; where it lands is the turn's business.
        if (object.transform().rotation() == 0.0f) shown.push_back({i, &object, placed.at});
    }

    // A picture drawn later over part of a label cuts it; one over all of it hides it, as a
    // panel hides the screen under it. The flying icons pass over everything and do not count.
    const GameObject* effects = scene.FindByName("Effects");
    std::vector<Shown> visible;
    for (const Shown& label : shown) {
        bool hidden = false;
        const GameObject* cut = nullptr;
        for (std::size_t k = label.order + 1; k < items.size() && !hidden; ++k) {
            const GameObject& cover = *items[k].object;
            if (!Hides(cover) || label.object->IsDescendantOf(cover) ||
                (effects != nullptr && cover.IsDescendantOf(*effects))) {
                continue;
            }
            // A menu or popup cuts across what lies under it; that is how it looks on top.
            const GameObject* layer = PanelOf(cover);
            if (layer != nullptr && !label.object->IsDescendantOf(*layer)) continue;
            const PixelRect over =
                platform::ItemBoxInOutput(camera, items[k], scene.screen.height).rect;
            PixelRect common;
            if (!Overlap(label.at, over, common)) continue;
            hidden = Inside(label.at, over);
            if (cut == nullptr) cut = &cover;
        }
        if (hidden) continue;
        visible.push_back(label);
        if (cut != nullptr) {
            Note(state, fmt::format("{} in {} is partly covered by {}",
                                    Quoted(label.object->GetComponent<engine::Text>()->text()),
                                    label.object->Path(), cut->Path()));
        }
    }
    shown = std::move(visible);

    for (std::size_t a = 0; a < shown.size(); ++a) {
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            PixelRect common;
            if (!Overlap(shown[a].at, shown[b].at, common)) continue;
            // What was drawn between the two may hide the first one there.
            bool hidden = false;
            for (std::size_t k = shown[a].order + 1; k < shown[b].order && !hidden; ++k) {
                if (!Hides(*items[k].object)) continue;
                const platform::ItemBox cover =
                    platform::ItemBoxInOutput(camera, items[k], scene.screen.height);
                hidden = Inside(common, cover.rect);
            }
            if (hidden) continue;
            Note(state, fmt::format("{} in {} and {} in {} overlap",
                                    Quoted(shown[a].object->GetComponent<engine::Text>()->text()),
                                    shown[a].object->Path(),
                                    Quoted(shown[b].object->GetComponent<engine::Text>()->text()),
                                    shown[b].object->Path()));
        }
    }
}

void LayoutAudit::CheckControls(const engine::Scene& scene, std::string_view state,
                                const std::vector<std::string>& needed) {
    const engine::Camera& camera = *scene.mainCamera();
    const PixelRect view =
        platform::ViewportPixels(camera.viewport, scene.screen.width, scene.screen.height);
    for (const engine::DrawItem& item : engine::BuildDrawList(scene)) {
        if (item.space != engine::DrawSpace::Screen ||
            item.object->GetComponent<engine::Button>() == nullptr) {
            continue;
        }
        const platform::ItemBox box = platform::ItemBoxInOutput(camera, item, scene.screen.height);
        if (!Inside(box.rect, view)) {
            Note(state, fmt::format("{} lies outside the canvas", item.object->Path()));
        }
    }

    std::vector<const GameObject*> controls;
    for (const std::string& name : needed) {
        if (name.size() > 2 && name.ends_with("/*")) {
            const GameObject* holder = scene.FindByName(name.substr(0, name.size() - 2));
            if (holder == nullptr || !holder->activeInHierarchy()) {
                Note(state, fmt::format("{} is not on screen", name.substr(0, name.size() - 2)));
                continue;
            }
            for (const engine::DrawItem& item : engine::BuildDrawList(scene)) {
                if (item.object->GetComponent<engine::Button>() != nullptr &&
                    item.object->IsDescendantOf(*holder)) {
                    controls.push_back(item.object);
                }
            }
            continue;
        }
        const engine::ControlLookup found = engine::FindControl(scene, name);
        if (found.button == nullptr) {
            Note(state, found.error);
            continue;
        }
        controls.push_back(&found.button->gameObject());
    }
    for (const GameObject* control : controls) {
        const engine::Vector2 centre = CentreOnScreen(*control);
        const float fromTop = static_cast<float>(scene.screen.height) - centre.y;
        if (centre.x < view.x || centre.x > view.x + view.w || fromTop < view.y ||
            fromTop > view.y + view.h) {
            Note(state, fmt::format("{} is not on screen", control->Path()));
            continue;
        }
        const GameObject* hit = engine::HitTest(scene, centre);
        if (hit == control || (hit != nullptr && hit->IsDescendantOf(*control))) continue;
        Note(state, fmt::format("{} is covered by {}", control->Path(),
                                hit != nullptr ? hit->Path() : std::string("nothing")));
    }
}

// ---- The screen states --------------------------------------------------------------------

namespace {

// Drives the game into a state the way play would, and back to the plain shop.
class Walk {
public:
    Walk(engine::Scene& scene, platform::HeadlessRunner& runner) : scene_(scene), runner_(runner) {}

    GameManager& gm() { return *GameManager::Instance(); }
    engine::Scene& scene() { return scene_; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runner_.Step();
    }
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
        GameObject* camera = scene_.FindByName("Main Camera");
        camera->transform().localPosition.x = 0.0f;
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
                          // Opened, hired and staffed the way a player does it.
                          for (int hole = 1; hole <= 3; ++hole) {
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
                              3,
                              [button](Walk& walk, int page) {
                                  walk.Tap(button);
                                  for (int p = 1; p < page; ++p) walk.Tap("EmplPageNext");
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
    states.push_back(menu("ClickRouletteAdsPopup", "RouletteAdsPopup"));
    states.push_back(menu("ClickAttendPopup", "AttendPopup"));
    states.push_back({"SettingPopup, {}",
                      2,
                      [](Walk& walk, int off) {
                          walk.Tap("ClickSettingPopup");
                          if (off == 2) {
                              walk.Tap("ClickSoundSetting0");
                              walk.Tap("ClickSoundSetting1");
                          }
                      },
                      {"SettingPopup/*"}});
    states.push_back(menu("ClickMiniGame", "MiniGameMenu"));
    states.push_back(
        {"HolePopup", 1, [](Walk& walk, int) { walk.Tap("ClickHole0"); }, {"HolePopup/*"}});
    states.push_back({"EmplSelectMenu",
                      1,
                      [](Walk& walk, int) {
                          walk.gm().holeSts[1] = kHoleOpen;
                          walk.gm().holeEmpl[1] = 0;
                          walk.Frames(1);
                          walk.Tap("ClickHole1");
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
                          Guests(walk, 7, 1);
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
    states.push_back({"whole-stock and bonus guests", 1,
                      [](Walk& walk, int) {
                          Guests(walk, 6, 1);
                          walk.gm().ranGuest[1] = kBonusGuest;
                          walk.Frames(2);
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
    states.push_back({"tutorial step {}",
                      static_cast<int>(kTutorialSteps.size()),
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
    return states;
}

}  // namespace

std::string LayoutAudit::ShotName(std::string_view state) {
    std::string name;
    for (const char c : state) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += c;
        } else if (!name.empty() && name.back() != '-') {
            name += '-';
        }
    }
    if (!name.empty() && name.back() == '-') name.pop_back();
    return name + ".png";
}

int LayoutAudit::Run(const GameOptions& given, const std::filesystem::path& shots) {
    std::string error;
    std::unique_ptr<LayoutAudit> audit = Open(given.font, error);
    if (audit == nullptr) {
        std::fprintf(stderr, "icefish: %s\n", error.c_str());
        return 2;
    }
    // New games in a folder of their own, so no player's save is touched.
    std::random_device device;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("icefish-layout-{:08x}", device());
    GameOptions options = given;
    options.dataDir = folder;
    options.seed = 1;
    options.clock = engine::LocalDateTime{2026, 3, 10, 10, 0, 0};
    options.logToStderr = false;

    int walked = 0;
    for (const ScreenState& state : ScreenStates()) {
        // Each kind of state starts from a new game, so that what one changed leaves no trace:
        // the tutorial from the very start, the others with the test stock.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::create_directories(folder);
        options.testMode = !state.tutorial;
        GameSession session(options);
        platform::HeadlessRunner runner(session.scene(), kScreenWidth, kScreenHeight);
        Walk walk(session.scene(), runner);
        walk.Frames(3);
        const int first = state.tutorial ? 0 : 1;
        for (int n = 1; n <= state.cases; ++n) {
            if (!state.tutorial) walk.Reset();
            state.enter(walk, n);
            const std::string name =
                state.cases > 1 ? fmt::format(fmt::runtime(state.name), n - 1 + first) : state.name;
            if (!walk.error.empty()) {
                audit->Note(name, "cannot be reached: " + walk.error);
                walk.error.clear();
                continue;
            }
            std::vector<std::string> needed = state.needed;
            if (state.tutorial)
                needed.push_back(kTutorialSteps[static_cast<std::size_t>(n - 1)].target);
            audit->Check(session.scene(), name, needed);
            ++walked;
            if (!shots.empty()) {
                const auto problem =
                    platform::WriteScreenshot(session.scene(), shots / ShotName(name), kScreenWidth,
                                              kScreenHeight, given.font);
                if (problem) {
                    std::fprintf(stderr, "icefish: %s\n", problem->c_str());
                    std::filesystem::remove_all(folder, ignored);
                    return 2;
                }
            }
        }
        const std::string cases = fmt::format("{} to {}", first, state.cases - 1 + first);
        std::printf("walked: %s\n", state.cases > 1
                                        ? fmt::format(fmt::runtime(state.name), cases).c_str()
                                        : state.name.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);

    const std::vector<std::string> findings = audit->findings();
    for (const std::string& finding : findings) std::printf("%s\n", finding.c_str());
    std::printf("%d screen states walked, %zu findings\n", walked, findings.size());
    return findings.empty() ? 0 : 1;
}

}  // namespace icefish

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "art/Palette.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GameStates.h"
#include "core/GoldText.h"
#include "core/MessageBox.h"
#include "effects/MoveGoods.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/RectSize.h"
#include "fishing/FishPoint.h"
#include "rewards/RouletteManager.h"
#include "scene/MenuTable.h"
#include "scene/SceneContext.h"
#include "scene/TutorialSteps.h"
#include "services/ADSManager.h"
#include "services/AnalyticsManager.h"
#include "storage/BoxesMenu.h"
#include "ui/CameraFixed.h"
#include "ui/CameraManager.h"
#include "ui/Celebration.h"
#include "ui/GreyLook.h"
#include "ui/PanelStack.h"
#include "ui/PopupManager.h"
#include "ui/SettingPopup.h"
#include "ui/ShowWhen.h"
#include "ui/TextWhen.h"
#include "ui/TutorialResume.h"

namespace icefish {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kBarColour = Color::Hex(0x1D4E89);
constexpr Color kTextDark = Color::Hex(0x1B3A5C);
constexpr Color kExpColour = Color::Hex(0x7ED957);

void BuildManagers(SceneContext& ctx) {
    engine::Scene& scene = ctx.scene;
    SceneKit& kit = ctx.kit;

    GameObject& camera = scene.CreateObject("Main Camera");
    camera.transform().localPosition = {0.0f, 0.0f, CameraManager::kZ};
    engine::Camera& lens = camera.AddComponent<engine::Camera>();
    lens.orthographicSize = SceneContext::kOrthographicSize;
    // What shows around the game's column on a screen of another shape: the bars' dark blue.
    lens.backgroundColor = Color::Hex(0x163F70);
    ctx.cameraManager = &camera.AddComponent<CameraManager>();
    camera.AddComponent<CameraFixed>();

    GameObject& sound = scene.CreateObject("SoundManager");
    SoundManager& manager = sound.AddComponent<SoundManager>();
    engine::AudioSource& music = kit.Node(&sound, "BGM").AddComponent<engine::AudioSource>();
    music.loop = true;
    music.volume = 0.6f;
    music.clip = scene.audio.FindClip("bgmMain");
    manager.asBGM = &music;
    manager.bgmMain = music.clip;
    manager.asEffect = &kit.Node(&sound, "Effect").AddComponent<engine::AudioSource>();
    manager.effBtnClick = scene.audio.FindClip("effBtnClick");
    manager.effError = scene.audio.FindClip("effError");
    manager.effReward = scene.audio.FindClip("effReward");
    manager.effSell = scene.audio.FindClip("effSell");
    ctx.sound = &manager;

    ctx.ads = &scene.CreateObject("ADSManager").AddComponent<ADSManager>();
    GameObject& frame = scene.CreateObject("PopupManager");
    ctx.popupManager = &frame.AddComponent<PopupManager>();
    ctx.panels = &frame.AddComponent<PanelStack>();
    ctx.popupManager->analyticsManager =
        &scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
}

void BuildLayers(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    ctx.world = &ctx.scene.CreateObject("World");
    ctx.canvas = &ctx.scene.CreateObject("Canvas");
    ctx.canvas->AddComponent<engine::Canvas>();
    ctx.hud = &kit.Node(ctx.canvas, "Hud");
    // The side buttons and the camera's arrows lie under the menus and popups.
    ctx.sideButtons = &kit.Node(ctx.canvas, "SideButtons", {300.0f, 0.0f});
    // The menu bar lies over the menus, so a menu sheet that is pushed down tucks under it.
    ctx.menus = &kit.Node(ctx.canvas, "Menus");
    ctx.bottomBar = &kit.Node(ctx.canvas, "BottomMenu");
    ctx.popups = &kit.Node(ctx.canvas, "Popups");
    // Behind an open popup the screen dims, and taps outside it land on the dimmed backdrop.
    engine::Image& dim = kit.Panel(
        ctx.popups, "Dim", {}, {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight},
        "", Color::Hex(0x06142B, 0.55f));
    dim.type = engine::ImageType::Simple;
    GameObject* popupLayer = ctx.popups;
    ShowWhen& dimmed = ctx.popups->AddComponent<ShowWhen>();
    dimmed.target = &dim.gameObject();
    dimmed.condition = [popupLayer, dimObject = &dim.gameObject()] {
        for (const GameObject* popup : popupLayer->children()) {
            if (popup != dimObject && popup->activeSelf()) return true;
        }
        return false;
    };
    dim.gameObject().SetActive(false);
    ctx.effects = &kit.Node(ctx.canvas, "Effects");
}

// The top bar: the player's portrait and level, and the four currency counters.
void BuildTopBar(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    PopupManager& popups = *ctx.popupManager;
    kit.Panel(ctx.hud, "TopBar", {0.0f, 690.0f}, {720.0f, 150.0f}, "panelDark", kBarColour);

    GameObject& player = kit.Node(ctx.hud, "Player", {-300.0f, 700.0f});
    kit.Picture(&player, "Frame", {}, {100.0f, 100.0f}, "portraitFrame");
    popups.UserImage = &kit.Picture(&player, "UserImage", {0.0f, 4.0f}, {80.0f, 80.0f}, "empl1");
    popups.UserImage->preserveAspect = true;
    // Wide enough for a level of three digits.
    kit.Picture(&player, "Badge", {36.0f, -36.0f}, {66.0f, 52.0f}, "badge");
    popups.UserLevelText =
        &kit.Label(&player, "UserLevelText", {36.0f, -36.0f}, {62.0f, 40.0f}, "1", 26.0f);
    popups.UserLevelText->outline = 2.0f;
    popups.UserExpGage =
        &kit.Gauge(&player, "UserExpGage", {0.0f, -62.0f}, {96.0f, 14.0f}, kExpColour);

    constexpr std::array<const char*, 4> kIcons{"gold", "dia", "ice", "rainbowFish"};
    constexpr std::array<const char*, 4> kNames{"GoldText", "DiaText", "IceText",
                                                "RainbowFishText"};
    // Each counter: its icon, then the figure on a dark plate, wide enough for ten digits or
    // the longest gold ("1,000.00K"). Two rows of two, right of the portrait, above the weather.
    constexpr float kIconHalf = 18.0f;
    constexpr float kTextStart = 24.0f;
    constexpr float kTextWidth = 168.0f;
    constexpr float kPlateWidth = kIconHalf + kTextStart + kTextWidth + 6.0f;
    constexpr std::array<float, 2> kColumnX{-196.0f, 128.0f};
    constexpr std::array<float, 2> kRowY{740.0f, 700.0f};
    for (std::size_t k = 0; k < kNames.size(); ++k) {
        const Vector2 at{kColumnX[k % 2], kRowY[k / 2]};
        GameObject& counter = kit.Node(ctx.hud, kNames[k], at);
        kit.Panel(&counter, "Back", {kPlateWidth * 0.5f - kIconHalf, 0.0f}, {kPlateWidth, 36.0f},
                  "gaugeBack", Color::Hex(0x0E2F57, 0.8f))
            .raycastTarget = false;
        GoldText& text = counter.AddComponent<GoldText>();
        text.goldNum = static_cast<int>(k);
        text.GoldImage = &kit.Picture(&counter, "Icon", {}, {40.0f, 40.0f}, kIcons[k]);
        text.GoldImage->preserveAspect = true;
        text.GoldCntText =
            &kit.Label(&counter, "Count", {kTextStart + kTextWidth * 0.5f, 0.0f},
                       {kTextWidth, 34.0f}, "0", 22.0f, Color::White(), engine::TextAlign::Left);
        ctx.counterPos[k] = at;
        ctx.counters[k] = &text;
    }
    ctx.weatherArea = &kit.Node(ctx.hud, "WeatherArea", {0.0f, 645.0f});
}

// The flying currency icons' templates.
void BuildGoodsPrefabs(SceneContext& ctx) {
    constexpr std::array<const char*, 4> kIcons{"gold", "dia", "ice", "rainbowFish"};
    constexpr std::array<const char*, 4> kNames{"GoldPrefab", "DiaPrefab", "IcePrefab",
                                                "RainbowFishPrefab"};
    for (std::size_t i = 0; i < kIcons.size(); ++i) {
        engine::Image& icon =
            ctx.kit.Picture(ctx.effects, kNames[i], {}, {56.0f, 56.0f}, kIcons[i]);
        MoveGoods& goods = icon.gameObject().AddComponent<MoveGoods>();
        goods.speed = 0.6f;
        goods.myEase = engine::Ease::InOutQuad;
        icon.gameObject().SetActive(false);
        icon.gameObject().MarkTemplate();
        ctx.goodsPrefab[i] = &icon.gameObject();
    }
}

// A notice dot in the upper right corner of a button.
GameObject& NoticeDot(SceneKit& kit, GameObject& button, std::string name, Vector2 buttonSize) {
    engine::Image& dot = kit.Picture(&button, std::move(name),
                                     {buttonSize.x * 0.5f - 18.0f, buttonSize.y * 0.5f - 18.0f},
                                     {30.0f, 30.0f}, "dot");
    dot.gameObject().SetActive(false);
    return dot.gameObject();
}

// The buttons' centre: an open menu's button grows to 150 high and still ends at the canvas edge.
constexpr float kMenuButtonY = -685.0f;

// What a menu's button and its window's close button do.
std::function<void()> MenuClick(PopupManager* manager, std::size_t menu) {
    return [manager, menu, own = kMenuTable[menu].click] {
        if (own != nullptr) {
            (manager->*own)();
        } else {
            manager->ClickMenu(menu);
        }
    };
}

void BuildBottomBar(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    PopupManager& popups = *ctx.popupManager;
    constexpr float kBarY = SceneContext::kBottomBarBand.centre();
    kit.Panel(ctx.bottomBar, "BottomBar", {0.0f, kBarY}, {720.0f, 130.0f}, "panelDark", kBarColour);
    for (std::size_t i = 0; i < kMenuTable.size(); ++i) {
        const MenuRow& row = kMenuTable[i];
        const auto count = static_cast<int>(kMenuTable.size());
        engine::Button& button =
            kit.MakeButton(ctx.bottomBar, row.button,
                           SceneKit::GridSlot(static_cast<int>(i), count, count,
                                              {kMenuButtonSize.x, 0.0f}, {0.0f, kMenuButtonY}),
                           kMenuButtonSize, "buttonBlue", "", MenuClick(&popups, i));
        GameObject& object = button.gameObject();
        kit.Picture(&object, "Icon", {0.0f, 14.0f}, {64.0f, 64.0f}, row.icon);
        engine::Text& caption =
            kit.Label(&object, "Text", {0.0f, -38.0f}, {130.0f, 30.0f}, row.caption, 22.0f);
        caption.outline = 2.0f;
        // A menu the tutorial's step does not use looks refused.
        PopupManager* manager = &popups;
        GreyWhenOff(ctx, object, [manager, i] { return manager->MenuAllowed(i); });
        PopupManager::Menu menu;
        menu.button = object.GetComponent<engine::RectSize>();
        menu.noticeSlot = row.noticeSlot;
        menu.tutorial = row.tutorial;
        menu.buttonSize = kMenuButtonSize;
        menu.openButtonSize = kOpenMenuButtonSize;
        if (row.buttonField != nullptr) popups.*row.buttonField = menu.button;
        if (row.noticeSlot) {
            popups.RedDot.at(*row.noticeSlot) = &NoticeDot(kit, object, "RedDot", kMenuButtonSize);
        }
        popups.menus.push_back(menu);
    }
}

void BuildPopups(SceneContext& ctx) {
    PopupManager& popups = *ctx.popupManager;
    PopupManager* manager = &popups;

    popups.RainbowAdsBtn = &AddSideButton(ctx, "ClickRainbowAdsPopup", "iconRainbow",
                                          [manager] { manager->ClickRainbowAdsPopup(); });
    popups.RouletteAdsBtn = &AddSideButton(ctx, "ClickRouletteAdsPopup", "iconRoulette",
                                           [manager] { manager->ClickRouletteAdsPopup(); });
    popups.RouletteRedDot =
        &NoticeDot(ctx.kit, *popups.RouletteAdsBtn, "RouletteRedDot", {80.0f, 80.0f});
    popups.AttendBtn = &AddSideButton(ctx, "ClickAttendPopup", "iconAttend",
                                      [manager] { manager->ClickAttendPopup(); });
    popups.AttendRedDot = &NoticeDot(ctx.kit, *popups.AttendBtn, "AttendRedDot", {80.0f, 80.0f});
    AddSideButton(ctx, "ClickSettingPopup", "iconSettings",
                  [manager] { manager->ClickSettingPopup(); });
}

void BuildSettings(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    GameObject* popup =
        &BuildSidePopup(ctx, &PopupManager::SettingPopup, &PopupManager::ClickSettingPopup,
                        "SettingPopup", "Settings", {SceneContext::kPopupSize.x, 520.0f});
    SettingPopup& settings = popup->AddComponent<SettingPopup>();
    SettingPopup* self = &settings;
    constexpr std::array<const char*, 2> kCaptions{"Music", "Sound"};
    constexpr std::array<const char*, 2> kIcons{"iconMusic", "iconSound"};
    for (int input = 0; input < 2; ++input) {
        const auto i = static_cast<std::size_t>(input);
        const float y = 110.0f - 130.0f * static_cast<float>(input);
        kit.Picture(popup, std::string("Icon") + kCaptions[i], {-220.0f, y}, {72.0f, 72.0f},
                    kIcons[i]);
        kit.Label(popup, std::string("Label") + kCaptions[i], {-60.0f, y}, {220.0f, 60.0f},
                  kCaptions[i], 36.0f, kTextDark, engine::TextAlign::Left);
        engine::Button& button = kit.MakeButton(popup, "ClickSoundSetting" + std::to_string(input),
                                                {170.0f, y}, {180.0f, 84.0f}, "buttonGreen", "ON",
                                                [self, input] { self->ClickSoundSetting(input); });
        engine::Text* label = button.gameObject().FindChild("Text")->GetComponent<engine::Text>();
        (input == 0 ? settings.BGMBtnText : settings.SOUNDBtnText) = label;
        // Off looks off: the switch goes grey along with its "OFF".
        GreyWhenOff(ctx, button.gameObject(), [input] {
            const SoundManager* sound = SoundManager::Instance();
            return sound == nullptr || (input == 0 ? sound->MusicOn() : sound->EffectsOn());
        });
    }
    // The save on the clipboard, to carry a game to another device and back.
    kit.MakeButton(popup, "CopySave", {-125.0f, -120.0f}, {230.0f, 76.0f}, "buttonGreen",
                   "Copy save", [self] { self->ClickCopySave(); });
    kit.MakeButton(popup, "PasteSave", {125.0f, -120.0f}, {230.0f, 76.0f}, "buttonGreen",
                   "Paste save", [self] { self->ClickPasteSave(); });
    settings.SaveText =
        &kit.Label(popup, "SaveText", {0.0f, -180.0f}, {560.0f, 60.0f}, "", 22.0f, kTextDark);
    settings.VerText =
        &kit.Label(popup, "VerText", {0.0f, -225.0f}, {500.0f, 40.0f}, "", 26.0f, kTextDark);

    // Before a pasted save replaces the game, the player sees what replaces what.
    constexpr Vector2 kConfirmSize{640.0f, 620.0f};
    GameObject& confirm =
        BuildWindow(ctx, ctx.popups,
                    {.name = "PasteConfirm", .title = "Replace this game?", .size = kConfirmSize})
            .panel;
    // A summary may take two lines: "Level 999, 999.99E gold, 23 h 59 min played".
    const auto line = [&](std::string name, float y, std::string_view text, float size,
                          float height = 40.0f) {
        return &kit.Label(&confirm, std::move(name), {0.0f, y}, {kConfirmSize.x - 60.0f, height},
                          text, size, kTextDark);
    };
    line("CurrentTitle", 190.0f, "This game", 30.0f);
    settings.CurrentGameText = line("CurrentGameText", 135.0f, "", 26.0f, 72.0f);
    line("PastedTitle", 60.0f, "The pasted save", 30.0f);
    settings.PastedGameText = line("PastedGameText", 5.0f, "", 26.0f, 72.0f);
    line("Backup", -80.0f, "This game is kept as a backup.", 24.0f);
    kit.MakeButton(&confirm, "ConfirmPaste", {-140.0f, -200.0f}, {250.0f, 84.0f}, "buttonRed",
                   "Replace", [self] { self->ConfirmPaste(); });
    SetWindowClose(ctx, confirm,
                   kit.MakeButton(&confirm, "CancelPaste", {140.0f, -200.0f}, {250.0f, 84.0f},
                                  "buttonBlue", "Keep", [self] { self->CancelPaste(); }));
    settings.PasteConfirmObj = &confirm;
}

void BuildCameraButtons(SceneContext& ctx) {
    CameraManager* camera = ctx.cameraManager;
    engine::Button& left = ctx.kit.MakeButton(ctx.sideButtons, "CameraMoveContent0",
                                              {-618.0f, -340.0f}, {72.0f, 120.0f}, "buttonGold",
                                              "<", [camera] { camera->CameraMoveContent(0); });
    engine::Button& right =
        ctx.kit.MakeButton(ctx.sideButtons, "CameraMoveContent1", {14.0f, -340.0f}, {72.0f, 120.0f},
                           "buttonGold", ">", [camera] { camera->CameraMoveContent(1); });
    camera->LeftBtn = &left.gameObject();
    camera->RightBtn = &right.gameObject();
    camera->LeftBtn->SetActive(false);
}

void BuildMessageBox(SceneContext& ctx) {
    engine::Image& panel =
        ctx.kit.Picture(ctx.effects, "MessageBox", {0.0f, 240.0f}, {620.0f, 100.0f}, "panelDark",
                        Color::Hex(0x102A4C, 0.92f));
    GameObject& box = panel.gameObject();
    MessageBox& messageBox = box.AddComponent<MessageBox>();
    messageBox.MsgText = &ctx.kit.Label(&box, "MsgText", {}, {580.0f, 80.0f}, "", 30.0f);
    box.SetActive(false);
    MessageBox::KeepAlive(messageBox);  // hidden, it takes no keep-alive step of its own
    ctx.popupManager->messageBox = &messageBox;
    ctx.popupManager->MessageBoxObj = &box;
}

constexpr Color kGuidanceColour = Color::Hex(0xFFE14D);
constexpr Vector2 kArrowSize{64.0f, 80.0f};
constexpr Vector2 kGuidanceSize{320.0f, 40.0f};
constexpr float kCanvasHalfWidth = engine::Canvas::kReferenceWidth * 0.5f;

// A tutorial arrow on the canvas: a node on the control holding the arrow picture (named
// "Arrow", pointing at the control's edge) and, unless the line goes elsewhere, its line of
// guidance beyond it, kept inside the canvas.
GameObject& CanvasArrow(SceneContext& ctx, GameObject& target, std::string name,
                        const char* guidance, ArrowSide side) {
    SceneKit& kit = ctx.kit;
    const auto* rect = target.GetComponent<engine::RectSize>();
    const Vector2 size = rect != nullptr ? rect->size() : Vector2{40.0f, 40.0f};
    GameObject& node = kit.Node(&target, std::move(name));
    const float along = kArrowSize.y * 0.5f;
    Vector2 arrowAt{0.0f, size.y * 0.5f + along};
    Vector2 lineAt{0.0f, arrowAt.y + along + 22.0f};
    float turn = 0.0f;  // the picture points down
    switch (side) {
        case ArrowSide::Above:
            break;
        case ArrowSide::Below:
            arrowAt = {0.0f, -arrowAt.y};
            lineAt = {0.0f, -lineAt.y};
            turn = 180.0f;
            break;
        case ArrowSide::Right:
            arrowAt = {size.x * 0.5f + along, 0.0f};
            lineAt = {arrowAt.x + along + kGuidanceSize.x * 0.5f, 0.0f};
            turn = -90.0f;
            break;
        case ArrowSide::Left:
            arrowAt = {-(size.x * 0.5f + along), 0.0f};
            lineAt = {arrowAt.x - along - kGuidanceSize.x * 0.5f, 0.0f};
            turn = 90.0f;
            break;
    }
    if (side != ArrowSide::Above) {
        // Below or beside, the arrow lies over the control's neighbours in its row or grid: the
        // control's own tile draws after them (the windows keep their order).
        for (GameObject* up = target.parent();
             up != nullptr && up->parent() != nullptr && up->parent() != ctx.menus &&
             up->parent() != ctx.popups;
             up = up->parent()) {
            up->SetAsLastSibling();
        }
    }
    kit.Picture(&node, "Arrow", arrowAt, kArrowSize, "arrow")
        .gameObject()
        .transform()
        .localRotation = turn;
    if (guidance == nullptr) return node;
    const float x = target.transform().position().x + lineAt.x;
    const float half = kCanvasHalfWidth - kGuidanceSize.x * 0.5f - 6.0f;
    lineAt.x += std::clamp(x, -half, half) - x;
    engine::Text& line =
        kit.Label(&node, "Guidance", lineAt, kGuidanceSize, guidance, 28.0f, kGuidanceColour);
    line.outline = 3.0f;
    return node;
}

// The same in the world, at a hole or a guest: the arrow against the control's box, its line
// beyond the arrow, inside the part of the ice the control is on.
GameObject& WorldArrow(SceneContext& ctx, GameObject& target, std::string name,
                       const char* guidance, ArrowSide side) {
    SceneKit& kit = ctx.kit;
    constexpr Vector2 kArrow{0.45f, 0.5f};
    constexpr Vector2 kLineSize{2.6f, 0.3f};
    GameObject& node = kit.Node(&target, std::move(name));
    const auto* rect = target.GetComponent<engine::RectSize>();
    const Vector2 size = rect != nullptr ? rect->size() : Vector2{0.4f, 0.4f};
    const float along = kArrow.y * 0.5f;
    Vector2 arrowAt{0.0f, size.y * 0.5f + along};
    Vector2 lineAt{0.0f, arrowAt.y + along + 0.2f};
    float turn = 0.0f;  // the picture points down
    switch (side) {
        case ArrowSide::Above:
            break;
        case ArrowSide::Below:
            // Clear of the hole's ice and count, which reach a little past its controls.
            arrowAt = {0.0f, -(size.y * 0.5f + along + 0.12f)};
            lineAt = {0.0f, arrowAt.y - along - 0.16f};
            turn = 180.0f;
            break;
        case ArrowSide::Right:
            arrowAt = {size.x * 0.5f + along, 0.12f};
            lineAt = {arrowAt.x + along + kLineSize.x * 0.5f, 0.12f};
            turn = -90.0f;
            break;
        case ArrowSide::Left:
            arrowAt = {-(size.x * 0.5f + along), 0.12f};
            lineAt = {arrowAt.x - along - kLineSize.x * 0.5f, 0.12f};
            turn = 90.0f;
            break;
    }
    kit.WorldSprite(&node, "Arrow", arrowAt, kArrow, "arrow", 50)
        .gameObject()
        .transform()
        .localRotation = turn;
    if (guidance == nullptr) return node;
    // Over or under the arrow, the line leans towards the middle of the part of the ice the
    // target is on (the view is about 5 units wide), clear of the scenery at its edges.
    const float x = target.transform().position().x + lineAt.x;
    const float part = x > 2.5f ? 5.0f : 0.0f;
    if (side == ArrowSide::Above || side == ArrowSide::Below) {
        lineAt.x += std::clamp(part - x, -0.7f, 0.7f);
    }
    const float middle = target.transform().position().x + lineAt.x - part;
    const float half = 2.45f - kLineSize.x * 0.5f;
    lineAt.x += std::clamp(middle, -half, half) - middle;
    kit.WorldLabel(&node, "Guidance", lineAt, kLineSize, guidance, 0.24f, 51, kGuidanceColour);
    return node;
}

// The control a tutorial step names: by its name, or by "Window/Control" where it repeats.
GameObject* TutorialTarget(const engine::Scene& scene, std::string_view target) {
    const auto slash = target.find('/');
    if (slash == std::string_view::npos) return scene.FindByName(target);
    GameObject* window = scene.FindByName(target.substr(0, slash));
    return window != nullptr ? window->FindChild(target.substr(slash + 1)) : nullptr;
}

// The window a control is in: the child of the menus' or the popups' layer that holds it.
GameObject* WindowOf(SceneContext& ctx, GameObject& control) {
    for (GameObject* at = &control; at->parent() != nullptr; at = at->parent()) {
        if (at->parent() == ctx.menus || at->parent() == ctx.popups) return at;
    }
    return nullptr;
}

// The first open hole that has no employee: the one the tutorial's employee goes to.
FishPoint* HoleWithoutEmployee(const GameObject& object) {
    if (auto* point = object.GetComponent<FishPoint>()) {
        const GameManager* gm = GameManager::Instance();
        const auto h = static_cast<std::size_t>(point->holeNum);
        if (h < gm->holeSts.size() && gm->holeSts[h] == kHoleOpen && gm->holeEmpl[h] == 0)
            return point;
    }
    for (const GameObject* child : object.children()) {
        if (FishPoint* point = HoleWithoutEmployee(*child)) return point;
    }
    return nullptr;
}

// What a restart in the middle of the tutorial opens again: the panel that holds the step's
// control, as the steps before it had left the screen.
void WireTutorialResume(SceneContext& ctx) {
    static_assert(std::tuple_size_v<decltype(TutorialResume::openFor)> == kTutorialSteps.size(),
                  "one thing to open again per step of the tutorial");
    TutorialResume& resume = ctx.popupManager->gameObject().AddComponent<TutorialResume>();
    PopupManager* popups = ctx.popupManager;
    const auto storage = [popups] { popups->ShowMenu(kStoreMenu); };
    resume.openFor[2] = storage;
    BoxesMenu* boxes = popups->StoreMenuObj->GetComponent<BoxesMenu>();
    resume.openFor[3] = [storage, boxes] {
        storage();
        if (boxes != nullptr) boxes->selectBoxNum = 1;  // the box the last step chose
    };
    resume.openFor[4] = storage;
    resume.openFor[5] = storage;
    resume.openFor[8] = [popups] { popups->ShowMenu(kEmplMenu); };
    GameObject* world = ctx.world;
    resume.openFor[10] = [world] {
        if (FishPoint* point = HoleWithoutEmployee(*world)) point->OpenEmplChoice();
    };
}

}  // namespace

GameObject& AddSideButton(SceneContext& ctx, std::string name, const char* icon,
                          std::function<void()> onClick) {
    // The column starts under the counter, so no button hides a guest, and between the gauge
    // lines of the holes at the right edge, so none hides a hole's bait count.
    const float y = 215.0f - 94.0f * static_cast<float>(ctx.sideButtonCount++);
    engine::Button& button =
        ctx.kit.MakeButton(ctx.sideButtons, std::move(name), {12.0f, y}, {80.0f, 80.0f},
                           "buttonGold", "", std::move(onClick));
    ctx.kit.Picture(&button.gameObject(), "Icon", {}, {56.0f, 56.0f}, icon);
    return button.gameObject();
}

GreyLook& GreyWhenOff(SceneContext& ctx, GameObject& button, std::function<bool()> on) {
    GreyLook& look = button.AddComponent<GreyLook>();
    look.shownOn = std::move(on);
    look.face = button.GetComponent<engine::Image>();
    look.worldFace = button.GetComponent<engine::SpriteRenderer>();
    look.offSprite = ctx.kit.Sprite("buttonGrey");
    const std::function<void(GameObject&)> collect = [&look, &collect](GameObject& object) {
        for (GameObject* child : object.children()) {
            if (auto* text = child->GetComponent<engine::Text>()) look.texts.push_back(text);
            if (auto* icon = child->GetComponent<engine::Image>()) look.icons.push_back(icon);
            if (auto* sprite = child->GetComponent<engine::SpriteRenderer>()) {
                look.worldIcons.push_back(sprite);
            }
            collect(*child);
        }
    };
    collect(button);
    return look;
}

Celebration& AddCelebration(SceneContext& ctx, GameObject* parent, std::string name, Vector2 pos,
                            Vector2 size, std::function<std::string()> news) {
    SceneKit& kit = ctx.kit;
    GameObject& callout = kit.Picture(parent, name, pos, size, "panelWood").gameObject();
    engine::Text& label =
        kit.Label(&callout, "Text", {}, {size.x - 40.0f, size.y - 16.0f}, "", 40.0f);
    label.outline = 3.0f;
    label.color = Palette::kGoldLight;
    Celebration& celebration = kit.Node(ctx.effects, name + "Poll").AddComponent<Celebration>();
    celebration.callout = &callout;
    celebration.label = &label;
    celebration.news = std::move(news);
    celebration.cue = ctx.sound->effReward;
    callout.SetActive(false);
    return celebration;
}

// Levels of the player and the staff, a hole opening, and the end of the tutorial: each is news
// once, when it changes from what the last frame showed.
void BuildCelebrations(SceneContext& ctx) {
    auto tutorialOver = std::make_shared<std::optional<bool>>();
    AddCelebration(ctx, ctx.effects, "ReadyCallout", {0.0f, 150.0f}, {600.0f, 150.0f},
                   [tutorialOver] {
                       const bool over = GameManager::Instance()->toturialEnd;
                       const std::optional<bool> before = *tutorialOver;
                       *tutorialOver = over;
                       // The loaded game is not news; the last step of the tutorial is.
                       if (!before || *before || !over) return std::string();
                       return std::string("You're ready!\nYour shop is open.");
                   });
    struct Seen {
        bool known = false;
        int userLevel = 0;
        std::array<int, 18> emplLevel{};
        std::array<int, 10> holeSts{};
    };
    auto seen = std::make_shared<Seen>();
    AddCelebration(ctx, ctx.effects, "LevelUpCallout", {0.0f, 300.0f}, {560.0f, 100.0f}, [seen] {
        const GameManager& gm = *GameManager::Instance();
        Seen before = *seen;
        seen->known = true;
        seen->userLevel = gm.userLevel;
        seen->emplLevel = gm.emplLevel;
        seen->holeSts = gm.holeSts;
        if (!before.known) return std::string();  // the loaded game is not news
        for (std::size_t h = 0; h < gm.holeSts.size(); ++h) {
            if (gm.holeSts[h] == kHoleOpen && before.holeSts[h] != kHoleOpen)
                return std::string("New fishing hole!");
        }
        for (std::size_t e = 0; e < gm.emplLevel.size(); ++e) {
            // A hire has its own popup; a level on top of one is news here.
            if (before.emplLevel[e] > 0 && gm.emplLevel[e] > before.emplLevel[e]) {
                return gm.emplName[e] + " is now level " + std::to_string(gm.emplLevel[e]) + "!";
            }
        }
        if (gm.userLevel > before.userLevel) {
            return "You reached level " + std::to_string(gm.userLevel) + "!";
        }
        return std::string();
    });
}

Window BuildWindow(SceneContext& ctx, GameObject* parent, WindowLayout layout) {
    SceneKit& kit = ctx.kit;
    const Vector2 size = layout.size;
    GameObject& panel =
        kit.Panel(parent, std::move(layout.name), layout.centre, size, "panel").gameObject();
    const float top = size.y * 0.5f - 40.0f;  // the title bar's centre
    kit.Picture(&panel, "TitleBar", {0.0f, top}, {size.x - 40.0f, 64.0f}, "panelWood");
    engine::Text& title = kit.Label(&panel, "Title", {0.0f, top}, {size.x - 140.0f, 56.0f},
                                    layout.title, layout.titleSize);
    title.outline = 3.0f;
    GameObject* owner = layout.owner != nullptr ? layout.owner : &panel;
    PanelStack::Panel entry;
    entry.object = owner;
    const std::function<bool()> gate = layout.gate;
    entry.gate = layout.gate;
    entry.modal = layout.modal;
    if (layout.close) {
        PanelStack* stack = ctx.panels;
        auto close = std::move(layout.close);
        entry.closeButton = &kit.MakeButton(&panel, "ClosePopup", {size.x * 0.5f - 44.0f, top},
                                            {64.0f, 64.0f}, "close", "", [stack, owner, close] {
                                                if (stack->GateOpen(owner)) close();
                                            });
        // While the tutorial keeps the window open, its close looks refused.
        if (gate) {
            GreyWhenOff(ctx, entry.closeButton->gameObject(), gate).offSprite = 0;
        }
    }
    ctx.panels->Register(std::move(entry));
    if (layout.owner == nullptr) panel.SetActive(false);
    return {panel, title, size};
}

GameObject& BuildSidePopup(SceneContext& ctx, GameObject* PopupManager::*field,
                           void (PopupManager::*toggle)(), std::string name, std::string title,
                           Vector2 size) {
    PopupManager* manager = ctx.popupManager;
    GameObject& popup = BuildWindow(ctx, ctx.popups,
                                    {.name = std::move(name),
                                     .title = std::move(title),
                                     .size = size,
                                     .close = [manager, toggle] { (manager->*toggle)(); }})
                            .panel;
    manager->*field = &popup;
    return popup;
}

Window BuildMenuWindow(SceneContext& ctx, std::size_t menu) {
    const MenuRow& row = kMenuTable.at(menu);
    PopupManager* manager = ctx.popupManager;
    const Window window =
        BuildWindow(ctx, ctx.menus,
                    {.name = row.panel,
                     .title = row.title,
                     .centre = row.centre(),
                     .size = row.size,
                     .close = MenuClick(manager, menu),
                     .gate = [manager, menu] { return manager->MenuAllowed(menu); },
                     .modal = false});
    manager->menus.at(menu).panel = &window.panel;
    if (row.panelField != nullptr) manager->*row.panelField = &window.panel;
    return window;
}

void SetWindowClose(SceneContext& ctx, const GameObject& window, engine::Button& button) {
    ctx.panels->SetCloseButton(&window, &button);
}

void BuildShell(SceneContext& ctx) {
    BuildManagers(ctx);
    BuildLayers(ctx);
    BuildTopBar(ctx);
    BuildBottomBar(ctx);
    BuildPopups(ctx);
    BuildSettings(ctx);
    BuildCameraButtons(ctx);
    BuildGoodsPrefabs(ctx);
    BuildMessageBox(ctx);
    BuildCelebrations(ctx);
}

void FinishShell(SceneContext& ctx) {
    PopupManager& popups = *ctx.popupManager;
    GameManager* gm = ctx.gm;
    // The lines that take a window's title bar, by the title they take over.
    std::map<engine::Text*, std::vector<std::pair<int, const char*>>> titleLines;
    for (std::size_t step = 0; step < kTutorialSteps.size(); ++step) {
        const std::string name = "TutoArrow" + std::to_string(step);
        const TutorialStep& about = kTutorialSteps[step];
        GameObject* target =
            SceneKit::Need(TutorialTarget(ctx.scene, about.target), "a tutorial target");
        const char* line = about.lineInTitle ? nullptr : about.guidance;
        GameObject& arrow = target->IsDescendantOf(*ctx.canvas)
                                ? CanvasArrow(ctx, *target, name, line, about.side)
                                : WorldArrow(ctx, *target, name, line, about.side);
        arrow.SetActive(false);
        popups.TutoArrow.push_back(&arrow);
        if (about.lineInTitle) {
            // A step in the world takes the title of the window open over it (the storage, at
            // the first guest).
            GameObject* window = WindowOf(ctx, *target);
            if (window == nullptr) window = popups.menus[kStoreMenu].panel;
            SceneKit::Need(window, "the step's window");
            GameObject* title = SceneKit::Need(window->FindChild("Title"), "the window's title");
            titleLines[title->GetComponent<engine::Text>()].emplace_back(static_cast<int>(step),
                                                                         about.guidance);
        }
    }
    for (auto& [title, lines] : titleLines) {
        TextWhen& text = ctx.effects->AddComponent<TextWhen>();
        text.label = title;
        text.text = [gm, lines = std::move(lines), usual = title->text()] {
            for (const auto& [step, guidance] : lines) {
                if (!gm->toturialEnd && gm->tutorial == step) return std::string(guidance);
            }
            return usual;
        };
    }
    // The hire's welcome popup comes over the hole of the next step: while the tutorial runs,
    // an arrow of its own shows the way out of it.
    if (GameObject* close = ctx.scene.FindByName("RewardEmplPopup")) {
        if (GameObject* button = close->FindChild("ClosePopup")) {
            GameObject& arrow =
                CanvasArrow(ctx, *button, "TutoArrowWelcome", "Say hello", ArrowSide::Below);
            ShowWhen& shown = ctx.popups->AddComponent<ShowWhen>();
            shown.target = &arrow;
            shown.condition = [gm] { return !gm->toturialEnd; };
        }
    }
    WireTutorialResume(ctx);
    ctx.effects->SetAsLastSibling();

    SceneKit::Need(popups.messageBox, "PopupManager.messageBox");
    for (const PopupManager::Menu& menu : popups.menus) {
        SceneKit::Need(menu.panel, "a bottom menu's panel");
        SceneKit::Need(menu.button, "a bottom menu's button");
    }
    for (engine::GameObject* dot : popups.RedDot) SceneKit::Need(dot, "PopupManager.RedDot");
    SceneKit::Need(popups.UserExpGage, "PopupManager.UserExpGage");
}

}  // namespace icefish

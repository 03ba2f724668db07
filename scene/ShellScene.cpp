#include <array>
#include <string>

#include "core/GameManager.h"
#include "core/GoldText.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/RectSize.h"
#include "fishing/MoveGoods.h"
#include "scene/SceneContext.h"
#include "scene/ShowWhen.h"
#include "services/ADSManager.h"
#include "services/AnalyticsManager.h"
#include "ui/CameraFixed.h"
#include "ui/CameraManager.h"
#include "ui/MessageBox.h"
#include "ui/PopupManager.h"
#include "ui/SettingPopup.h"
#include "ui/SoundManager.h"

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
    ctx.popupManager = &scene.CreateObject("PopupManager").AddComponent<PopupManager>();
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
    ctx.bottomBar = &kit.Node(ctx.canvas, "BottomMenu");
    ctx.menus = &kit.Node(ctx.canvas, "Menus");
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
    kit.Picture(&player, "Badge", {36.0f, -36.0f}, {52.0f, 52.0f}, "badge");
    popups.UserLevelText =
        &kit.Label(&player, "UserLevelText", {36.0f, -36.0f}, {52.0f, 40.0f}, "1", 26.0f);
    popups.UserLevelText->outline = 2.0f;
    popups.UserExpGage =
        &kit.Gauge(&player, "UserExpGage", {0.0f, -62.0f}, {96.0f, 14.0f}, kExpColour);

    constexpr std::array<const char*, 4> kIcons{"gold", "dia", "ice", "rainbowFish"};
    constexpr std::array<const char*, 4> kNames{"GoldText", "DiaText", "IceText",
                                                "RainbowFishText"};
    // Each counter: its icon, then the figure on a dark plate; the gold figure is the longest
    // ("100.00K"), the others get five digits. The row runs from the portrait to the right edge.
    constexpr float kIconHalf = 22.0f;
    constexpr float kTextStart = 26.0f;
    constexpr float kGap = 8.0f;
    constexpr std::array<float, 4> kTextWidth{112.0f, 80.0f, 80.0f, 80.0f};
    float x = -222.0f;
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float plateWidth = kIconHalf + kTextStart + kTextWidth[k] + 4.0f;
        GameObject& counter = kit.Node(ctx.hud, kNames[k], {x, 712.0f});
        kit.Panel(&counter, "Back", {plateWidth * 0.5f - kIconHalf, 0.0f}, {plateWidth, 44.0f},
                  "gaugeBack", Color::Hex(0x0E2F57, 0.8f))
            .raycastTarget = false;
        GoldText& text = counter.AddComponent<GoldText>();
        text.goldNum = i;
        text.GoldImage = &kit.Picture(&counter, "Icon", {}, {48.0f, 48.0f}, kIcons[k]);
        text.GoldImage->preserveAspect = true;
        text.GoldCntText =
            &kit.Label(&counter, "Count", {kTextStart + kTextWidth[k] * 0.5f, 0.0f},
                       {kTextWidth[k], 40.0f}, "0", 24.0f, Color::White(), engine::TextAlign::Left);
        ctx.counterPos[k] = {x, 712.0f};
        x += plateWidth + kGap;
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
        ctx.goodsPrefab[i] = &icon.gameObject();
    }
}

struct MenuButton {
    const char* name;
    const char* icon;
    const char* caption;
    void (PopupManager::*click)();
    engine::RectSize* PopupManager::*button;
    GameObject* PopupManager::*panel;
    const char* panelName;
    const char* title;
};

constexpr std::array<MenuButton, 5> kMenuButtons{{
    {"ClickStoreMenu", "iconStore", "Storage", &PopupManager::ClickStoreMenu,
     &PopupManager::StoreMenuBtn, &PopupManager::StoreMenuObj, "StoreMenu", "Storage"},
    {"ClickEmplMenu", "iconEmpl", "Staff", &PopupManager::ClickEmplMenu, &PopupManager::EmplMenuBtn,
     &PopupManager::EmplMenuObj, "EmplMenu", "Staff"},
    {"ClickUpgradeMenu", "iconUpgrade", "Upgrade", &PopupManager::ClickUpgradeMenu,
     &PopupManager::UpgradeMenuBtn, &PopupManager::UpgradeMenuObj, "UpgradeMenu", "Upgrades"},
    {"ClickDogamMenu", "iconDogam", "Book", &PopupManager::ClickDogamMenu,
     &PopupManager::DogamMenuBtn, &PopupManager::DogamMenuObj, "DogamMenu", "Fish Book"},
    {"ClickShopMenu", "iconShop", "Shop", &PopupManager::ClickShopMenu, &PopupManager::ShopMenuBtn,
     &PopupManager::ShopMenuObj, "ShopMenu", "Gem Shop"},
}};

// A notice dot in the upper right corner of a button.
GameObject& NoticeDot(SceneKit& kit, GameObject& button, std::string name, Vector2 buttonSize) {
    engine::Image& dot = kit.Picture(&button, std::move(name),
                                     {buttonSize.x * 0.5f - 18.0f, buttonSize.y * 0.5f - 18.0f},
                                     {30.0f, 30.0f}, "dot");
    dot.gameObject().SetActive(false);
    return dot.gameObject();
}

// A panel with its title and a close button that calls the same handler as its opener.
GameObject& Window(SceneContext& ctx, GameObject* layer, const char* name, const char* title,
                   Vector2 centre, Vector2 size, std::function<void()> close) {
    SceneKit& kit = ctx.kit;
    engine::Image& panel = kit.Panel(layer, name, centre, size, "panel");
    GameObject& window = panel.gameObject();
    kit.Picture(&window, "TitleBar", {0.0f, size.y * 0.5f - 40.0f}, {size.x - 40.0f, 64.0f},
                "panelWood");
    engine::Text& heading = kit.Label(&window, "Title", {0.0f, size.y * 0.5f - 40.0f},
                                      {size.x - 140.0f, 56.0f}, title, 36.0f);
    heading.outline = 3.0f;
    kit.MakeButton(&window, "ClosePopup", {size.x * 0.5f - 44.0f, size.y * 0.5f - 40.0f},
                   {64.0f, 64.0f}, "close", "", std::move(close));
    window.SetActive(false);
    return window;
}

void BuildBottomBar(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    PopupManager& popups = *ctx.popupManager;
    kit.Panel(ctx.bottomBar, "BottomBar", {0.0f, -700.0f}, {720.0f, 130.0f}, "panelDark",
              kBarColour);
    for (std::size_t i = 0; i < kMenuButtons.size(); ++i) {
        const MenuButton& entry = kMenuButtons[i];
        PopupManager* manager = &popups;
        auto click = entry.click;
        engine::Button& button = kit.MakeButton(
            ctx.bottomBar, entry.name, {-280.0f + 140.0f * static_cast<float>(i), -700.0f},
            PopupManager::kButtonSize, "buttonBlue", "", [manager, click] { (manager->*click)(); });
        GameObject& object = button.gameObject();
        kit.Picture(&object, "Icon", {0.0f, 14.0f}, {64.0f, 64.0f}, entry.icon);
        engine::Text& caption =
            kit.Label(&object, "Text", {0.0f, -38.0f}, {130.0f, 30.0f}, entry.caption, 22.0f);
        caption.outline = 2.0f;
        popups.*entry.button = object.GetComponent<engine::RectSize>();
        popups.*entry.panel =
            &Window(ctx, ctx.menus, entry.panelName, entry.title, SceneContext::kPanelCentre,
                    SceneContext::kPanelSize, [manager, click] { (manager->*click)(); });
    }
    // Notice slots: employees, upgrades, collection, shop, storage.
    constexpr std::array<std::size_t, 5> kButtonOfSlot{1, 2, 3, 4, 0};
    for (std::size_t slot = 0; slot < kButtonOfSlot.size(); ++slot) {
        GameObject* button = ctx.scene.FindByName(kMenuButtons[kButtonOfSlot[slot]].name);
        popups.RedDot[slot] = &NoticeDot(kit, *button, "RedDot", PopupManager::kButtonSize);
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

    const Vector2 size = SceneContext::kPopupSize;
    popups.RainbowAdsPopup =
        &Window(ctx, ctx.popups, "RainbowAdsPopup", "Rainbow Weather", {}, {size.x, 560.0f},
                [manager] { manager->ClickRainbowAdsPopup(); });
    popups.RouletteAdsPopup = &Window(ctx, ctx.popups, "RouletteAdsPopup", "Lucky Wheel", {}, size,
                                      [manager] { manager->ClickRouletteAdsPopup(); });
    popups.AttendPopup = &Window(ctx, ctx.popups, "AttendPopup", "Daily Rewards", {}, size,
                                 [manager] { manager->ClickAttendPopup(); });
    popups.SettingPopup = &Window(ctx, ctx.popups, "SettingPopup", "Settings", {}, {size.x, 520.0f},
                                  [manager] { manager->ClickSettingPopup(); });
}

void BuildSettings(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    GameObject* popup = ctx.popupManager->SettingPopup;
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
    }
    settings.VerText =
        &kit.Label(popup, "VerText", {0.0f, -200.0f}, {500.0f, 40.0f}, "", 26.0f, kTextDark);
}

void BuildCameraButtons(SceneContext& ctx) {
    CameraManager* camera = ctx.cameraManager;
    engine::Button& left = ctx.kit.MakeButton(ctx.sideButtons, "CameraMoveContent0",
                                              {-618.0f, -330.0f}, {72.0f, 120.0f}, "buttonGold",
                                              "<", [camera] { camera->CameraMoveContent(0); });
    engine::Button& right =
        ctx.kit.MakeButton(ctx.sideButtons, "CameraMoveContent1", {18.0f, -330.0f}, {72.0f, 120.0f},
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
    ctx.popupManager->messageBox = &messageBox;
    ctx.popupManager->MessageBoxObj = &box;
}

// The control each tutorial step points at.
constexpr std::array<const char*, 11> kTutorialTargets{
    "GetFish0",  "ClickStoreMenu", "ClickBox1",   "SellFish",   "ClickGuest0", "ClickStoreMenu",
    "OpenHole1", "ClickEmplMenu",  "GetEmplIce2", "ClickHole1", "SelectEmpl2"};

}  // namespace

GameObject& AddSideButton(SceneContext& ctx, std::string name, const char* icon,
                          std::function<void()> onClick) {
    // The column starts under the counter, so no button hides a guest.
    const float y = 250.0f - 94.0f * static_cast<float>(ctx.sideButtonCount++);
    engine::Button& button =
        ctx.kit.MakeButton(ctx.sideButtons, std::move(name), {12.0f, y}, {80.0f, 80.0f},
                           "buttonGold", "", std::move(onClick));
    ctx.kit.Picture(&button.gameObject(), "Icon", {}, {56.0f, 56.0f}, icon);
    return button.gameObject();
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
}

void FinishShell(SceneContext& ctx) {
    PopupManager& popups = *ctx.popupManager;
    for (std::size_t step = 0; step < kTutorialTargets.size(); ++step) {
        const std::string name = "TutoArrow" + std::to_string(step);
        GameObject* target = ctx.scene.FindByName(kTutorialTargets[step]);
        GameObject* arrow = nullptr;
        if (target != nullptr && !target->IsDescendantOf(*ctx.canvas)) {
            arrow = &ctx.kit.WorldSprite(target, name, {0.0f, 0.35f}, {0.5f, 0.6f}, "arrow", 50)
                         .gameObject();
        } else {
            const auto* size =
                target != nullptr ? target->GetComponent<engine::RectSize>() : nullptr;
            const float above = size != nullptr ? size->height * 0.5f + 40.0f : 60.0f;
            arrow = &ctx.kit
                         .Picture(target != nullptr ? target : ctx.effects, name, {0.0f, above},
                                  {64.0f, 80.0f}, "arrow")
                         .gameObject();
        }
        arrow->SetActive(false);
        popups.TutoArrow.push_back(arrow);
    }
    ctx.effects->SetAsLastSibling();

    SceneKit::Need(popups.messageBox, "PopupManager.messageBox");
    for (const MenuButton& entry : kMenuButtons) {
        SceneKit::Need(popups.*entry.panel, entry.panelName);
        SceneKit::Need(popups.*entry.button, entry.name);
    }
    SceneKit::Need(popups.UserExpGage, "PopupManager.UserExpGage");
}

}  // namespace icefish

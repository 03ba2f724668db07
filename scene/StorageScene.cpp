#include <array>
#include <string>

#include "art/Palette.h"
#include "core/GameManager.h"
#include "engine/RectSize.h"
#include "scene/SceneContext.h"
#include "services/ADSManager.h"
#include "storage/BoxesMenu.h"
#include "storage/StoreBox.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kGaugeColour = Palette::kIceDeep;

// The grid of boxes: four tiles a row, five rows, under the capacity strip.
constexpr int kColumns = 4;
constexpr Vector2 kTileSize{150.0f, 150.0f};
constexpr float kTilePitch = 160.0f;
constexpr float kFirstRowY = 362.0f;
// The strip under the grid where the selected box's sale or opening panel shows.
constexpr Vector2 kDetailCentre{0.0f, -470.0f};
constexpr Vector2 kDetailSize{660.0f, 200.0f};

// The strip at the top: capacity of every box now and after the next step, and its gem price.
void BuildCapacityStrip(SceneContext& ctx, GameObject* menu, BoxesMenu& boxes) {
    SceneKit& kit = ctx.kit;
    BoxesMenu* self = &boxes;
    GameObject& strip =
        kit.Picture(menu, "Capacity", {0.0f, 482.0f}, {660.0f, 84.0f}, "panel", Palette::kSnowShade)
            .gameObject();
    kit.Label(&strip, "Caption", {-200.0f, 14.0f}, {240.0f, 36.0f}, "Box capacity", 26.0f,
              Palette::kTextDark, engine::TextAlign::Left)
        .color = Palette::kTextSoftOnShade;
    boxes.UpgradePerText = &kit.Label(&strip, "UpgradePerText", {-200.0f, -20.0f}, {240.0f, 40.0f},
                                      "", 32.0f, Palette::kTextDark, engine::TextAlign::Left);
    engine::Button& upgrade = kit.MakeButton(&strip, "BoxUpgrade", {190.0f, 0.0f}, {250.0f, 76.0f},
                                             "buttonBlue", "", [self] { self->BoxUpgrade(); });
    kit.Label(&upgrade.gameObject(), "Text", {-62.0f, 0.0f}, {110.0f, 40.0f}, "+1", 30.0f).outline =
        2.0f;
    boxes.UpgradePriceText = &kit.PriceTag(&upgrade.gameObject(), "UpgradePrice", {40.0f, 0.0f},
                                           "dia", 28.0f, Color::White());
    GreyWhenOff(ctx, upgrade.gameObject(), [self] { return self->CanPayUpgrade(); });
}

void BuildTile(SceneContext& ctx, GameObject* menu, BoxesMenu& boxes, int box) {
    SceneKit& kit = ctx.kit;
    const int column = (box - 1) % kColumns;
    const int row = (box - 1) / kColumns;
    const Vector2 pos{-1.5f * kTilePitch + kTilePitch * static_cast<float>(column),
                      kFirstRowY - kTilePitch * static_cast<float>(row)};
    const std::string index = std::to_string(box);

    engine::Image& back = kit.Picture(menu, "StoreBox" + index, pos, kTileSize, "box");
    GameObject& tile = back.gameObject();
    StoreBox& store = tile.AddComponent<StoreBox>();
    store.boxNum = box;
    store.boxesMenu = &boxes;
    store.BoxSprite = {kit.Sprite("box"), kit.Sprite("boxSelected")};
    store.LockBoxSprite = {kit.Sprite("boxLocked"), kit.Sprite("boxLockedSelected")};

    // Drawn in this order: the content (name plate, fish, fill gauge), the name, the count,
    // and over all of it the lock of a box that is not open yet.
    GameObject& fish = kit.Node(&tile, "FishObject");
    store.FishObject = &fish;
    kit.Picture(&fish, "NamePlate", {0.0f, 50.0f}, {140.0f, 34.0f}, "panel");
    store.FishImage = &kit.Picture(&fish, "FishImage", {0.0f, 8.0f}, {112.0f, 66.0f}, "fish1");
    store.FishImage->preserveAspect = true;
    store.CntGage = &kit.Gauge(&fish, "CntGage", {0.0f, -28.0f}, {112.0f, 12.0f}, kGaugeColour);
    fish.SetActive(false);
    store.FishNameText = &kit.Label(&tile, "FishNameText", {0.0f, 50.0f}, {136.0f, 30.0f}, "",
                                    22.0f, Palette::kTextDark);
    kit.Picture(&tile, "CountPlate", {0.0f, -52.0f}, {96.0f, 32.0f}, "gaugeBack");
    store.CntText =
        &kit.Label(&tile, "CntText", {0.0f, -52.0f}, {96.0f, 30.0f}, "", 24.0f, Color::White());
    store.CntText->outline = 2.0f;

    // Locked, and the box before it still locked: out of reach.
    store.LockObj = &kit.Picture(&tile, "LockObj", {}, kTileSize, "boxLocked").gameObject();
    store.LockObj->GetComponent<engine::Image>()->color = Palette::kDisabled;
    // Locked, but next in line: shows what opening it costs.
    engine::Image& unlock = kit.Picture(&tile, "UnLockObj", {}, kTileSize, "boxLocked");
    store.UnLockObj = &unlock.gameObject();
    store.UnLockImage = &unlock;
    kit.Picture(store.UnLockObj, "PricePlate", {0.0f, -52.0f}, {120.0f, 38.0f}, "gaugeBack");
    store.PriceText =
        &kit.PriceTag(store.UnLockObj, "Price", {8.0f, -52.0f}, "dia", 26.0f, Color::White());

    StoreBox* self = &store;
    engine::Button& tap = kit.MakeButton(&tile, "ClickBox" + index, {}, kTileSize, "", "",
                                         [self] { self->ClickBox(); });
    tap.gameObject().GetComponent<engine::Image>()->color = Color::Hex(0xFFFFFF, 0.0f);
}

// The strip under the grid: a hint while nothing is selected, the sale of an open box, or the
// opening of a locked one.
void BuildDetails(SceneContext& ctx, GameObject* menu, BoxesMenu& boxes) {
    SceneKit& kit = ctx.kit;
    BoxesMenu* self = &boxes;
    kit.Label(menu, "Hint", kDetailCentre, {600.0f, 60.0f}, "Tap a box to sell its fish.", 28.0f,
              Palette::kTextSoftOnShade);

    engine::Image& sell = kit.Panel(menu, "SellBox", kDetailCentre, kDetailSize, "panelWood");
    GameObject* sellBox = &sell.gameObject();
    boxes.SellBox = sellBox;
    kit.Picture(sellBox, "FishBack", {-240.0f, 0.0f}, {150.0f, 150.0f}, "box");
    boxes.FishImage = &kit.Picture(sellBox, "FishImage", {-240.0f, 6.0f}, {120.0f, 80.0f}, "fish1");
    boxes.FishImage->preserveAspect = true;
    boxes.FishCntText = &kit.Label(sellBox, "FishCntText", {-90.0f, 0.0f}, {130.0f, 56.0f}, "",
                                   40.0f, Color::White(), engine::TextAlign::Left);
    boxes.FishCntText->outline = 3.0f;
    engine::Button& sellButton =
        kit.MakeButton(sellBox, "SellFish", {170.0f, 0.0f}, {280.0f, 120.0f}, "buttonGreen", "",
                       [self] { self->SellFish(); });
    GameObject* button = &sellButton.gameObject();
    kit.Label(button, "Text", {0.0f, 28.0f}, {260.0f, 44.0f}, "Sell all", 32.0f).outline = 2.0f;
    boxes.PriceCntText = &kit.PriceTag(button, "PriceCnt", {0.0f, -22.0f}, "gold", 30.0f,
                                       Color::White(), &boxes.GoodsImage);
    boxes.GoodsSprite = {kit.Sprite("gold"), kit.Sprite("rainbowFish")};
    sellBox->SetActive(false);

    engine::Image& open = kit.Panel(menu, "OpenBox", kDetailCentre, kDetailSize, "panelWood");
    GameObject* openBox = &open.gameObject();
    boxes.OpenBox = openBox;
    kit.Picture(openBox, "Lock", {-260.0f, 0.0f}, {80.0f, 80.0f}, "lock");
    kit.Label(openBox, "Caption", {-150.0f, 0.0f}, {150.0f, 80.0f}, "Locked box", 28.0f,
              Color::White())
        .outline = 2.0f;
    engine::Button& buy = kit.MakeButton(openBox, "BoxOpen", {60.0f, 0.0f}, {200.0f, 120.0f},
                                         "buttonBlue", "", [self] { self->BoxOpen(); });
    kit.Label(&buy.gameObject(), "Text", {0.0f, 28.0f}, {190.0f, 44.0f}, "Open", 32.0f).outline =
        2.0f;
    boxes.BoxOpenDiaText = &kit.PriceTag(&buy.gameObject(), "BoxOpenDia", {0.0f, -22.0f}, "dia",
                                         30.0f, Color::White());
    GreyWhenOff(ctx, buy.gameObject(), [self] { return self->CanPayOpen(); });
    ADSManager* ads = ctx.ads;
    engine::Button& free = kit.MakeButton(openBox, "AdsReward0", {235.0f, 0.0f}, {150.0f, 120.0f},
                                          "buttonGold", "", [ads] { ads->AdsReward(0); });
    boxes.AdsOpenBtn = &free.gameObject();
    kit.Picture(boxes.AdsOpenBtn, "Icon", {0.0f, 22.0f}, {52.0f, 52.0f}, "iconGame");
    kit.Label(boxes.AdsOpenBtn, "Text", {0.0f, -30.0f}, {140.0f, 40.0f}, "Free", 30.0f).outline =
        2.0f;
    openBox->SetActive(false);
}

void BuildStorageMenu(SceneContext& ctx) {
    GameObject* menu = SceneKit::Need(ctx.popupManager->StoreMenuObj, "PopupManager.StoreMenuObj");
    BoxesMenu& boxes = menu->AddComponent<BoxesMenu>();
    boxes.GoldPrefab = ctx.goodsPrefab[SceneContext::kGold];
    boxes.RainbowPrefab = ctx.goodsPrefab[SceneContext::kRainbowFish];
    boxes.GetTargetTran = {ctx.counterPos[SceneContext::kGold],
                           ctx.counterPos[SceneContext::kRainbowFish]};
    BuildCapacityStrip(ctx, menu, boxes);
    for (int box = 1; box <= kBoxCount; ++box) BuildTile(ctx, menu, boxes, box);
    BuildDetails(ctx, menu, boxes);
    ctx.ads->boxesMenu = &boxes;

    SceneKit::Need(boxes.GoldPrefab, "BoxesMenu.GoldPrefab");
    SceneKit::Need(boxes.RainbowPrefab, "BoxesMenu.RainbowPrefab");
}

}  // namespace

void BuildStorage(SceneContext& ctx) {
    if (ctx.gm->fishColor.empty())
        ctx.gm->fishColor.assign(Palette::kGrade.begin(), Palette::kGrade.end());
    BuildStorageMenu(ctx);
}

}  // namespace icefish

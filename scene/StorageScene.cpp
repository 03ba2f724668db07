#include <array>
#include <string>

#include "core/GameManager.h"
#include "engine/RectSize.h"
#include "scene/Palette.h"
#include "scene/SceneContext.h"
#include "services/ADSManager.h"
#include "storage/BoxesMenu.h"
#include "storage/StoreBox.h"
#include "storage/UpgradeBox.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kTextDark = Palette::kTextDark;
constexpr Color kTextSoft = Palette::Mix(Palette::kTextDark, Palette::kSnowShade, 0.35f);
constexpr Color kStripColour = Palette::kSnowShade;
constexpr Color kGaugeColour = Palette::kIceDeep;

// The grid of boxes: four tiles a row, five rows, under the capacity strip.
constexpr int kColumns = 4;
constexpr Vector2 kTileSize{150.0f, 150.0f};
constexpr float kTilePitch = 160.0f;
constexpr float kFirstRowY = 362.0f;
// The strip under the grid where the selected box's sale or opening panel shows.
constexpr Vector2 kDetailCentre{0.0f, -470.0f};
constexpr Vector2 kDetailSize{660.0f, 200.0f};

// A currency icon with its amount to the right of it, centred together on `pos`.
engine::Text& PriceTag(SceneKit& kit, GameObject* parent, const std::string& name, Vector2 pos,
                       const char* icon, float fontSize, Color colour,
                       engine::Image** iconImage = nullptr) {
    GameObject& tag = kit.Node(parent, name, pos);
    engine::Image& picture = kit.Picture(&tag, "Icon", {-40.0f, 0.0f}, {44.0f, 44.0f}, icon);
    if (iconImage != nullptr) *iconImage = &picture;
    engine::Text& amount = kit.Label(&tag, name + "Text", {30.0f, 0.0f}, {100.0f, 44.0f}, "",
                                     fontSize, colour, engine::TextAlign::Left);
    amount.outline = colour == Color::White() ? 2.0f : 0.0f;
    return amount;
}

// A left-aligned label whose box starts at `left.x`.
engine::Text& LeftLabel(SceneKit& kit, GameObject* parent, std::string name, Vector2 left,
                        Vector2 size, std::string_view text, float fontSize, Color colour) {
    return kit.Label(parent, std::move(name), {left.x + size.x * 0.5f, left.y}, size, text,
                     fontSize, colour, engine::TextAlign::Left);
}

// The strip at the top: capacity of every box now and after the next step, and its gem price.
void BuildCapacityStrip(SceneContext& ctx, GameObject* menu, BoxesMenu& boxes) {
    SceneKit& kit = ctx.kit;
    BoxesMenu* self = &boxes;
    GameObject& strip =
        kit.Picture(menu, "Capacity", {0.0f, 482.0f}, {660.0f, 84.0f}, "panel", kStripColour)
            .gameObject();
    kit.Label(&strip, "Caption", {-200.0f, 14.0f}, {240.0f, 36.0f}, "Box capacity", 26.0f,
              kTextDark, engine::TextAlign::Left)
        .color = kTextSoft;
    boxes.UpgradePerText = &kit.Label(&strip, "UpgradePerText", {-200.0f, -20.0f}, {240.0f, 40.0f},
                                      "", 32.0f, kTextDark, engine::TextAlign::Left);
    engine::Button& upgrade = kit.MakeButton(&strip, "BoxUpgrade", {190.0f, 0.0f}, {250.0f, 76.0f},
                                             "buttonBlue", "", [self] { self->BoxUpgrade(); });
    kit.Label(&upgrade.gameObject(), "Text", {-62.0f, 0.0f}, {110.0f, 40.0f}, "+1", 30.0f).outline =
        2.0f;
    boxes.UpgradePriceText = &PriceTag(kit, &upgrade.gameObject(), "UpgradePrice", {40.0f, 0.0f},
                                       "dia", 28.0f, Color::White());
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
    store.FishNameText =
        &kit.Label(&tile, "FishNameText", {0.0f, 50.0f}, {136.0f, 30.0f}, "", 22.0f, kTextDark);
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
        &PriceTag(kit, store.UnLockObj, "Price", {8.0f, -52.0f}, "dia", 26.0f, Color::White());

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
              kTextSoft);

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
    boxes.PriceCntText = &PriceTag(kit, button, "PriceCnt", {0.0f, -22.0f}, "gold", 30.0f,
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
    boxes.BoxOpenDiaText = &PriceTag(kit, &buy.gameObject(), "BoxOpenDia", {0.0f, -22.0f}, "dia",
                                     30.0f, Color::White());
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
    for (int box = 1; box <= BoxesMenu::kBoxCount; ++box) BuildTile(ctx, menu, boxes, box);
    BuildDetails(ctx, menu, boxes);
    ctx.ads->boxesMenu = &boxes;

    SceneKit::Need(boxes.GoldPrefab, "BoxesMenu.GoldPrefab");
    SceneKit::Need(boxes.RainbowPrefab, "BoxesMenu.RainbowPrefab");
}

// Where the texts of an upgrade row start, right of its icon.
constexpr float kTextLeft = -170.0f;

struct UpgradeRow {
    const char* title;
    const char* about;
    const char* icon;
};

constexpr std::array<UpgradeRow, 3> kUpgradeRows{{
    {"Bait Time", "Time for a hole's bait to refill", "iconBait"},
    {"Double Catch", "Chance to land two fish at once", "fish5"},
    {"Rainbow Fish", "Chance of a rainbow fish per catch", "rainbowFish"},
}};

void BuildUpgradeMenu(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    GameObject* menu =
        SceneKit::Need(ctx.popupManager->UpgradeMenuObj, "PopupManager.UpgradeMenuObj");
    for (int input = 0; input < 3; ++input) {
        const UpgradeRow& about = kUpgradeRows[static_cast<std::size_t>(input)];
        const std::string index = std::to_string(input);
        GameObject& row = kit.Picture(menu, "UpgradeBox" + index,
                                      {0.0f, 360.0f - 370.0f * static_cast<float>(input)},
                                      {660.0f, 300.0f}, "panel", kStripColour)
                              .gameObject();
        UpgradeBox& upgrade = row.AddComponent<UpgradeBox>();
        upgrade.boxNum = input;

        kit.Picture(&row, "IconBack", {-250.0f, 36.0f}, {124.0f, 124.0f}, "portraitBack");
        if (input == 1) {
            // Two of the same fish: the double catch.
            kit.Picture(&row, "Icon2", {-238.0f, 54.0f}, {84.0f, 63.0f}, about.icon);
            kit.Picture(&row, "Icon", {-262.0f, 20.0f}, {84.0f, 63.0f}, about.icon);
        } else {
            kit.Picture(&row, "Icon", {-250.0f, 36.0f}, {92.0f, 92.0f}, about.icon);
        }
        upgrade.LevelText =
            &kit.Label(&row, "LevelText", {-250.0f, -84.0f}, {140.0f, 40.0f}, "", 28.0f, kTextDark);
        LeftLabel(kit, &row, "Title", {kTextLeft, 100.0f}, {470.0f, 44.0f}, about.title, 34.0f,
                  kTextDark);
        LeftLabel(kit, &row, "About", {kTextLeft, 60.0f}, {480.0f, 34.0f}, about.about, 22.0f,
                  kTextSoft);
        upgrade.PerText = &LeftLabel(kit, &row, "PerText", {kTextLeft, -40.0f}, {120.0f, 48.0f}, "",
                                     34.0f, kTextDark);
        kit.Picture(&row, "Arrow", {-25.0f, -40.0f}, {36.0f, 36.0f}, "arrow")
            .gameObject()
            .transform()
            .localRotation = 90.0f;
        upgrade.NextPerText = &LeftLabel(kit, &row, "NextPerText", {5.0f, -40.0f}, {120.0f, 48.0f},
                                         "", 34.0f, Palette::kTextGreen);

        UpgradeBox* self = &upgrade;
        engine::Button& button =
            kit.MakeButton(&row, "Upgrade" + index, {225.0f, -45.0f}, {180.0f, 140.0f},
                           "buttonGreen", "", [self] { self->Upgrade(); });
        GameObject* up = &button.gameObject();
        upgrade.UpButton = &button;
        kit.Label(up, "Text", {0.0f, 42.0f}, {170.0f, 40.0f}, "Upgrade", 28.0f).outline = 2.0f;
        upgrade.GoldPriceText =
            &PriceTag(kit, up, "GetGoldBtn", {0.0f, 0.0f}, "gold", 28.0f, Color::White());
        upgrade.GetGoldBtn = up->FindChild("GetGoldBtn");
        upgrade.IcePriceText =
            &PriceTag(kit, up, "GetIceBtn", {0.0f, -40.0f}, "ice", 28.0f, Color::White());
        upgrade.GetIceBtn = up->FindChild("GetIceBtn");
    }
}

}  // namespace

void BuildStorage(SceneContext& ctx) {
    if (ctx.gm->fishColor.empty())
        ctx.gm->fishColor.assign(Palette::kGrade.begin(), Palette::kGrade.end());
    BuildStorageMenu(ctx);
    BuildUpgradeMenu(ctx);
}

}  // namespace icefish

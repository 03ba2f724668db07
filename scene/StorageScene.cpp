#include <algorithm>
#include <array>
#include <string>

#include "art/Palette.h"
#include "core/GameManager.h"
#include "engine/RectSize.h"
#include "scene/MenuTable.h"
#include "scene/SceneContext.h"
#include "services/ADSManager.h"
#include "storage/BoxesMenu.h"
#include "storage/StoreBox.h"
#include "ui/PlaceWhen.h"
#include "ui/PopupManager.h"
#include "ui/ShowWhen.h"

namespace icefish {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kGaugeColour = Palette::kIceDeep;

// The sheet, from the top: the title bar, the capacity strip, the grid of boxes (four tiles a
// row, five rows), and at the foot the strip where the selected box's sale or opening shows.
// All of it hangs from the sheet's edges, so the sheet's size in the menu table is the one
// number that makes it taller or shorter: the rows close up, down to touching.
constexpr float kStripFromTop = 128.0f;
constexpr Vector2 kStripSize{660.0f, 84.0f};
constexpr int kColumns = 4;
constexpr Vector2 kTileSize{150.0f, 150.0f};
constexpr float kTilePitch = 160.0f;
constexpr float kFirstRowFromTop = 248.0f;
constexpr float kDetailFromBottom = 140.0f;
constexpr Vector2 kDetailSize{660.0f, 200.0f};
constexpr float kGridFoot = 17.0f;  // between the last row and the details strip

// Where the grid's rows are in a sheet of this size.
struct GridRows {
    float firstY;
    float pitch;
};
GridRows RowsIn(const Window& sheet) {
    const int rows = (kBoxCount + kColumns - 1) / kColumns;
    const float first = sheet.FromTop(kFirstRowFromTop).y;
    const float lowest =
        sheet.FromBottom(kDetailFromBottom + kDetailSize.y * 0.5f + kGridFoot + kTileSize.y * 0.5f)
            .y;
    const float fits = (first - lowest) / static_cast<float>(rows - 1);
    return {first, std::clamp(fits, kTileSize.y, kTilePitch)};
}

// The strip at the top: capacity of every box now and after the next step, and its gem price.
void BuildCapacityStrip(SceneContext& ctx, const Window& sheet, BoxesMenu& boxes) {
    SceneKit& kit = ctx.kit;
    BoxesMenu* self = &boxes;
    GameObject& strip = kit.Picture(&sheet.panel, "Capacity", sheet.FromTop(kStripFromTop),
                                    kStripSize, "panel", Palette::kSnowShade)
                            .gameObject();
    kit.Label(&strip, "Caption", {-200.0f, 14.0f}, {240.0f, 36.0f}, "Box capacity", 26.0f,
              Palette::kTextDark, engine::TextAlign::Left)
        .color = Palette::kTextSoftOnShade;
    // Wide enough for four-digit boxes: "9999 > 10000".
    boxes.UpgradePerText = &kit.Label(&strip, "UpgradePerText", {-170.0f, -20.0f}, {300.0f, 40.0f},
                                      "", 30.0f, Palette::kTextDark, engine::TextAlign::Left);
    engine::Button& upgrade = kit.MakeButton(&strip, "BoxUpgrade", {190.0f, 0.0f}, {250.0f, 76.0f},
                                             "buttonBlue", "", [self] { self->BoxUpgrade(); });
    kit.Label(&upgrade.gameObject(), "Text", {-62.0f, 0.0f}, {110.0f, 40.0f}, "+1", 30.0f).outline =
        2.0f;
    boxes.UpgradePriceText = &kit.PriceTag(&upgrade.gameObject(), "UpgradePrice", {40.0f, 0.0f},
                                           "dia", 28.0f, Color::White());
    GreyWhenOff(ctx, upgrade.gameObject(),
                [self] { return BoxesMenu::MayChangeBoxes() && self->CanPayUpgrade(); });
    // The tutorial leaves the capacity for later: the strip shows once it is over, and its place
    // holds the arrow to the first box meanwhile.
    ShowWhen& shown = ctx.menus->AddComponent<ShowWhen>();
    shown.target = &strip;
    GameManager* gm = ctx.gm;
    shown.condition = [gm] { return gm->toturialEnd; };
}

void BuildTile(SceneContext& ctx, const Window& sheet, BoxesMenu& boxes, int box) {
    SceneKit& kit = ctx.kit;
    const int column = (box - 1) % kColumns;
    const int row = (box - 1) / kColumns;
    const GridRows rows = RowsIn(sheet);
    const Vector2 pos{-1.5f * kTilePitch + kTilePitch * static_cast<float>(column),
                      rows.firstY - rows.pitch * static_cast<float>(row)};
    const std::string index = std::to_string(box);

    engine::Image& back = kit.Picture(&sheet.panel, "StoreBox" + index, pos, kTileSize, "box");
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
void BuildDetails(SceneContext& ctx, const Window& sheet, BoxesMenu& boxes) {
    SceneKit& kit = ctx.kit;
    BoxesMenu* self = &boxes;
    GameObject* menu = &sheet.panel;
    const Vector2 detailCentre = sheet.FromBottom(kDetailFromBottom);
    kit.Label(menu, "Hint", detailCentre, {600.0f, 60.0f}, "Tap a box to sell its fish.", 28.0f,
              Palette::kTextSoftOnShade);

    engine::Image& sell = kit.Panel(menu, "SellBox", detailCentre, kDetailSize, "panelWood");
    GameObject* sellBox = &sell.gameObject();
    boxes.SellBox = sellBox;
    kit.Picture(sellBox, "FishBack", {-240.0f, 0.0f}, {150.0f, 150.0f}, "box");
    boxes.FishImage = &kit.Picture(sellBox, "FishImage", {-240.0f, 6.0f}, {120.0f, 80.0f}, "fish1");
    boxes.FishImage->preserveAspect = true;
    boxes.FishCntText = &kit.Label(sellBox, "FishCntText", {-68.0f, 0.0f}, {160.0f, 56.0f}, "",
                                   36.0f, Color::White(), engine::TextAlign::Left);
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

    engine::Image& open = kit.Panel(menu, "OpenBox", detailCentre, kDetailSize, "panelWood");
    GameObject* openBox = &open.gameObject();
    boxes.OpenBox = openBox;
    kit.Picture(openBox, "Lock", {-260.0f, 0.0f}, {80.0f, 80.0f}, "lock");
    kit.Label(openBox, "Caption", {-128.0f, 0.0f}, {160.0f, 80.0f}, "Locked box", 28.0f,
              Color::White(), engine::TextAlign::Left)
        .outline = 2.0f;
    engine::Button& buy = kit.MakeButton(openBox, "BoxOpen", {60.0f, 0.0f}, {200.0f, 120.0f},
                                         "buttonBlue", "", [self] { self->BoxOpen(); });
    kit.Label(&buy.gameObject(), "Text", {0.0f, 28.0f}, {190.0f, 44.0f}, "Open", 32.0f).outline =
        2.0f;
    boxes.BoxOpenDiaText = &kit.PriceTag(&buy.gameObject(), "BoxOpenDia", {0.0f, -22.0f}, "dia",
                                         30.0f, Color::White());
    GreyWhenOff(ctx, buy.gameObject(),
                [self] { return BoxesMenu::MayChangeBoxes() && self->CanPayOpen(); });
    ADSManager* ads = ctx.ads;
    engine::Button& free = kit.MakeButton(openBox, "AdsReward0", {235.0f, 0.0f}, {150.0f, 120.0f},
                                          "buttonGold", "", [ads] { ads->AdsReward(0); });
    boxes.AdsOpenBtn = &free.gameObject();
    GreyWhenOff(ctx, free.gameObject(), [] { return BoxesMenu::MayChangeBoxes(); });
    kit.Picture(boxes.AdsOpenBtn, "Icon", {0.0f, 22.0f}, {52.0f, 52.0f}, "iconGame");
    kit.Label(boxes.AdsOpenBtn, "Text", {0.0f, -30.0f}, {140.0f, 40.0f}, "Free", 30.0f).outline =
        2.0f;
    openBox->SetActive(false);
}

// While the first guest is served (tutorial steps 4 and 5) the sheet sits lower, its top under
// the counter, with its foot tucked under the menu bar.
void LowerForTheFirstGuest(SceneContext& ctx, const Window& sheet) {
    const engine::Vector3 at = sheet.panel.transform().localPosition;
    const Vector2 usual{at.x, at.y};
    const float drop = usual.y + sheet.top() - SceneContext::kCounterBand.bottom;
    PlaceWhen& place = ctx.menus->AddComponent<PlaceWhen>();
    place.target = &sheet.panel;
    place.usual = usual;
    place.moved = {usual.x, usual.y - drop};
    GameManager* gm = ctx.gm;
    place.condition = [gm] { return !gm->toturialEnd && (gm->tutorial == 4 || gm->tutorial == 5); };
}

void BuildStorageMenu(SceneContext& ctx) {
    const Window sheet = BuildMenuWindow(ctx, kStoreMenu);
    GameObject* menu = &sheet.panel;
    BoxesMenu& boxes = menu->AddComponent<BoxesMenu>();
    boxes.GoldPrefab = ctx.goodsPrefab[SceneContext::kGold];
    boxes.RainbowPrefab = ctx.goodsPrefab[SceneContext::kRainbowFish];
    boxes.GetTargetTran = {ctx.counterPos[SceneContext::kGold],
                           ctx.counterPos[SceneContext::kRainbowFish]};
    BuildCapacityStrip(ctx, sheet, boxes);
    for (int box = 1; box <= kBoxCount; ++box) BuildTile(ctx, sheet, boxes, box);
    BuildDetails(ctx, sheet, boxes);
    LowerForTheFirstGuest(ctx, sheet);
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

/*
 * Builds the fishing part of the game world: the ice field, ten fishing holes, the popup for a
 * hole and the menu that chooses an employee. The builders create nodes through the scene kit and
 * store pointers to them in the components' fields, while buttons call back into those components.
 * What shows later is partly decided by ShowWhen conditions that read the GameManager. The fish
 * templates and both popups are built before the holes, because the holes receive pointers to
 * them.
 */
#include <algorithm>
#include <array>
#include <string>

#include "art/Palette.h"
#include "core/GameLimits.h"
#include "core/GameManager.h"
#include "core/GameStates.h"
#include "employees/EmplBox.h"
#include "employees/EmplSelectMenu.h"
#include "engine/RectSize.h"
#include "fishing/Fish.h"
#include "fishing/FishPoint.h"
#include "fishing/HoleManager.h"
#include "fishing/HolePopup.h"
#include "scene/SceneContext.h"
#include "ui/ShowWhen.h"

namespace icefish {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kTextDark = Palette::kTextDark;
constexpr Color kFishingFill = Palette::kIceBlue;
constexpr Color kBaitFill = Palette::kOrange;
constexpr Color kPriceGold = Palette::kTextGold;
constexpr Color kPlate = Palette::kPanelDark;

// Drawing orders in the world, back to front.
constexpr int kGroundOrder = -100;
// Snow banks use this order and trees two more, so at -48 the trees stand in front of the banks
// and both lie over the ice at -100.
constexpr int kDecorOrder = -50;
constexpr int kHoleOrder = 2;
constexpr int kEmplOrder = 4;
// Above the hole and the employee, so that the lock's cover hides what stands at a closed hole.
constexpr int kLockOrder = 6;
constexpr int kFishOrder = 10;  // plus the slot, up to 39
// Starts above the highest fish order, 39, so a full pile cannot cover the gauges or the count
// plate.
constexpr int kGaugeOrder = 44;
constexpr int kLabelOrder = 46;

constexpr float kWorldFont = 0.18f;

// The holes' places: four on the left part (the counter sits above them) and six on the right.
constexpr std::array<Vector2, 10> kHolePos{{{-1.15f, 0.95f},
                                            {1.15f, 0.95f},
                                            {-1.15f, -2.72f},
                                            {1.15f, -2.72f},
                                            {3.85f, 2.95f},
                                            {5.75f, 2.95f},
                                            {3.85f, 0.1f},
                                            {5.75f, 0.1f},
                                            {3.85f, -2.72f},
                                            {5.75f, -2.72f}}};

// Inside a hole, relative to its centre.
constexpr Vector2 kIcePos{0.3f, 0.0f};
constexpr Vector2 kIceSize{1.15f, 0.7f};
// High enough that a column of ten caught fish stops below the employee's boots.
constexpr Vector2 kEmplPos{-0.4f, 0.4f};
constexpr Vector2 kEmplSize{0.75f, 0.9f};
// Height of the gauge row above the hole's centre. BuildHolePopup derives the hole's top edge from
// it as well, so a change here also moves that edge.
constexpr float kGaugeY = 0.95f;
constexpr Vector2 kPileBase{-0.5f, -1.15f};
// Height of the count line under the pile. The hole's bottom edge in BuildHolePopup follows from
// it too.
constexpr float kCountY = -1.42f;

// Joins a name and a number: "Hole" and 3 give "Hole3". It serves for object names and for sprite
// names alike, so those sprites must be numbered in the same way.
std::string Numbered(const char* name, int n) {
    return name + std::to_string(n);
}

// A world control: a box that catches taps, with nothing drawn.
engine::Button& WorldButton(SceneKit& kit, GameObject* parent, std::string name, Vector2 pos,
                            Vector2 size, std::function<void()> onClick) {
    GameObject& object = kit.Node(parent, std::move(name), pos);
    // The node has no picture, so the tap area has to be given as a size of its own.
    object.AddComponent<engine::RectSize>(size.x, size.y);
    engine::Button& button = object.AddComponent<engine::Button>();
    button.onClick = std::move(onClick);
    return button;
}

// The ice is 10.4 wide and centred on x = 2.5, so it runs from -2.7 to 7.7 and lies under both
// groups of holes, whose centres go from -1.15 to 5.75.
void BuildGround(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    GameObject& ground = kit.Node(ctx.world, "IceField");
    kit.WorldSprite(&ground, "Ice", {2.5f, 0.0f}, {10.4f, 10.8f}, "iceField", kGroundOrder);
    // Snow and trees frame the field and fill the seam between the two parts.
    constexpr std::array<Vector2, 5> kTrees{
        {{2.5f, 1.9f}, {2.5f, -3.55f}, {-2.3f, -3.85f}, {7.3f, -3.85f}, {7.3f, 0.6f}}};
    for (std::size_t i = 0; i < kTrees.size(); ++i) {
        kit.WorldSprite(&ground, Numbered("Tree", static_cast<int>(i)), kTrees[i], {0.8f, 1.1f},
                        "tree", kDecorOrder + 2);
    }
    constexpr std::array<Vector2, 7> kBanks{{{2.5f, -0.95f},
                                             {-1.4f, -4.2f},
                                             {0.9f, -4.2f},
                                             {3.6f, -4.2f},
                                             {6.2f, -4.2f},
                                             {2.5f, 3.6f},
                                             {-2.35f, -1.0f}}};
    for (std::size_t i = 0; i < kBanks.size(); ++i) {
        kit.WorldSprite(&ground, Numbered("SnowBank", static_cast<int>(i)), kBanks[i], {1.2f, 0.5f},
                        "snowBank", kDecorOrder);
    }
}

// One inactive template per fish kind, copied onto a pile for every catch.
std::array<GameObject*, 24> BuildFishPrefabs(SceneContext& ctx) {
    GameObject& templates = ctx.kit.Node(ctx.world, "FishPrefabs");
    templates.MarkTemplate();
    std::array<GameObject*, 24> prefabs{};
    for (int kind = 0; kind < 24; ++kind) {
        // The array index is the fish kind. Kind 0 borrows the picture of kind 1, since the
        // numbered fish sprites are used from 1 upwards; this keeps a template in each of the 24
        // places.
        engine::SpriteRenderer& sprite =
            ctx.kit.WorldSprite(&templates, Numbered("FishPrefab", kind), {}, {0.42f, 0.32f},
                                kind == 0 ? "fish1" : Numbered("fish", kind), kFishOrder);
        sprite.gameObject().AddComponent<Fish>();
        sprite.gameObject().SetActive(false);
        prefabs[static_cast<std::size_t>(kind)] = &sprite.gameObject();
    }
    return prefabs;
}

// The gauge line above a hole and the plate under its pile; one set for fishing, one for the bait
// recharge, so that each shows only in its own state.
GameObject& GaugeGroup(SceneKit& kit, GameObject& hole, const char* name, const char* icon,
                       Color fill, engine::Image*& bar, engine::Text*& label) {
    // The bar and the label are handed back through the reference parameters, which BuildHole
    // binds directly to fields of its FishPoint. The group itself is the return value, so that it
    // can be switched as a whole.
    GameObject& group = kit.Node(&hole, name);
    // The row runs from the timer icon to the bait count, clear of the next hole's row and of
    // the round buttons at the right edge.
    kit.WorldSprite(&group, "Icon", {-0.66f, kGaugeY}, {0.26f, 0.26f}, icon, kGaugeOrder);
    GameObject& line =
        kit.WorldSprite(&group, "Line", {-0.18f, kGaugeY}, {0.7f, 0.2f}, "", kGaugeOrder)
            .gameObject();
    // An alpha of zero keeps the line itself from being seen; it remains as the parent that holds
    // the bar and the time in place.
    line.GetComponent<engine::SpriteRenderer>()->color = Color::Hex(0x0E2F57, 0.0f);
    bar = &kit.Gauge(&line, "Bar", {}, {0.68f, 0.16f}, fill);
    label = &kit.WorldLabel(&line, "Time", {0.0f, 0.0f}, {0.68f, 0.2f}, "", 0.15f, kLabelOrder);
    kit.WorldSprite(&group, "BaitIcon", {0.3f, kGaugeY}, {0.22f, 0.22f}, "iconBait", kGaugeOrder);
    // The plate lies above the fish and below the store icon and the count text, which use the
    // label order.
    engine::SpriteRenderer& plate = kit.WorldSprite(&group, "CountPlate", {0.0f, kCountY},
                                                    {0.92f, 0.26f}, "panelDark", kGaugeOrder);
    plate.color = kPlate;
    kit.WorldSprite(&group, "StoreIcon", {-0.34f, kCountY}, {0.22f, 0.22f}, "iconStore",
                    kLabelOrder);
    // Both groups of a hole occupy the same place, so they start hidden until one of them is
    // wanted.
    group.SetActive(false);
    return group;
}

// Builds hole n, which must be 0 to 9 to have a place in kHolePos. The lambdas keep a raw pointer
// to the FishPoint; the buttons that hold them are children of the same hole. The rainbow prefab
// and the counter position are copied from the context, so both have to be set there first. The
// popup pointers are not filled here but by BuildFishing.
FishPoint& BuildHole(SceneContext& ctx, int n, const std::array<GameObject*, 24>& fishPrefabs) {
    SceneKit& kit = ctx.kit;
    const Vector2 at = kHolePos[static_cast<std::size_t>(n)];
    GameObject& hole = kit.Node(ctx.world, Numbered("Hole", n), at);
    FishPoint& point = hole.AddComponent<FishPoint>();
    FishPoint* self = &point;
    point.holeNum = n;
    point.FishPrefab = fishPrefabs;
    point.RainbowPrefab = ctx.goodsPrefab[SceneContext::kRainbowFish];
    point.GetTargetTran2 = ctx.counterPos[SceneContext::kRainbowFish];

    kit.WorldSprite(&hole, "Ice", kIcePos, kIceSize, "hole", kHoleOrder);
    // Fish start at the middle of the ice opening, while the pile's base lies below it and to the
    // left. Both are empty nodes that serve as positions.
    point.FishSpwnPos = &kit.Node(&hole, "FishSpwnPos", kIcePos);
    point.FishBoxPos = &kit.Node(&hole, "FishBoxPos", kPileBase);
    // The mark where the pile lies shows under a pile.
    engine::SpriteRenderer& slot = kit.WorldSprite(&hole, "PileSlot", {0.0f, kPileBase.y - 0.05f},
                                                   {1.6f, 0.42f}, "pileSlot", kHoleOrder);
    // The condition sits on the hole and not on the mark it switches, so hiding the mark does not
    // switch off the component that must show it again.
    ShowWhen& slotShown = hole.AddComponent<ShowWhen>();
    slotShown.target = &slot.gameObject();
    slotShown.condition = [n] {
        const GameManager& gm = *GameManager::Instance();
        return gm.holeSts[At(n)] == kHoleOpen && gm.holeFishCnt[At(n)] > 0;
    };
    // Collected fish head for the storage button at the lower left of the screen.
    const float partX = at.x < 2.5f ? 0.0f : 5.0f;
    // The node is a child of the hole, so the hole's own position is subtracted to reach a fixed
    // world point. Hole 5 at (5.75, 2.95) is in the right part, so the target is (3.05, -4.9) and
    // the local offset (-2.7, -7.85). Hole 0 aims at (-1.95, -4.9), five units further left, as
    // the two parts are five units apart.
    point.GetTargetTran = &kit.Node(&hole, "GetTargetTran", Vector2{partX - 1.95f, -4.9f} - at);

    // The tap box covers y from -0.25 to 0.85 around the hole. It overlaps the top of the collect
    // box below, which ends at -0.055.
    WorldButton(kit, &hole, Numbered("ClickHole", n), {0.0f, 0.3f}, {1.7f, 1.1f},
                [self] { self->ClickHole(); });

    // The employee and the empty place share one position, size and drawing order, so they would
    // cover each other if both showed. The second therefore starts hidden.
    point.EmplObj =
        &kit.WorldSprite(&hole, "Empl", kEmplPos, kEmplSize, "empl1", kEmplOrder).gameObject();
    engine::SpriteRenderer& nobody =
        kit.WorldSprite(&hole, "NotEmpl", kEmplPos, kEmplSize, "emplNone", kEmplOrder);
    nobody.color = Color::White();
    point.NotEmplObj = &nobody.gameObject();
    point.NotEmplObj->SetActive(false);

    // Both groups come from the same builder and differ in icon, fill colour and the fields they
    // fill, so a change to the gauge's layout applies to both states.
    point.FishingObj = &GaugeGroup(kit, hole, "Fishing", "iconTimer", kFishingFill,
                                   point.FishingCoolBar, point.FishingCoolText);
    point.BaitChargeObj = &GaugeGroup(kit, hole, "BaitCharge", "iconBait", kBaitFill,
                                      point.BaitCoolBar, point.BaitCoolText);
    // The bait count belongs to the hole and not to a gauge group, so switching between the groups
    // leaves it alone.
    point.BaitCntText = &kit.WorldLabel(&hole, "BaitCntText", {0.75f, kGaugeY}, {0.6f, 0.24f}, "",
                                        kWorldFont, kLabelOrder);
    // The label's box begins at x = 0.45 and the bait icon ends at 0.41, so left alignment puts
    // the number directly behind the icon whatever its length.
    point.BaitCntText->align = engine::TextAlign::Left;

    // The pile is the collect control: a tap on it stores the fish. A hole that is not open, or
    // open with nobody at it and nothing caught, has no pile to collect: there a tap is the
    // hole's.
    engine::Button& collect = WorldButton(kit, &hole, Numbered("GetFish", n), {0.0f, -0.78f},
                                          {1.6f, 1.45f}, [self] { self->GetFish(); });
    // As with the mark above, the condition is held by the hole so that it outlasts the hiding of
    // its target. An employee at an open hole is enough to show the control, even before anything
    // is caught.
    ShowWhen& pileShown = hole.AddComponent<ShowWhen>();
    pileShown.target = &collect.gameObject();
    pileShown.condition = [n] {
        const GameManager& gm = *GameManager::Instance();
        return gm.holeSts[At(n)] == kHoleOpen &&
               (gm.holeEmpl[At(n)] != 0 || gm.holeFishCnt[At(n)] > 0);
    };
    point.FishCntText = &kit.WorldLabel(&hole, "FishCntText", {0.16f, kCountY}, {0.64f, 0.24f}, "",
                                        kWorldFont, kLabelOrder);

    // Cover and price button share one parent, so the locked look goes on and off with a single
    // switch. The cover is slightly larger than the ice opening, 1.25 by 0.78 against 1.15 by 0.7,
    // and so leaves no rim of it visible.
    GameObject& lock = kit.Node(&hole, "Lock");
    kit.WorldSprite(&lock, "Cover", kIcePos, {1.25f, 0.78f}, "holeLocked", kLockOrder);
    engine::SpriteRenderer& buy = kit.WorldSprite(&lock, Numbered("OpenHole", n), {0.0f, -0.5f},
                                                  {1.15f, 0.42f}, "buttonGold", kLockOrder + 2);
    // The tap size repeats the sprite's size, so the two should be changed together. The button
    // spans y from -0.71 to -0.29, just below the hole's tap box. It does lie within the collect
    // box, but that one is hidden while the hole is not open.
    buy.gameObject().AddComponent<engine::RectSize>(1.15f, 0.42f);
    buy.gameObject().AddComponent<engine::Button>().onClick = [self] { self->OpenHole(); };
    kit.WorldSprite(&buy.gameObject(), "Gold", {-0.34f, 0.0f}, {0.28f, 0.28f}, "gold",
                    kLockOrder + 3);
    point.OpenPriceText = &kit.WorldLabel(&buy.gameObject(), "OpenPriceText", {0.17f, 0.0f},
                                          {0.66f, 0.3f}, "", 0.22f, kLockOrder + 4, kPriceGold);
    // The button is lit only if opening is permitted at present and the price can be paid. The
    // first test is static and general; the second asks this particular hole.
    GreyWhenOff(ctx, buy.gameObject(),
                [self] { return FishPoint::MayOpen() && self->CanPayOpen(); });
    point.LockObj = &lock;
    lock.SetActive(false);
    return point;
}

// A currency icon with its amount, in a row of prices.
GameObject& Price(SceneKit& kit, GameObject* parent, std::string name, Vector2 pos,
                  const char* icon, engine::Image*& image, engine::Text*& text) {
    // The node is returned for showing and hiding the price as a whole; the icon and the amount
    // come back through the references.
    GameObject& price = kit.Node(parent, std::move(name), pos);
    image = &kit.Picture(&price, "Icon", {-34.0f, 0.0f}, {40.0f, 40.0f}, icon);
    image->preserveAspect = true;
    text = &kit.Label(&price, "Text", {30.0f, 0.0f}, {70.0f, 40.0f}, "", 26.0f, Color::White(),
                      engine::TextAlign::Left);
    text->outline = 2.0f;
    return price;
}

HolePopup& BuildHolePopup(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    GameObject& root = kit.Node(ctx.popups, "HolePopup");
    HolePopup& popup = root.AddComponent<HolePopup>();
    HolePopup* self = &popup;
    // The hole, from the anchor its tap gives (half a unit left of its middle, one up): from the
    // top of its gauge line to the foot of the count under its pile.
    popup.holeMiddleX = 0.5f;
    // Converts heights measured from the hole's centre to heights measured from the anchor, which
    // is one unit higher. The top is 0.95 + 0.15 - 1 = 0.1.
    popup.holeTopY = kGaugeY + 0.15f - 1.0f;
    // Half the count plate's height, 0.13, is taken off to reach its lower edge: -1.42 - 0.13 - 1
    // = -2.55.
    popup.holeBottomY = kCountY - 0.13f - 1.0f;
    constexpr Vector2 kSize{460.0f, 420.0f};
    // The popup component sits on the root and the visible window is a child of it. The root is
    // passed as the owner, and it is the root that is switched off at the end.
    const Window window = BuildWindow(ctx, &root,
                                      {.name = "Panel",
                                       .size = kSize,
                                       .close = [self] { self->ClosePopup(); },
                                       .owner = &root,
                                       .titleSize = 34.0f});
    GameObject& panel = window.panel;
    // The window's title doubles as the place for the employee's name, so the window is built
    // without a title text.
    popup.EmplNameText = &window.title;
    popup.Popup = &panel;

    // The employee: portrait and level.
    kit.Picture(&panel, "Frame", {-150.0f, 100.0f}, {96.0f, 96.0f}, "portraitFrame");
    popup.EmplImage = &kit.Picture(&panel, "EmplImage", {-150.0f, 102.0f}, {80.0f, 80.0f}, "empl1");
    popup.EmplImage->preserveAspect = true;
    popup.EmplLevelText = &kit.Label(&panel, "EmplLevelText", {56.0f, 100.0f}, {280.0f, 44.0f}, "",
                                     34.0f, kTextDark, engine::TextAlign::Left);

    // The next level's prices, and the buttons.
    popup.GoodsObj1 =
        &kit.Picture(&panel, "GoodsObj1", {-110.0f, 20.0f}, {170.0f, 54.0f}, "gaugeBack", kPlate)
             .gameObject();
    // This wider plate backs two prices, the ice at x = 35 and the fish at x = 150; the first
    // plate backs the gold alone.
    popup.GoodsObj2 =
        &kit.Picture(&panel, "GoodsObj2", {100.0f, 20.0f}, {220.0f, 54.0f}, "gaugeBack", kPlate)
             .gameObject();
    // Price always hands back its icon, but only the third one is kept, in LevelUpPriceImage3. The
    // first two calls write theirs here, and nothing reads it.
    engine::Image* ignored = nullptr;
    popup.LevelUpPriceObj1 = &Price(kit, &panel, "LevelUpPriceObj1", {-110.0f, 20.0f}, "gold",
                                    ignored, popup.LevelUpPriceText1);
    popup.LevelUpPriceObj2 = &Price(kit, &panel, "LevelUpPriceObj2", {35.0f, 20.0f}, "ice", ignored,
                                    popup.LevelUpPriceText2);
    popup.LevelUpPriceObj3 = &Price(kit, &panel, "LevelUpPriceObj3", {150.0f, 20.0f}, "fish13",
                                    popup.LevelUpPriceImage3, popup.LevelUpPriceText3);

    popup.LevelUpButton =
        &kit.MakeButton(&panel, "EmplLevelUp", {0.0f, -62.0f}, {280.0f, 84.0f}, "buttonGreen",
                        popup.levelUpCaption, [self] { self->EmplLevelUp(); });
    // This relies on MakeButton naming its caption object "Text". The result is used without a
    // null check, so renaming that child would break the line.
    popup.LevelUpText =
        popup.LevelUpButton->gameObject().FindChild("Text")->GetComponent<engine::Text>();
    kit.Picture(&popup.LevelUpButton->gameObject(), "Icon", {-110.0f, 0.0f}, {44.0f, 44.0f},
                "iconLevelUp");
    kit.MakeButton(&panel, "ChangeEmpl", {-105.0f, -152.0f}, {200.0f, 72.0f}, "buttonBlue",
                   "Change", [self] { self->ChangeEmpl(); });
    kit.MakeButton(&panel, "CancelEmpl", {105.0f, -152.0f}, {200.0f, 72.0f}, "buttonRed", "Remove",
                   [self] { self->CancelEmpl(); });
    root.SetActive(false);
    return popup;
}

constexpr Vector2 kCardSize{332.0f, 118.0f};
constexpr std::array<Color, 4> kGradeColour = Palette::kGrade;

// Builds the card of employee e, which also serves as the index into the GameManager's employee
// tables, so those must be filled beforehand. The row gets no position here; the places are kept
// in the menu's rowSlots.
void BuildEmplRow(SceneKit& kit, const GameManager& gm, GameObject* list, EmplSelectMenu& menu,
                  int e) {
    GameObject& row = kit.Node(list, Numbered("EmplBox", e));
    EmplBox& box = row.AddComponent<EmplBox>();
    box.emplSelectMenu = &menu;
    EmplBox* self = &box;
    // The whole card is the button, and portrait, figures and chances are its children, so they
    // are greyed together with it.
    box.SelectButton = &kit.MakeButton(&row, Numbered("SelectEmpl", e), {}, kCardSize, "panel", "",
                                       [self] { self->SelectEmpl(); });
    GameObject* card = &box.SelectButton->gameObject();

    // The portrait with the name under it on the left; the stats, the kinds it fishes and the
    // catch chances (two by two, as four do not fit on a line) on the right.
    kit.Picture(card, "Frame", {-120.0f, 14.0f}, {70.0f, 70.0f}, "portraitFrame");
    box.EmplImage =
        &kit.Picture(card, "EmplImage", {-120.0f, 16.0f}, {56.0f, 56.0f}, Numbered("empl", e));
    box.EmplImage->preserveAspect = true;
    box.EmplNameText =
        &kit.Label(card, "EmplNameText", {-120.0f, -37.0f}, {90.0f, 26.0f}, "", 20.0f, kTextDark);

    // Pairs an icon and its place with the EmplBox field that receives the label. The member
    // pointer lets one loop fill three different fields.
    struct Stat {
        const char* icon;
        float x;
        engine::Text* EmplBox::*text;
    };
    constexpr std::array<Stat, 3> kStats{{{"iconTimer", -58.0f, &EmplBox::EmplSpeedText},
                                          {"box", 32.0f, &EmplBox::EmplBoxSizeText},
                                          {"iconBait", 102.0f, &EmplBox::EmplBaitCntText}}};
    for (const Stat& stat : kStats) {
        kit.Picture(card, std::string("Icon") + stat.icon, {stat.x, 36.0f}, {26.0f, 26.0f},
                    stat.icon)
            .preserveAspect = true;
        // The text is 64 wide and centred 50 to the right of the icon's middle, so it begins at
        // 18, five past the icon's edge at 13.
        box.*stat.text = &kit.Label(card, std::string("Text") + stat.icon, {stat.x + 50.0f, 36.0f},
                                    {64.0f, 28.0f}, "", 22.0f, kTextDark, engine::TextAlign::Left);
    }
    for (std::size_t i = 0; i < box.CanFishObj.size(); ++i) {
        engine::Image& fish =
            kit.Picture(card, Numbered("CanFish", static_cast<int>(i)),
                        {-56.0f + 38.0f * static_cast<float>(i), 11.0f}, {34.0f, 25.0f}, "fish9");
        fish.preserveAspect = true;
        box.CanFishObj[i] = &fish.gameObject();
        box.CanFishImage[i] = &fish;
    }
    // The employee's grade selects the row of the catch table, which is indexed by level, then
    // employee grade, then fish grade.
    const auto g = static_cast<std::size_t>(gm.emplRate[static_cast<std::size_t>(e)]);
    // The test runs over the table's levels, so a chance that begins only at a higher level gets
    // its label from the start. A grade that is passed over gets no label here, so code that fills
    // the box must not assume one for each index.
    for (std::size_t i = 0; i < box.EmplFishPerText.size(); ++i) {
        // Only the fish grades the employee's grade ever catches.
        if (std::none_of(gm.emplFishPer.begin(), gm.emplFishPer.end(),
                         [g, i](const auto& level) { return level[g][i] >= 1; })) {
            continue;
        }
        // Places go by fish grade: 0 and 1 on the upper line, 2 and 3 on the lower, even ones on
        // the left. Grade 3 lands at (92, -39). A grade that is passed over leaves its cell empty,
        // so a given grade has the same place on each card.
        const float x = i % 2 == 0 ? -22.0f : 92.0f;
        const float y = i < 2 ? -16.0f : -39.0f;
        GameObject& entry = kit.Node(card, Numbered("EmplFishPer", static_cast<int>(i)), {x, y});
        box.EmplFishPerObj[i] = &entry;
        box.EmplFishPerText[i] =
            &kit.Label(&entry, "Text", {}, {100.0f, 24.0f}, "", 22.0f, kGradeColour[i]);
    }

    // Over the card, not inside it, so the mark is not greyed with the card.
    engine::Image& busy = kit.Picture(&row, "Working", {}, kCardSize, "panelDark",
                                      Palette::WithAlpha(Palette::kOverlay, 0.92f));
    engine::Text& busyText =
        kit.Label(&busy.gameObject(), "Text", {40.0f, 0.0f}, {220.0f, 40.0f}, "At a hole", 28.0f);
    busyText.outline = 2.0f;
    box.FishingObj = &busy.gameObject();
    box.FishingObj->SetActive(false);
    // The two lists grow together, so one index finds both the row and its box: employee e is at e
    // - 1 when the cards are built in order from 1.
    menu.EmplBoxObj.push_back(&row);
    menu.emplBoxes.push_back(&box);
}

EmplSelectMenu& BuildEmplSelectMenu(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    GameObject& root = kit.Node(ctx.popups, "EmplSelectMenu", SceneContext::kPanelCentre);
    EmplSelectMenu& menu = root.AddComponent<EmplSelectMenu>();
    EmplSelectMenu* self = &menu;
    // The last tutorial step is the choice made here: the popup stays until it is made.
    GameManager* gm = ctx.gm;
    // The gate is false only while the tutorial is unfinished and at step 10; at other times the
    // window may be closed.
    GameObject& panel = BuildWindow(ctx, &root,
                                    {.name = "Panel",
                                     .title = "Choose an Employee",
                                     .size = SceneContext::kPanelSize,
                                     .close = [self] { self->ClosePopup(); },
                                     .gate = [gm] { return gm->toturialEnd || gm->tutorial != 10; },
                                     .owner = &root,
                                     .titleSize = 34.0f})
                            .panel;
    GameObject& list = kit.Node(&panel, "List");
    constexpr int kRows = 9;
    // Fills the places line by line, left before right. The columns lie at -172 and 172, which
    // leaves 12 between cards 332 wide. Because i / 2 drops the remainder, both cards of a line
    // share one height, from 470 down to -522. The 18 places are one more than the 17 employees
    // need.
    for (int i = 0; i < 2 * kRows; ++i) {
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (kCardSize.x * 0.5f + 6.0f);
        const float y = 470.0f - 124.0f * static_cast<float>(i / 2);
        menu.rowSlots.push_back({x, y});
    }
    for (int e = 1; e <= 17; ++e) BuildEmplRow(kit, *ctx.gm, &list, menu, e);
    root.SetActive(false);
    return menu;
}

}  // namespace

// Expects the context's world, popups, goods prefabs and counter positions to be in place, since
// the builders called here read them.
void BuildFishing(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    GameManager& gm = *ctx.gm;
    // Index 0 stands for no employee and gets the empty figure, matching holeEmpl, where 0 means
    // that nobody is at the hole.
    gm.emplSprite[0] = kit.Sprite("emplNone");
    for (int e = 1; e < 18; ++e)
        gm.emplSprite[static_cast<std::size_t>(e)] = kit.Sprite(Numbered("empl", e));
    // Starts at 1, so the picture for kind 0 is left untouched here.
    for (int kind = 1; kind < 24; ++kind) {
        gm.fishSprite[static_cast<std::size_t>(kind)] = kit.Sprite(Numbered("fish", kind));
    }

    BuildGround(ctx);
    const std::array<GameObject*, 24> fishPrefabs = BuildFishPrefabs(ctx);
    HoleManager& holes = ctx.scene.CreateObject("HoleManager").AddComponent<HoleManager>();
    // One popup and one menu serve the ten holes, so whatever they hold about a hole belongs to
    // the one that opened them last.
    HolePopup& holePopup = BuildHolePopup(ctx);
    EmplSelectMenu& selectMenu = BuildEmplSelectMenu(ctx);
    for (int n = 0; n < 10; ++n) {
        FishPoint& point = BuildHole(ctx, n, fishPrefabs);
        point.HolePopupObj = &holePopup.gameObject();
        point.holePopup = &holePopup;
        point.EmplSelectMenuObj = &selectMenu.gameObject();
        point.emplSelectMenu = &selectMenu;
        // The place in HoleObj equals the hole's number, the same index that is used for holeSts
        // and the other hole tables.
        holes.HoleObj[static_cast<std::size_t>(n)] = &point.gameObject();
        SceneKit::Need(point.RainbowPrefab, "FishPoint.RainbowPrefab");
    }

    // Until its first hole is offered, the right part of the ice says what it is for.
    GameObject& sign = kit.Node(ctx.world, "FutureHolesSign", {5.0f, 0.4f});
    kit.WorldSprite(&sign, "Hole", {0.0f, 0.75f}, {1.1f, 0.73f}, "holeLocked", 5);
    kit.WorldLabel(&sign, "Text", {0.0f, 0.0f}, {4.2f, 0.4f}, "More fishing holes", 0.3f, 6);
    kit.WorldLabel(&sign, "Hint", {0.0f, -0.38f}, {4.2f, 0.34f}, "open here as your shop grows",
                   0.2f, 6);
    // Attached to the world and not to the sign, so that the test goes on while the sign is
    // hidden.
    ShowWhen& future = ctx.world->AddComponent<ShowWhen>();
    future.target = &sign;
    // Hole 4 is the first one in the right part, at x = 3.85 in kHolePos. Once its state is
    // anything but hidden, the sign makes way for the holes that share its area.
    future.condition = [] { return GameManager::Instance()->holeSts[4] == kHoleHidden; };
}

}  // namespace icefish

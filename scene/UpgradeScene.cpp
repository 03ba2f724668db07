/*
 * Builds the upgrade window: a row per upgrade, with its icon, wording, level, current and next
 * value, and a button carrying a gold and an ice price. The layout is fixed here, while the
 * changing texts start empty and are handed as pointers to the row's UpgradeBox. That component
 * also takes the button's tap and decides, through its level and payment checks, when the button
 * greys.
 */
#include <array>
#include <string>

#include "art/Palette.h"
#include "scene/MenuTable.h"
#include "scene/SceneContext.h"
#include "storage/UpgradeBox.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

using engine::GameObject;
using engine::Vector2;

// Where the texts of an upgrade row start, right of its icon.
constexpr float kTextLeft = -170.0f;

struct UpgradeRow {
    const char* title;
    const char* about;
    const char* icon;
};

// An entry's position becomes its row's boxNum, and the builder draws entry 1 with a doubled icon,
// so reordering entries would pair wording with another upgrade.
constexpr std::array<UpgradeRow, 3> kUpgradeRows{{
    {"Bait Time", "Time for a hole's bait to refill", "iconBait"},
    {"Double Catch", "Chance to land two fish at once", "fish5"},
    {"Rainbow Fish", "Chance of a rainbow fish per catch", "rainbowFish"},
}};

void BuildUpgradeMenu(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    GameObject* menu = &BuildMenuWindow(ctx, kUpgradeMenu).panel;
    for (int input = 0; input < 3; ++input) {
        const UpgradeRow& about = kUpgradeRows[static_cast<std::size_t>(input)];
        const std::string index = std::to_string(input);
        // Row centres fall at 360, -10 and -380; with rows 300 tall, that leaves gaps of 70.
        GameObject& row = kit.Picture(menu, "UpgradeBox" + index,
                                      {0.0f, 360.0f - 370.0f * static_cast<float>(input)},
                                      {660.0f, 300.0f}, "panel", Palette::kSnowShade)
                              .gameObject();
        UpgradeBox& upgrade = row.AddComponent<UpgradeBox>();
        upgrade.boxNum = input;

        kit.Picture(&row, "IconBack", {-250.0f, 36.0f}, {124.0f, 124.0f}, "portraitBack");
        if (input == 1) {
            // Two of the same fish: the double catch.
            kit.Picture(&row, "Icon2", {-238.0f, 54.0f}, {84.0f, 63.0f}, about.icon);
            // Added after Icon2 so that it lies in front: the two pictures overlap, being only 24
            // apart across and 34 down.
            kit.Picture(&row, "Icon", {-262.0f, 20.0f}, {84.0f, 63.0f}, about.icon);
        } else {
            kit.Picture(&row, "Icon", {-250.0f, 36.0f}, {92.0f, 92.0f}, about.icon);
        }
        upgrade.LevelText = &kit.Label(&row, "LevelText", {-250.0f, -84.0f}, {140.0f, 40.0f}, "",
                                       28.0f, Palette::kTextDark);
        kit.LeftLabel(&row, "Title", {kTextLeft, 100.0f}, {470.0f, 44.0f}, about.title, 34.0f,
                      Palette::kTextDark);
        kit.LeftLabel(&row, "About", {kTextLeft, 60.0f}, {480.0f, 34.0f}, about.about, 22.0f,
                      Palette::kTextSoftOnShade);
        // The value's box ends at -50, the arrow spans -43 to -7 and the next value starts at 5,
        // so there is little room to widen any of them.
        upgrade.PerText = &kit.LeftLabel(&row, "PerText", {kTextLeft, -40.0f}, {120.0f, 48.0f}, "",
                                         34.0f, Palette::kTextDark);
        kit.Picture(&row, "Arrow", {-25.0f, -40.0f}, {36.0f, 36.0f}, "arrow")
            .gameObject()
            .transform()
            .localRotation = 90.0f;
        upgrade.NextPerText = &kit.LeftLabel(&row, "NextPerText", {5.0f, -40.0f}, {120.0f, 48.0f},
                                             "", 34.0f, Palette::kTextGreen);

        // The callbacks below outlive this loop pass, so they copy a pointer to the component
        // instead of capturing the local reference.
        UpgradeBox* self = &upgrade;
        engine::Button& button =
            kit.MakeButton(&row, "Upgrade" + index, {225.0f, -45.0f}, {180.0f, 140.0f},
                           "buttonGreen", "", [self] { self->Upgrade(); });
        GameObject* up = &button.gameObject();
        upgrade.UpButton = &button;
        kit.Label(up, "Text", {0.0f, 42.0f}, {170.0f, 40.0f}, "Upgrade", 28.0f).outline = 2.0f;
        upgrade.GoldPriceText =
            &kit.PriceTag(up, "GetGoldBtn", {0.0f, 0.0f}, "gold", 28.0f, engine::Color::White());
        // PriceTag returns only the text, so the tag's object is looked up by name; both strings
        // must match, and the tag must exist first.
        upgrade.GetGoldBtn = up->FindChild("GetGoldBtn");
        upgrade.IcePriceText =
            &kit.PriceTag(up, "GetIceBtn", {0.0f, -40.0f}, "ice", 28.0f, engine::Color::White());
        upgrade.GetIceBtn = up->FindChild("GetIceBtn");
        // At the top level the button is switched off and greys by itself.
        GreyWhenOff(ctx, *up, [self] { return !self->HasNextLevel() || self->CanPay(); });
    }
}

}  // namespace

void BuildUpgrades(SceneContext& ctx) {
    BuildUpgradeMenu(ctx);
}

}  // namespace icefish

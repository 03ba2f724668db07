/*
 * Builds the screens that hand out rewards: the fish book, the daily rewards, the lucky wheel, the
 * gem shop and the timing mini game. Each builder makes a window, adds the component that runs it,
 * and fills that component's references with the pictures, texts and buttons it lays out. Button
 * presses go to those components or to ADSManager, while small callbacks read their state to show
 * timers, grey out buttons and announce results. Templates, counters and managers come from the
 * SceneContext and must be in place first; BuildRewards ends by checking that the wheel's manager
 * reached PopupManager.
 */
#include <fmt/format.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "art/Palette.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GameStates.h"
#include "employees/RewardEmplPopup.h"
#include "engine/Slider.h"
#include "rewards/AttendPopup.h"
#include "rewards/DogamMenu.h"
#include "rewards/FishDogamBox.h"
#include "rewards/MiniGame.h"
#include "rewards/Roulette.h"
#include "rewards/RouletteManager.h"
#include "rewards/RoulettePiece.h"
#include "rewards/ShopMenu.h"
#include "scene/MenuTable.h"
#include "scene/SceneContext.h"
#include "services/ADSManager.h"
#include "ui/Celebration.h"
#include "ui/FollowSlider.h"
#include "ui/KeepUpright.h"
#include "ui/PopupManager.h"
#include "ui/ShowWhen.h"
#include "ui/TextWhen.h"

namespace icefish {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kTextDark = Palette::kTextDark;
constexpr Color kCardColour = Color::Hex(0xEAF6FF);
constexpr Color kGoldAccent = Color::Hex(0xE0A100);
constexpr Color kGaugeFill = Color::Hex(0x4FC3F7);

// Name colours by fish grade, dark enough to read on the light book entries.
constexpr std::array<Color, 4> kGradeColours{Color::Hex(0x1B3A5C), Color::Hex(0x2E7D32),
                                             Color::Hex(0x6A1B9A), Color::Hex(0xC2185B)};

engine::Text& DarkLabel(SceneKit& kit, GameObject* parent, std::string name, Vector2 pos,
                        Vector2 size, std::string_view text, float fontSize,
                        engine::TextAlign align = engine::TextAlign::Center) {
    return kit.Label(parent, std::move(name), pos, size, text, fontSize, kTextDark, align);
}

engine::Text& LightLabel(SceneKit& kit, GameObject* parent, std::string name, Vector2 pos,
                         Vector2 size, std::string_view text, float fontSize) {
    engine::Text& label = kit.Label(parent, std::move(name), pos, size, text, fontSize);
    label.outline = 2.0f;
    return label;
}

// A button showing a currency icon and an amount, both readable at button size.
engine::Button& PriceButton(SceneKit& kit, GameObject* parent, std::string name, Vector2 pos,
                            Vector2 size, const char* sprite, const char* icon,
                            std::string_view amount, std::function<void()> onClick) {
    engine::Button& button =
        kit.MakeButton(parent, std::move(name), pos, size, sprite, "", std::move(onClick));
    // The icon, then the amount after a gap, the pair centred on the face.
    const float iconSize = size.y * 0.6f;
    // All offsets follow from the button's size. For a shop button of 190 by 96 the icon is 57.6
    // wide and centred at -49.4, so the text starts at -10.6 and is 97.6 wide, ending 8 short of
    // the right edge.
    const float iconX = -size.x * 0.26f;
    kit.Picture(&button.gameObject(), "Icon", {iconX, 0.0f}, {iconSize, iconSize}, icon);
    const float textLeft = iconX + iconSize * 0.5f + 10.0f;
    const float textWidth = size.x * 0.5f - 8.0f - textLeft;
    // The font grows with the button but never falls below 24: a height of 96 gives 43.2, while
    // the book's claim button, 40 high, would get 18 and is raised to 24.
    LightLabel(kit, &button.gameObject(), "Amount", {textLeft + textWidth * 0.5f, 0.0f},
               {textWidth, size.y}, amount, std::max(24.0f, size.y * 0.45f))
        .align = engine::TextAlign::Left;
    return button;
}

void PlayButtonCue() {
    if (SoundManager* sound = SoundManager::Instance()) sound->EffBtnClick();
}

// ---- Fish book --------------------------------------------------------------------------

void BuildDogam(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    GameManager& gm = *ctx.gm;
    GameObject* panel = &BuildMenuWindow(ctx, kDogamMenu).panel;
    DogamMenu& menu = panel->AddComponent<DogamMenu>();

    constexpr int kColumns = 4;
    constexpr Vector2 kCell{158.0f, 178.0f};
    constexpr float kStepX = 165.0f;
    constexpr float kStepY = 186.0f;
    constexpr float kTopY = 432.0f;
    // Kinds count from 1 but grid slots from 0. Kind 7 is slot 6, so row 1, column 2, which puts
    // it at x 82.5 and y 246.
    for (int kind = 1; kind <= 23; ++kind) {
        const int slot = kind - 1;
        const int row = slot / kColumns;
        const int column = slot % kColumns;
        // The last row holds three entries; centre it.
        const float rowStart = row == 5 ? -kStepX : -1.5f * kStepX;
        const Vector2 pos{rowStart + kStepX * static_cast<float>(column),
                          kTopY - kStepY * static_cast<float>(row)};
        engine::Image& back =
            kit.Picture(panel, "FishDogamBox" + std::to_string(kind), pos, kCell, "panel");
        GameObject& cell = back.gameObject();
        FishDogamBox& entry = cell.AddComponent<FishDogamBox>();
        entry.fishNum = kind;
        entry.BoxImage = &back;
        entry.DiaPrefab = ctx.goodsPrefab[SceneContext::kDia];
        entry.RainbowPrefab = ctx.goodsPrefab[SceneContext::kRainbowFish];
        // Gems first, then rainbow fish, matching the order in which the two prefabs are set
        // above.
        entry.GetTargetTran = {ctx.counterPos[SceneContext::kDia],
                               ctx.counterPos[SceneContext::kRainbowFish]};
        entry.FishImage = &kit.Picture(&cell, "FishImage", {0.0f, 46.0f}, {104.0f, 72.0f},
                                       fmt::format("fish{}", kind));
        entry.FishImage->preserveAspect = true;
        entry.NameText =
            &DarkLabel(kit, &cell, "NameText", {0.0f, 0.0f}, {152.0f, 28.0f}, "??????", 22.0f);
        entry.Gage = &kit.Gauge(&cell, "GageObj", {0.0f, -32.0f}, {138.0f, 26.0f}, kGaugeFill);
        // Gauge returns a slider that sits one level below the gauge's root object. The root is
        // kept here, and the count hangs from it, so that switching GageObj takes the bar and its
        // text together.
        entry.GageObj = entry.Gage->gameObject().parent();
        // The count runs to five digits before it is claimed: "99999 / 1000" in plain weight.
        entry.CntText =
            &LightLabel(kit, entry.GageObj, "CntText", {}, {150.0f, 26.0f}, "0 / 1", 20.0f);
        entry.CntText->bold = false;

        // Only the claim button of the kind's own reward is needed.
        FishDogamBox* self = &entry;
        // Kinds up to kLastGemKind pay gems and the later ones rainbow fish. This one flag picks
        // the icon, the amount and the field that receives the button; the other field is not
        // assigned here, so code that uses the pair must expect just one button.
        const bool gems = kind <= FishDogamBox::kLastGemKind;
        GameObject& claim =
            PriceButton(kit, &cell, "GetReward" + std::to_string(kind), {0.0f, -68.0f},
                        {138.0f, 40.0f}, "buttonGreen", gems ? "dia" : "rainbowFish",
                        gems ? "+1" : "+10", [self] { self->GetReward(); })
                .gameObject();
        claim.SetActive(false);
        (gems ? entry.RewardBtnDia : entry.RewardBtnFish) = &claim;
        // Entries are added in kind order, so kind k stands at index k - 1 of this list, while
        // gm.fishSprite below is indexed by the kind itself.
        menu.fishDogamBox.push_back(&entry);
    }
    // The book reads these; fill them here if no other screen has.
    if (gm.fishColor.empty()) gm.fishColor.assign(kGradeColours.begin(), kGradeColours.end());
    for (int kind = 1; kind <= 23; ++kind) {
        // Sprite 0 counts as not yet set. Only those gaps are filled, so pictures that another
        // builder chose stay as they are.
        auto& sprite = gm.fishSprite[static_cast<std::size_t>(kind)];
        if (sprite == 0) sprite = kit.Sprite(fmt::format("fish{}", kind));
    }
}

// ---- Attendance -------------------------------------------------------------------------

struct DayCard {
    // Both fields are only what the card shows. A claim passes on just the day number, so changing
    // a text here does not change what is paid.
    const char* icon;
    const char* amount;
};
constexpr std::array<DayCard, 6> kDayCards{{{"gold", "100"},
                                            {"ice", "10"},
                                            {"dia", "50"},
                                            {"gold", "1,000"},
                                            {"ice", "25"},
                                            {"dia", "150"}}};

// The controls of one day, all at one place: only one of them shows at a time.
void DayControls(SceneContext& ctx, AttendPopup& attend, GameObject& card, int day, Vector2 at) {
    SceneKit& kit = ctx.kit;
    // Days count from 0 here and in AttendPopup's lists, while the card titles add one: day 0 is
    // shown as "Day 1".
    const auto i = static_cast<std::size_t>(day);
    engine::Image& lock = kit.Picture(&card, "Lock", at, {44.0f, 44.0f}, "lock");
    GameObject* lockObj = &lock.gameObject();
    // The watcher sits on the popup and not on the lock it switches, so hiding the lock does not
    // take the watcher with it.
    ShowWhen& show = attend.gameObject().AddComponent<ShowWhen>();
    show.target = lockObj;
    show.condition = [i] { return GameManager::Instance()->AttendSts[i] == kDayLocked; };

    AttendPopup* self = &attend;
    attend.RewardBtn[i] =
        &kit.MakeButton(&card, "GetReward" + std::to_string(day), at, {160.0f, 60.0f},
                        "buttonGreen", "Claim", [self, day] { self->GetReward(day); })
             .gameObject();
    // Only the first six days offer a double reward, under AdsReward numbers 7 to 12. The seventh
    // pays an employee and has no such button, which is why the loop at the end tests for null.
    if (day < 6) {
        ADSManager* ads = ctx.ads;
        const int bonus = 7 + day;
        attend.AdsRewardBtn[i] =
            &kit.MakeButton(&card, "AdsReward" + std::to_string(bonus), at, {160.0f, 60.0f},
                            "buttonBlue", "x2 Bonus", [ads, bonus] { ads->AdsReward(bonus); })
                 .gameObject();
    }
    GameObject& complete = kit.Node(&card, "CompleteObj", at);
    kit.Picture(&complete, "Check", {-44.0f, 0.0f}, {44.0f, 44.0f}, "check");
    DarkLabel(kit, &complete, "Text", {30.0f, 0.0f}, {90.0f, 36.0f}, "Done", 26.0f);
    attend.CompleteObj[i] = &complete;
    // The three controls share one spot, so all start hidden. The lock is not in this list because
    // its ShowWhen switches it.
    for (GameObject* object : {attend.RewardBtn[i], attend.AdsRewardBtn[i], attend.CompleteObj[i]})
        if (object != nullptr) object->SetActive(false);
}

void BuildAttend(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    PopupManager& popups = *ctx.popupManager;
    GameObject* popup =
        &BuildSidePopup(ctx, &PopupManager::AttendPopup, &PopupManager::ClickAttendPopup,
                        "AttendPopup", "Daily Rewards", SceneContext::kPopupSize);
    AttendPopup& attend = popup->AddComponent<AttendPopup>();
    attend.GoldPrefab = ctx.goodsPrefab[SceneContext::kGold];
    attend.DiaPrefab = ctx.goodsPrefab[SceneContext::kDia];
    attend.IcePrefab = ctx.goodsPrefab[SceneContext::kIce];
    // The targets are in the order gold, gems, ice, unlike the prefabs just above, which are set
    // by name.
    attend.GetTargetTran = {ctx.counterPos[SceneContext::kGold], ctx.counterPos[SceneContext::kDia],
                            ctx.counterPos[SceneContext::kIce]};
    attend.RewardEmplPopupObj = popups.RewardEmplPopup;
    // The popup that presents a new employee has to be built earlier to be linked here. Without it
    // the card is still built, but rewardEmplPopup is not assigned.
    if (popups.RewardEmplPopup != nullptr) {
        attend.rewardEmplPopup = popups.RewardEmplPopup->GetComponent<RewardEmplPopup>();
    }

    for (int day = 0; day < 6; ++day) {
        // Six cards in two rows of three: day 4 gives column 1 and row 1, so x 0 and y -22. The
        // steps of 200 and 262 leave gaps of 10 and 16 between cards of 190 by 246.
        const Vector2 pos{-200.0f + 200.0f * static_cast<float>(day % 3),
                          240.0f - 262.0f * static_cast<float>(day / 3)};
        engine::Image& back = kit.Picture(popup, fmt::format("Day{}", day + 1), pos,
                                          {190.0f, 246.0f}, "panel", kCardColour);
        GameObject& card = back.gameObject();
        const DayCard& reward = kDayCards[static_cast<std::size_t>(day)];
        DarkLabel(kit, &card, "Title", {0.0f, 96.0f}, {180.0f, 34.0f},
                  fmt::format("Day {}", day + 1), 26.0f);
        kit.Picture(&card, "Icon", {0.0f, 34.0f}, {80.0f, 80.0f}, reward.icon);
        DarkLabel(kit, &card, "Amount", {0.0f, -26.0f}, {180.0f, 36.0f}, reward.amount, 30.0f);
        DayControls(ctx, attend, card, day, {0.0f, -86.0f});
    }

    const GameManager& gm = *ctx.gm;
    engine::Image& back =
        kit.Picture(popup, "Day7", {0.0f, -280.0f}, {590.0f, 180.0f}, "panel", kCardColour);
    GameObject& card = back.gameObject();
    kit.Picture(&card, "Frame", {-210.0f, 0.0f}, {130.0f, 130.0f}, "portraitFrame");
    kit.Picture(&card, "Portrait", {-210.0f, 4.0f}, {104.0f, 104.0f}, "empl13").preserveAspect =
        true;
    // The texts keep clear of the claim button on the right.
    DarkLabel(kit, &card, "Title", {-8.0f, 50.0f}, {236.0f, 34.0f}, "Day 7: New staff", 24.0f);
    // The name follows kRewardEmpl through the list BuildMainScene filled, but the portrait above
    // is named outright, so a change of employee has to touch both.
    DarkLabel(kit, &card, "Amount", {-8.0f, 0.0f}, {236.0f, 40.0f},
              gm.emplName[AttendPopup::kRewardEmpl], 30.0f);
    DarkLabel(kit, &card, "Grade", {-8.0f, -44.0f}, {236.0f, 30.0f}, "A top-grade angler", 20.0f);
    DayControls(ctx, attend, card, 6, {195.0f, 0.0f});

    DarkLabel(kit, popup, "Footer", {0.0f, -408.0f}, {600.0f, 34.0f},
              "Each day you play unlocks the next reward", 24.0f);
    // The double-reward buttons call ADSManager, so it needs the popup to carry their result back.
    ctx.ads->attendPopup = &attend;
}

// ---- Roulette ---------------------------------------------------------------------------

// The wheel's look and odds; what each segment pays is RouletteManager's.
struct Segment {
    const char* icon;
    int chance;
};
// In prize order: 10 gems, 5 ice, 50 rainbow fish, 1000, 250 and 100 gold.
constexpr std::array<Segment, 6> kSegments{
    {{"dia", 10}, {"ice", 15}, {"rainbowFish", 10}, {"gold", 5}, {"gold", 25}, {"gold", 35}}};

constexpr std::array<Color, 6> kSliceColours{Color::Hex(0x3D9CEB), Color::Hex(0x8ED3F5),
                                             Color::Hex(0xFF8DB8), Color::Hex(0xFFC531),
                                             Color::Hex(0x5CC65A), Color::Hex(0xFF9B3D)};

void BuildRoulette(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    PopupManager& popups = *ctx.popupManager;
    GameObject* popup =
        &BuildSidePopup(ctx, &PopupManager::RouletteAdsPopup, &PopupManager::ClickRouletteAdsPopup,
                        "RouletteAdsPopup", "Lucky Wheel", SceneContext::kPopupSize);
    // The pointer stands clear of the title bar.
    constexpr Vector2 kCentre{0.0f, 60.0f};
    constexpr float kRadius = 240.0f;

    // Templates of one segment's view and one border line, copied by the wheel, which turns
    // each copy into its place. The coloured slices under them turn the same way.
    constexpr float kSlice = 208.0f;  // inside the rim of the wheel picture
    GameObject& templates = kit.Node(popup, "Templates");
    GameObject& piece = kit.Node(&templates, "Piece");
    RoulettePiece& view = piece.AddComponent<RoulettePiece>();
    // The icon sits 140 from the centre and the text 86, both inside the slice length of 208, so
    // they stay on their slice when the copy is turned about the wheel's centre.
    view.imageIcon = &kit.Picture(&piece, "Icon", {0.0f, 140.0f}, {70.0f, 70.0f}, "");
    view.imageIcon->preserveAspect = true;
    view.textDescription =
        &LightLabel(kit, &piece, "Text", {0.0f, 86.0f}, {120.0f, 36.0f}, "", 30.0f);
    view.textDescription->gameObject().AddComponent<KeepUpright>();
    GameObject& line = kit.Node(&templates, "Line");
    kit.Picture(&line, "Border", {0.0f, kSlice * 0.5f}, {4.0f, kSlice}, "", Color::White());
    // The templates are only there to be copied, so their parent is switched off and they never
    // show themselves.
    templates.SetActive(false);
    templates.MarkTemplate();

    GameObject& roulettePos = kit.Node(popup, "Roulette", kCentre);
    Roulette& roulette = roulettePos.AddComponent<Roulette>();
    GameObject& wheel = kit.Node(&roulettePos, "SpinningRoulette");
    for (std::size_t i = 0; i < kSegments.size(); ++i) {
        GameObject& turn = kit.Node(&wheel, fmt::format("Slice{}", i));
        // Six slices of 60 degrees close the circle; slice 2 is turned by -120. Adding a segment
        // means changing this angle and giving kSliceColours another entry.
        turn.transform().localRotation = -60.0f * static_cast<float>(i);
        // Shifted up by half its own height, the picture has its lower edge on the pivot, so
        // turning the parent swings it about the wheel's centre.
        kit.Picture(&turn, "Image", {0.0f, kSlice * 0.5f}, {kSlice, kSlice}, "wheelSegment",
                    kSliceColours[i]);
        // Lit when the wheel stops on this slice.
        kit.Picture(&turn, "Glow", {0.0f, kSlice * 0.5f}, {kSlice, kSlice}, "wheelSegment",
                    Color::Hex(0xFFFFFF, 0.6f))
            .gameObject()
            .SetActive(false);
    }
    // The wheel puts its border lines under this node. Its place among the children matters: after
    // the slices and before the rim, so the lines are drawn between them.
    roulette.lineParent = &kit.Node(&wheel, "Lines");
    // The rim and hub go over the slices, the prizes over the rim.
    kit.Picture(&wheel, "Wheel", {}, {2.0f * kRadius, 2.0f * kRadius}, "wheel");
    roulette.pieceParent = &kit.Node(&wheel, "Pieces");
    roulette.piecePrefab = &piece;
    roulette.linePrefab = &line;
    // Only this child turns. The pointer is added to roulettePos instead, so it stands still above
    // the wheel.
    roulette.spinningRoulette = &wheel;
    roulette.spinDuration = 3;
    roulette.spinningCurve = engine::Ease::OutQuart;
    for (std::size_t i = 0; i < kSegments.size(); ++i) {
        const Segment& segment = kSegments[i];
        RoulettePieceData data;
        data.icon = kit.Sprite(segment.icon);
        // The amount comes from RouletteManager, which also names the prize in the callout, so the
        // wheel's text needs no second list of amounts here.
        data.description = std::to_string(RouletteManager::PrizeAmount(static_cast<int>(i)));
        data.chance = segment.chance;
        roulette.roulettePieceData.push_back(data);
    }
    kit.Picture(&roulettePos, "Pointer", {0.0f, kRadius + 8.0f}, {64.0f, 86.0f}, "wheelPointer");

    GameObject& managerObj = kit.Node(popup, "RouletteManager");
    RouletteManager& manager = managerObj.AddComponent<RouletteManager>();
    manager.roulette = &roulette;
    manager.GoldPrefab = ctx.goodsPrefab[SceneContext::kGold];
    manager.DiaPrefab = ctx.goodsPrefab[SceneContext::kDia];
    manager.IcePrefab = ctx.goodsPrefab[SceneContext::kIce];
    manager.RainbowPrefab = ctx.goodsPrefab[SceneContext::kRainbowFish];
    // Takes the whole list of counter positions, ordered by SceneContext's goods indices, not a
    // hand-picked short one as the daily rewards do.
    manager.GetTargetTran = ctx.counterPos;
    manager.counters = ctx.counters;

    // The time to the next free spin, shown while one is missing.
    GameObject& timer = kit.Node(popup, "Timer", {0.0f, -196.0f});
    kit.Picture(&timer, "Icon", {-190.0f, 0.0f}, {40.0f, 40.0f}, "iconTimer");
    DarkLabel(kit, &timer, "Label", {-50.0f, 0.0f}, {240.0f, 40.0f}, "Next free spin", 28.0f);
    manager.TimeText = &DarkLabel(kit, &timer, "TimeText", {130.0f, 0.0f}, {120.0f, 40.0f}, "",
                                  30.0f, engine::TextAlign::Left);
    ShowWhen& show = popup->AddComponent<ShowWhen>();
    show.target = &timer;
    // Two free spins are the most there can be, so the timer hides at 2 and shows at 1 or 0. The
    // watcher sits on the popup, so it is not switched off along with the timer.
    show.condition = [] { return GameManager::Instance()->rouletteGetCnt <= 1; };

    RouletteManager* self = &manager;
    engine::Button& get =
        kit.MakeButton(popup, "ClickGetRoulette", {-150.0f, -310.0f}, {270.0f, 110.0f},
                       "buttonGreen", "", [self] { self->ClickGetRoulette(); });
    LightLabel(kit, &get.gameObject(), "Title", {0.0f, 18.0f}, {250.0f, 40.0f}, "Free spin", 32.0f);
    manager.GetCntText = &LightLabel(kit, &get.gameObject(), "GetCntText", {0.0f, -24.0f},
                                     {250.0f, 34.0f}, "2/2", 26.0f);
    manager.GetButton = &get;
    ADSManager* ads = ctx.ads;
    engine::Button& bonus = kit.MakeButton(popup, "AdsReward2", {150.0f, -310.0f}, {270.0f, 110.0f},
                                           "buttonBlue", "", [ads] { ads->AdsReward(2); });
    LightLabel(kit, &bonus.gameObject(), "Title", {0.0f, 18.0f}, {250.0f, 40.0f}, "Bonus spin",
               32.0f);
    manager.AdsCntText = &LightLabel(kit, &bonus.gameObject(), "AdsCntText", {0.0f, -24.0f},
                                     {250.0f, 34.0f}, "5/5", 26.0f);
    manager.AdsButton = &bonus;
    DarkLabel(kit, popup, "Footer", {0.0f, -400.0f}, {600.0f, 32.0f},
              "A free spin comes back every hour, up to two", 22.0f);

    // The spin starts with its own sound; when the wheel stops, its slice lights up and a
    // callout over the wheel, drawn over everything else in the popup, says what was won.
    auto spinning = std::make_shared<bool>(false);
    // Looked up once, by name, so RegisterSounds must have run already. The result 0 is treated
    // below as no sound.
    const engine::AudioClipId spinCue = ctx.scene.audio.FindClip("effSpin");
    Celebration& prize = AddCelebration(
        ctx, popup, "PrizeCallout", {0.0f, kCentre.y - 90.0f}, {560.0f, 96.0f},
        [spinning, spinCue, self = &roulette, wheelObj = &wheel] {
            // Comparing the old state with the new one finds the edges: false to true is a start,
            // true to false is a stop. A call without a change falls through to the empty string
            // and announces nothing.
            const bool was = *spinning;
            *spinning = self->isSpinning;
            if (!was && self->isSpinning) {
                // The wheel's children also include the lines, the rim and the prizes, which have
                // no Glow, hence the test. Clearing every slice spares the code from remembering
                // which one was lit last.
                for (GameObject* slice : wheelObj->children()) {
                    if (GameObject* glow = slice->FindChild("Glow")) {
                        glow->SetActive(false);
                    }
                }
                SoundManager* sound = SoundManager::Instance();
                if (sound != nullptr && spinCue != 0) sound->PlayCue(spinCue);
            }
            if (!was || self->isSpinning) return std::string();
            // The cast turns a negative index into a very large number, so the one comparison
            // below rejects both -1 and anything past the last segment.
            const auto won = static_cast<std::size_t>(self->selectedIndex);
            if (won >= kSegments.size()) return std::string();
            // The path has to match the names given in the slice loop above: index 3 looks for
            // "Slice3/Glow".
            if (GameObject* glow = wheelObj->FindChild(fmt::format("Slice{}/Glow", won))) {
                glow->SetActive(true);
            }
            return fmt::format("You won {}!", RouletteManager::PrizeText(self->selectedIndex));
        });
    // The longest prize, "You won 50 rainbow fish!", on one line.
    prize.label->fontSize = 34.0f;

    popups.rouletteManager = &manager;
    ctx.ads->rouletteManager = &manager;
}

// ---- Gem shop ---------------------------------------------------------------------------

struct ShopOffer {
    const char* key;
    const char* icon;
    const char* amount;
    const char* extra;
    const char* price;
};
// The outer index is the page, in the order of the tabs. The extras are measured against the first
// offer of a page: 1,000 for 50 is 20 gold a gem, 2,200 for 100 is 22, or 10% more, and 6,000 for
// 250 is 24, or 20% more. They are plain texts, so a new price or amount needs a new extra worked
// out by hand.
constexpr std::array<std::array<ShopOffer, 3>, 2> kShopPages{{
    {{{"gold1000", "gold", "1,000 Gold", "", "50"},
      {"gold2200", "gold", "2,200 Gold", "10% extra", "100"},
      {"gold6000", "gold", "6,000 Gold", "20% extra", "250"}}},
    {{{"ice25", "ice", "25 Ice", "", "50"},
      {"ice55", "ice", "55 Ice", "10% extra", "100"},
      {"ice150", "ice", "150 Ice", "20% extra", "250"}}},
}};

void BuildShop(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    GameObject* panel = &BuildMenuWindow(ctx, kShopMenu).panel;
    ShopMenu& shop = panel->AddComponent<ShopMenu>();
    ShopMenu* self = &shop;
    // Entry 0 is the colour of a tab that is not chosen, entry 1 that of the chosen one.
    shop.PageBtnColor = {Color::Hex(0x9DB7CF), Color::White()};
    shop.scrollSpeed = 4.0f;

    constexpr std::array<const char*, 2> kTabs{"Gold", "Ice"};
    for (int page = 0; page < 2; ++page) {
        engine::Button& tab =
            kit.MakeButton(panel, "ClickPageButton" + std::to_string(page),
                           {-165.0f + 330.0f * static_cast<float>(page), 492.0f}, {320.0f, 84.0f},
                           "tab", "", [self, page] { self->ClickPageButton(page); });
        engine::Text& label = LightLabel(kit, &tab.gameObject(), "PageBtnText", {}, {300.0f, 60.0f},
                                         kTabs[static_cast<std::size_t>(page)], 32.0f);
        // Page 0 opens first, so its tab gets the chosen colour. This has to agree with the page
        // that is switched off at the end of this method.
        label.color = shop.PageBtnColor[page == 0 ? 1 : 0];
        shop.PageBtnText[static_cast<std::size_t>(page)] = &label;
    }
    GameObject& sliderObj = kit.Node(panel, "PageSlider", {0.0f, 438.0f});
    sliderObj.AddComponent<engine::RectSize>(640.0f, 10.0f);
    shop.pageSlider = &sliderObj.AddComponent<engine::Slider>();
    shop.pageSlider->showFill = false;

    GameObject& strip = kit.Node(panel, "Pages");
    // The pages stand side by side, one panel width apart, so moving the strip by that width as
    // the slider goes from 0 to 1 brings page 1 to where page 0 was. The distance is positive here
    // because the strip moves left; the mini game's marker moves right and uses a negative one.
    FollowSlider& follow = strip.AddComponent<FollowSlider>();
    follow.slider = shop.pageSlider;
    follow.distance = SceneContext::kPanelSize.x;
    for (std::size_t page = 0; page < kShopPages.size(); ++page) {
        GameObject& pageObj =
            kit.Node(&strip, fmt::format("Page{}", page),
                     {SceneContext::kPanelSize.x * static_cast<float>(page), 0.0f});
        shop.PageObj[page] = &pageObj;
        for (std::size_t row = 0; row < kShopPages[page].size(); ++row) {
            const ShopOffer& offer = kShopPages[page][row];
            engine::Image& back =
                kit.Picture(&pageObj, offer.key, {0.0f, 270.0f - 270.0f * static_cast<float>(row)},
                            {640.0f, 240.0f}, "panel", kCardColour);
            GameObject& card = back.gameObject();
            kit.Picture(&card, "Icon", {-225.0f, 0.0f}, {130.0f, 130.0f}, offer.icon);
            DarkLabel(kit, &card, "Amount", {-25.0f, 22.0f}, {250.0f, 48.0f}, offer.amount, 36.0f,
                      engine::TextAlign::Left);
            // The first offer on each page has no extra, and no label is built for it.
            if (*offer.extra != '\0') {
                kit.Label(&card, "Extra", {-25.0f, -28.0f}, {250.0f, 32.0f}, offer.extra, 24.0f,
                          kGoldAccent, engine::TextAlign::Left);
            }
            // The key names the button and identifies the offer to ShopMenu. Both callbacks below
            // hold their own copy, so the price check and the purchase cannot refer to different
            // offers.
            const std::string key = offer.key;
            engine::Button& buy = PriceButton(kit, &card, "DiaReward_" + key, {205.0f, 0.0f},
                                              {190.0f, 96.0f}, "buttonGold", "dia", offer.price,
                                              [self, key] { self->DiaReward(key); });
            GreyWhenOff(ctx, buy.gameObject(), [self, key] { return self->CanBuy(key); });
        }
    }
    // Only the page of the chosen tab is active at the start.
    shop.PageObj[1]->SetActive(false);
    DarkLabel(kit, panel, "Footer", {0.0f, -540.0f}, {640.0f, 64.0f},
              "Earn gems from daily rewards, the wheel and the fish book", 24.0f);
}

// ---- Mini game --------------------------------------------------------------------------

void BuildMiniGame(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    PopupManager& popups = *ctx.popupManager;
    constexpr Vector2 kSize{640.0f, 760.0f};
    constexpr float kBarWidth = 560.0f;

    // The window's close button and the side button share one toggle; it needs the panel,
    // which the builder makes.
    auto toggleOf = std::make_shared<std::function<void()>>();
    GameObject* panel = &BuildWindow(ctx, ctx.popups,
                                     {.name = "MiniGameMenu",
                                      .title = "Ice Timing",
                                      .size = kSize,
                                      .close = [toggleOf] { (*toggleOf)(); }})
                             .panel;
    MiniGame& game = panel->AddComponent<MiniGame>();
    MiniGame* self = &game;
    // One action for both directions: the panel's own state decides whether it opens or closes.
    // Opening activates the panel first and then starts a fresh game; closing just hides it.
    auto toggle = [panel, self] {
        PlayButtonCue();
        const bool open = !panel->activeSelf();
        panel->SetActive(open);
        if (open) self->InitMiniGame();
    };
    *toggleOf = toggle;
    DarkLabel(kit, panel, "Hint", {0.0f, 250.0f}, {580.0f, 64.0f},
              "Stop the marker inside a zone to win its prize", 24.0f);

    // The bar: its back, the three zones, then the marker on top.
    constexpr float kBarY = 10.0f;
    kit.Picture(panel, "BarBack", {0.0f, kBarY}, {kBarWidth + 20.0f, 70.0f}, "miniGameBar");
    // Despite the name, these are the ice and rainbow fish pictures.
    game.RewardGoldSprite = {kit.Sprite("ice"), kit.Sprite("rainbowFish")};
    constexpr std::array<float, 3> kZoneCentre{0.2f, 0.5f, 0.8f};
    for (std::size_t i = 0; i < kZoneCentre.size(); ++i) {
        // Turns a position along the bar, 0 to 1, into an offset from its centre: 0.2, 0.5 and 0.8
        // give -168, 0 and 168. Each zone is 0.2 of the bar, or 112 wide, so the first covers 0.1
        // to 0.3. These are only pictures; the win comes from MiniGame's lastPrize, so its ranges
        // have to agree with them.
        const float x = (kZoneCentre[i] - 0.5f) * kBarWidth;
        kit.Picture(panel, fmt::format("Zone{}", i), {x, kBarY}, {0.2f * kBarWidth, 56.0f},
                    "gaugeFill", Color::Hex(0x7ED957));
        GameObject& fishObj = kit.Node(panel, fmt::format("RewardFishObj{}", i), {x, 130.0f});
        game.RewardFishImage[i] = &kit.Picture(&fishObj, "Image", {}, {100.0f, 76.0f}, "fish1");
        game.RewardFishImage[i]->preserveAspect = true;
        game.RewardFishObj[i] = &fishObj;
        // Stands at the same spot as the fish picture above and starts hidden, so each zone shows
        // one prize at a time.
        GameObject& goldObj = kit.Node(panel, fmt::format("RewardGoldObj{}", i), {x, 130.0f});
        game.RewardGoldImage[i] = &kit.Picture(&goldObj, "Image", {}, {76.0f, 76.0f}, "ice");
        game.RewardGoldObj[i] = &goldObj;
        goldObj.SetActive(false);
    }
    GameObject& sliderObj = kit.Node(panel, "FishSlider", {0.0f, kBarY});
    sliderObj.AddComponent<engine::RectSize>(kBarWidth, 70.0f);
    // This slider only carries the marker's value: its fill and handle are off and its track is
    // fully transparent.
    game.FishSlider = &sliderObj.AddComponent<engine::Slider>();
    game.FishSlider->showFill = false;
    game.FishSlider->trackColor = Color::Hex(0x000000, 0.0f);
    game.FishSlider->showHandle = false;
    // The marker is a picture riding the slider's value from the bar's left end to its right.
    GameObject& track = kit.Node(panel, "MarkerTrack", {-0.5f * kBarWidth, kBarY});
    GameObject& marker = kit.Picture(&track, "Marker", {}, {30.0f, 90.0f}, "marker").gameObject();
    // The track's origin is the bar's left end at -280, so a value v puts the marker at -280 +
    // 560v. At 0.2 that is -168, the centre of the first zone.
    FollowSlider& follow = marker.AddComponent<FollowSlider>();
    follow.slider = game.FishSlider;
    follow.distance = -kBarWidth;
    game.maxTime = 1.0f;

    // The button says what its next press does: it stops the running marker, and between
    // rounds, when a press does nothing, it waits greyed for the next one.
    engine::Button& stopButton =
        kit.MakeButton(panel, "ClickFish", {0.0f, -170.0f}, {320.0f, 110.0f}, "buttonGold", "STOP!",
                       [self] { self->ClickFish(); });
    // The same flag drives the grey look and the caption below, so the two cannot disagree.
    GreyWhenOff(ctx, stopButton.gameObject(), [self] { return !self->stop; });
    TextWhen& caption = panel->AddComponent<TextWhen>();
    // Relies on MakeButton naming its caption object "Text"; another name there would leave
    // nothing to find here.
    caption.label = stopButton.gameObject().FindChild("Text")->GetComponent<engine::Text>();
    caption.text = [self] { return std::string(self->stop ? "Next round..." : "STOP!"); };
    DarkLabel(kit, panel, "Legend1", {0.0f, -285.0f}, {600.0f, 32.0f},
              "Small fish 1 gold, big fish 2, rare fish 6", 24.0f);
    DarkLabel(kit, panel, "Legend2", {0.0f, -320.0f}, {600.0f, 32.0f},
              "Ice or a rainbow fish: one of each", 24.0f);
    panel->SetActive(false);

    popups.MiniGameObj = panel;
    popups.miniGame = &game;

    // Each stop of the marker says what it won, or that it missed. A stop by the player comes
    // with the round's clock at zero; reopening the game stops it with a full pause.
    auto running = std::make_shared<bool>(false);
    Celebration& result = AddCelebration(
        ctx, panel, "ResultCallout", {0.0f, -75.0f}, {420.0f, 80.0f}, [running, self] {
            // A result is announced only on the change from running to stopped. With the marker
            // running before, stop now true and stopTime 0, a lastPrize of -1 gives "Missed!" and
            // any prize index gives its text. A stopTime of kPauseSeconds or more means the game
            // was reset, so nothing is said.
            const bool was = *running;
            *running = !self->stop;
            if (!was || !self->stop || self->stopTime >= MiniGame::kPauseSeconds) {
                return std::string();
            }
            return self->lastPrize < 0 ? std::string("Missed!")
                                       : MiniGame::PrizeText(self->lastPrize);
        });
    // A miss is no prize and no mistake either: it says so without a sound.
    const engine::AudioClipId won = result.cue;
    result.cueOf = [self, won] { return self->lastPrize < 0 ? 0 : won; };

    // It opens from a round button under the other popup buttons, once the tutorial is over.
    GameObject& button = AddSideButton(ctx, "ClickMiniGame", "iconGame", toggle);
    // The watcher sits on the container of the side buttons, because the button it switches is
    // hidden during the tutorial.
    ShowWhen& show = ctx.sideButtons->AddComponent<ShowWhen>();
    show.target = &button;
    show.condition = [] { return GameManager::Instance()->toturialEnd; };
}

}  // namespace

void BuildRewards(SceneContext& ctx) {
    BuildDogam(ctx);
    BuildAttend(ctx);
    BuildRoulette(ctx);
    BuildShop(ctx);
    BuildMiniGame(ctx);
    // BuildRoulette sets this reference, so the check has to come after it.
    SceneKit::Need(ctx.popupManager->rouletteManager, "PopupManager.rouletteManager");
}

}  // namespace icefish

#include <array>
#include <memory>
#include <string>

#include "art/Palette.h"
#include "core/GameManager.h"
#include "employees/EmplBox2.h"
#include "employees/EmplMenu.h"
#include "employees/RewardEmplPopup.h"
#include "scene/MenuTable.h"
#include "scene/SceneContext.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kTextDark = Palette::kTextDark;
constexpr Color kTextSoft = Palette::Mix(Palette::kTextDark, Palette::kSnow, 0.3f);
constexpr Color kRowColour = Palette::kSnowShade;

constexpr int kEmployees = 17;
constexpr int kRowsPerPage = 6;
constexpr int kPages = (kEmployees + kRowsPerPage - 1) / kRowsPerPage;
constexpr Vector2 kRowSize{660.0f, 165.0f};
constexpr float kFirstRowY = 437.0f;
constexpr float kRowPitch = 173.0f;

// The fish grades an employee's catch chances are given for.
constexpr std::array<const char*, 4> kGradeNames{"Small", "Big", "Rare", "Rainbow"};

// Where each employee's row sits: page by page in order, except that employee 13, whose row
// shows only once it works for the shop, closes the last page so no gap opens above the others.
constexpr std::array<int, kEmployees> kSlotOfEmployee{0, 1,  2,  3,  4,  5,  6,  7, 8,
                                                      9, 10, 11, 16, 12, 13, 14, 15};

engine::Text& DarkLabel(SceneKit& kit, GameObject* parent, std::string name, Vector2 pos,
                        Vector2 size, std::string_view text, float fontSize,
                        engine::TextAlign align = engine::TextAlign::Left) {
    return kit.Label(parent, std::move(name), pos, size, text, fontSize, kTextDark, align);
}

// A figure with its icon in front: the stats and the prices.
engine::Text& IconFigure(SceneKit& kit, GameObject* parent, std::string name, Vector2 pos,
                         std::string_view icon, float width, GameObject** iconObject = nullptr) {
    GameObject& figure = kit.Node(parent, std::move(name), pos);
    engine::Image& picture = kit.Picture(&figure, "Icon", {0.0f, 0.0f}, {30.0f, 30.0f}, icon);
    picture.preserveAspect = true;
    if (iconObject != nullptr) *iconObject = &picture.gameObject();
    return DarkLabel(kit, &figure, "Text", {20.0f + width * 0.5f, 0.0f}, {width, 30.0f}, "", 22.0f);
}

// A hire offer: a green button with the currency and its price, grey while it cannot be paid.
GameObject& HireButton(SceneContext& ctx, GameObject* parent, std::string name, Vector2 pos,
                       std::string_view icon, engine::Text** price, std::function<void()> click,
                       std::function<bool()> canPay) {
    SceneKit& kit = ctx.kit;
    engine::Button& button =
        kit.MakeButton(parent, std::move(name), pos, {160.0f, 62.0f}, "buttonGreen", "", click);
    GameObject& object = button.gameObject();
    kit.Picture(&object, "Icon", {-50.0f, 0.0f}, {40.0f, 40.0f}, icon).preserveAspect = true;
    *price = &kit.Label(&object, "Price", {22.0f, 0.0f}, {100.0f, 40.0f}, "", 26.0f);
    (*price)->outline = 2.0f;
    GreyWhenOff(ctx, object, std::move(canPay));
    return object;
}

EmplBox2& BuildRow(SceneContext& ctx, GameObject* page, int e, float y) {
    SceneKit& kit = ctx.kit;
    const std::string n = std::to_string(e);
    engine::Image& back =
        kit.Picture(page, "EmplMenuBox" + n, {0.0f, y}, kRowSize, "panel", kRowColour);
    GameObject& row = back.gameObject();
    EmplBox2& box = row.AddComponent<EmplBox2>();
    EmplBox2* self = &box;

    kit.Picture(&row, "Frame", {-268.0f, 12.0f}, {112.0f, 112.0f}, "portraitFrame");
    box.EmplImage = &kit.Picture(&row, "EmplImage", {-268.0f, 14.0f}, {96.0f, 96.0f}, "emplNone");
    box.EmplImage->preserveAspect = true;
    box.EmplNameText = &DarkLabel(kit, &row, "EmplNameText", {-268.0f, -62.0f}, {124.0f, 30.0f}, "",
                                  24.0f, engine::TextAlign::Center);
    box.EmplLevelText =
        &DarkLabel(kit, &row, "EmplLevelText", {-140.0f, 52.0f}, {140.0f, 34.0f}, "", 26.0f);
    box.EmplLevelText->color = Palette::kBlueDark;
    for (std::size_t i = 0; i < box.CanFishObj.size(); ++i) {
        const float x = -26.0f + 44.0f * static_cast<float>(i);
        engine::Image& fish =
            kit.Picture(&row, "CanFish" + std::to_string(i), {x, 52.0f}, {40.0f, 40.0f}, "fish9");
        fish.preserveAspect = true;
        box.CanFishObj[i] = &fish.gameObject();
        box.CanFishImage[i] = &fish;
    }

    // The hired face: working figures, catch chances, and the level-up.
    GameObject& open = kit.Node(&row, "OpenBoxObj");
    box.OpenBoxObj = &open;
    box.EmplSpeedText = &IconFigure(kit, &open, "Speed", {-195.0f, 8.0f}, "iconTimer", 70.0f);
    box.EmplBaitCntText = &IconFigure(kit, &open, "Bait", {-80.0f, 8.0f}, "iconBait", 70.0f);
    box.EmplBoxSizeText = &IconFigure(kit, &open, "BoxSize", {35.0f, 8.0f}, "box", 70.0f);
    for (std::size_t i = 0; i < box.EmplFishPerObj.size(); ++i) {
        // The catch chance of each fish grade, named, two by two, clear of the level-up column.
        const Vector2 at{i % 2 == 0 ? -208.0f : -10.0f, i < 2 ? -32.0f : -60.0f};
        GameObject& entry = kit.Node(&open, "FishPer" + std::to_string(i), at);
        kit.Picture(&entry, "Dot", {0.0f, 0.0f}, {12.0f, 12.0f}, "dot", Palette::kGrade[i]);
        DarkLabel(kit, &entry, "Grade", {53.0f, 0.0f}, {86.0f, 26.0f}, kGradeNames[i], 18.0f);
        box.EmplFishPerText[i] =
            &DarkLabel(kit, &entry, "Text", {143.0f, 0.0f}, {90.0f, 26.0f}, "", 18.0f);
        box.EmplFishPerText[i]->color = Palette::kGrade[i];
        box.EmplFishPerObj[i] = &entry;
    }
    // The prices stack above the level-up button, one line per currency asked.
    box.LevelUpList = &kit.Node(&open, "LevelUpList", {200.0f, 0.0f});
    const std::string fishIcon = e < kFishPriceFrom ? "fish" : "fish" + n;
    box.LevelUpPriceText1 = &IconFigure(kit, box.LevelUpList, "LevelUpPrice1", {8.0f, 62.0f},
                                        "gold", 110.0f, &box.GoodsObj1);
    box.LevelUpPriceText2 = &IconFigure(kit, box.LevelUpList, "LevelUpPrice2", {8.0f, 34.0f}, "ice",
                                        110.0f, &box.GoodsObj2);
    box.LevelUpPriceText3 =
        &IconFigure(kit, box.LevelUpList, "LevelUpPrice3", {8.0f, 6.0f}, fishIcon, 110.0f);
    box.LevelUpPriceObj1 = box.LevelUpPriceText1->gameObject().parent();
    box.LevelUpPriceObj2 = box.LevelUpPriceText2->gameObject().parent();
    box.LevelUpPriceObj3 = box.LevelUpPriceText3->gameObject().parent();
    engine::Button& levelUp =
        kit.MakeButton(&open, "EmplLevelUp" + n, {255.0f, -46.0f}, {140.0f, 60.0f}, "buttonGreen",
                       "Level Up", [self] { self->EmplLevelUp(); });
    box.LevelUpBtn = &levelUp.gameObject();
    box.LevelUpButton = &levelUp;
    box.LevelUpText = levelUp.gameObject().FindChild("Text")->GetComponent<engine::Text>();
    box.LevelUpText->fontSize = 24.0f;

    // The locked face: a lock on the portrait and the ways to hire.
    GameObject& locked = kit.Node(&row, "LockBoxObj");
    box.LockBoxObj = &locked;
    kit.Picture(&locked, "Lock", {-232.0f, -24.0f}, {40.0f, 40.0f}, "lock");
    kit.Label(&locked, "Hint", {-70.0f, 8.0f}, {280.0f, 30.0f}, "Hire to start fishing", 22.0f,
              kTextSoft, engine::TextAlign::Left);
    box.GetIceBtn = &HireButton(
        ctx, &locked, "GetEmplIce" + n, {-120.0f, -42.0f}, "ice", &box.PriceIceText,
        [self] { self->GetEmplIce(); },
        [self] { return self->CanPayHire(EmplBox2::HirePay::Ice); });
    box.GetDiaBtn = &HireButton(
        ctx, &locked, "GetEmplDia" + n, {60.0f, -42.0f}, "dia", &box.PriceDiaText,
        [self] { self->GetEmplDia(); },
        [self] { return self->CanPayHire(EmplBox2::HirePay::Dia); });
    box.GetFishBtn = &HireButton(
        ctx, &locked, "GetEmplFish" + n, {240.0f, -42.0f}, "rainbowFish", &box.PriceFishText,
        [self] { self->GetEmplFish(); },
        [self] { return self->CanPayHire(EmplBox2::HirePay::RainbowFish); });
    locked.SetActive(false);
    return box;
}

// Two page buttons and the page number under the rows; there is no scrolling.
void BuildPages(SceneContext& ctx, GameObject* panel,
                const std::array<GameObject*, kPages>& pages) {
    SceneKit& kit = ctx.kit;
    engine::Text& label =
        DarkLabel(kit, panel, "PageText", {0.0f, -560.0f}, {200.0f, 40.0f},
                  "1 / " + std::to_string(kPages), 28.0f, engine::TextAlign::Center);
    auto page = std::make_shared<int>(0);
    engine::Text* text = &label;
    auto turn = [page, pages, text](int step) {
        *page = (*page + step + kPages) % kPages;
        for (int p = 0; p < kPages; ++p) pages[static_cast<std::size_t>(p)]->SetActive(p == *page);
        text->SetText(std::to_string(*page + 1) + " / " + std::to_string(kPages));
    };
    kit.MakeButton(panel, "EmplPagePrev", {-190.0f, -560.0f}, {120.0f, 64.0f}, "buttonBlue", "<",
                   [turn] { turn(-1); });
    kit.MakeButton(panel, "EmplPageNext", {190.0f, -560.0f}, {120.0f, 64.0f}, "buttonBlue", ">",
                   [turn] { turn(1); });
}

void BuildRewardPopup(SceneContext& ctx, EmplMenu& menu) {
    SceneKit& kit = ctx.kit;
    GameObject& popup = BuildWindow(ctx, ctx.popups,
                                    {.name = "RewardEmplPopup",
                                     .title = "New Staff!",
                                     .centre = {0.0f, 40.0f},
                                     .size = {560.0f, 640.0f}})
                            .panel;
    RewardEmplPopup& reward = popup.AddComponent<RewardEmplPopup>();
    RewardEmplPopup* self = &reward;
    kit.Picture(&popup, "Shine", {0.0f, 80.0f}, {300.0f, 300.0f}, "star", Palette::kGoldLight);
    kit.Picture(&popup, "Frame", {0.0f, 80.0f}, {240.0f, 240.0f}, "portraitFrame");
    reward.EmplImage = &kit.Picture(&popup, "EmplImage", {0.0f, 84.0f}, {200.0f, 200.0f}, "empl1");
    reward.EmplImage->preserveAspect = true;
    reward.EmplNameText = &DarkLabel(kit, &popup, "EmplNameText", {0.0f, -90.0f}, {460.0f, 54.0f},
                                     "", 42.0f, engine::TextAlign::Center);
    DarkLabel(kit, &popup, "Joined", {0.0f, -145.0f}, {460.0f, 40.0f}, "joined your shop!", 28.0f,
              engine::TextAlign::Center)
        .color = kTextSoft;
    engine::Button& close = kit.MakeButton(&popup, "ClosePopup", {0.0f, -240.0f}, {240.0f, 80.0f},
                                           "buttonGreen", "Great!", [self] { self->ClosePopup(); });
    reward.CloseBtn = &close.gameObject();
    reward.CloseBtn->SetActive(false);
    SetWindowClose(ctx, popup, close);

    menu.RewardEmplPopupObj = &popup;
    menu.rewardEmplPopup = &reward;
    ctx.popupManager->RewardEmplPopup = &popup;
}

}  // namespace

void BuildEmployees(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    GameManager& gm = *ctx.gm;
    // Pictures the fishing screens have not named yet.
    if (gm.emplSprite[0] == 0) gm.emplSprite[0] = kit.Sprite("emplNone");
    for (int e = 1; e <= kEmployees; ++e) {
        auto& sprite = gm.emplSprite[static_cast<std::size_t>(e)];
        if (sprite == 0) sprite = kit.Sprite("empl" + std::to_string(e));
    }
    for (std::size_t k = 1; k < gm.fishSprite.size(); ++k) {
        if (gm.fishSprite[k] == 0) gm.fishSprite[k] = kit.Sprite("fish" + std::to_string(k));
    }

    GameObject* panel = &BuildMenuWindow(ctx, kEmplMenu).panel;
    EmplMenu& menu = panel->AddComponent<EmplMenu>();
    std::array<GameObject*, kPages> pages{};
    for (int p = 0; p < kPages; ++p) {
        pages[static_cast<std::size_t>(p)] = &kit.Node(panel, "EmplPage" + std::to_string(p + 1));
        pages[static_cast<std::size_t>(p)]->SetActive(p == 0);
    }
    for (int e = 1; e <= kEmployees; ++e) {
        const int slot = kSlotOfEmployee[static_cast<std::size_t>(e - 1)];
        GameObject* page = pages[static_cast<std::size_t>(slot / kRowsPerPage)];
        const float y = kFirstRowY - kRowPitch * static_cast<float>(slot % kRowsPerPage);
        EmplBox2& box = BuildRow(ctx, page, e, y);
        menu.emplBox2.push_back(&box);
        menu.emplBox2Obj.push_back(&box.gameObject());
    }
    BuildPages(ctx, panel, pages);
    BuildRewardPopup(ctx, menu);
}

}  // namespace icefish

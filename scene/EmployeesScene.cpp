#include <algorithm>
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
constexpr int kRowsPerPage = kStaffRowsPerPage;
constexpr int kPages = kStaffPages;
static_assert(kPages == (kEmployees + kRowsPerPage - 1) / kRowsPerPage);
// A row: the portrait and name on the left, the level-up on the right, and between them the
// level with the kinds fished, the working figures and one line per catch chance.
constexpr Vector2 kRowSize{660.0f, 200.0f};
constexpr float kFirstRowY = 415.0f;
constexpr float kRowPitch = 208.0f;
// Where the middle column of a row starts, and its lines from the top.
constexpr float kMiddleX = -196.0f;
constexpr float kLevelLineY = 72.0f;
constexpr float kStatsLineY = 38.0f;
constexpr float kFirstChanceY = 6.0f;
constexpr float kChancePitch = 26.0f;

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
    return DarkLabel(kit, &figure, "Text", {24.0f + width * 0.5f, 0.0f}, {width, 30.0f}, "", 22.0f);
}

// Whether an employee of grade `g` catches fish of grade `fishGrade` at any level.
bool CanCatch(const GameManager& gm, std::size_t g, std::size_t fishGrade) {
    for (const auto& level : gm.emplFishPer) {
        if (level[g][fishGrade] >= 1) return true;
    }
    return false;
}

// Whether a level-up price of one sort is asked at any level below the top.
bool EverAsks(const std::array<int, kMaxLevel + 1>& prices) {
    return std::any_of(prices.begin(), prices.end() - 1, [](int price) { return price != 0; });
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

    kit.Picture(&row, "Frame", {-268.0f, 16.0f}, {112.0f, 112.0f}, "portraitFrame");
    box.EmplImage = &kit.Picture(&row, "EmplImage", {-268.0f, 18.0f}, {96.0f, 96.0f}, "emplNone");
    box.EmplImage->preserveAspect = true;
    box.EmplNameText = &DarkLabel(kit, &row, "EmplNameText", {-268.0f, -66.0f}, {124.0f, 32.0f}, "",
                                  24.0f, engine::TextAlign::Center);
    box.EmplLevelText = &DarkLabel(kit, &row, "EmplLevelText", {kMiddleX + 70.0f, kLevelLineY},
                                   {140.0f, 34.0f}, "", 26.0f);
    box.EmplLevelText->color = Palette::kBlueDark;
    for (std::size_t i = 0; i < box.CanFishObj.size(); ++i) {
        const float x = -26.0f + 44.0f * static_cast<float>(i);
        engine::Image& fish = kit.Picture(&row, "CanFish" + std::to_string(i), {x, kLevelLineY},
                                          {40.0f, 40.0f}, "fish9");
        fish.preserveAspect = true;
        box.CanFishObj[i] = &fish.gameObject();
        box.CanFishImage[i] = &fish;
    }

    // The hired face: working figures, catch chances, and the level-up.
    GameObject& open = kit.Node(&row, "OpenBoxObj");
    box.OpenBoxObj = &open;
    box.EmplSpeedText =
        &IconFigure(kit, &open, "Speed", {kMiddleX + 16.0f, kStatsLineY}, "iconTimer", 70.0f);
    box.EmplBaitCntText =
        &IconFigure(kit, &open, "Bait", {kMiddleX + 136.0f, kStatsLineY}, "iconBait", 70.0f);
    box.EmplBoxSizeText =
        &IconFigure(kit, &open, "BoxSize", {kMiddleX + 256.0f, kStatsLineY}, "box", 70.0f);
    const GameManager& gm = *ctx.gm;
    const auto g = static_cast<std::size_t>(gm.emplRate[static_cast<std::size_t>(e)]);
    float chanceY = kFirstChanceY;
    for (std::size_t i = 0; i < box.EmplFishPerObj.size(); ++i) {
        // The catch chance of each fish grade the employee's grade can catch, one to a line:
        // the grade's dot and name, then the chance.
        if (!CanCatch(gm, g, i)) continue;
        GameObject& entry =
            kit.Node(&open, "FishPer" + std::to_string(i), {kMiddleX + 6.0f, chanceY});
        chanceY -= kChancePitch;
        kit.Picture(&entry, "Dot", {0.0f, 0.0f}, {12.0f, 12.0f}, "dot", Palette::kGrade[i]);
        DarkLabel(kit, &entry, "Grade", {76.0f, 0.0f}, {124.0f, 28.0f}, kGradeNames[i], 22.0f);
        box.EmplFishPerText[i] =
            &DarkLabel(kit, &entry, "Text", {198.0f, 0.0f}, {110.0f, 28.0f}, "", 22.0f);
        box.EmplFishPerText[i]->color = Palette::kGrade[i];
        box.EmplFishPerObj[i] = &entry;
    }
    // The prices stack above the level-up button, one line per currency asked.
    box.LevelUpList = &kit.Node(&open, "LevelUpList", {200.0f, 10.0f});
    const std::string fishIcon = e < kFishPriceFrom ? "fish" : "fish" + n;
    // Only the prices the employee's grade ever asks for.
    if (EverAsks(gm.emplLevelPrice1[g])) {
        box.LevelUpPriceText1 = &IconFigure(kit, box.LevelUpList, "LevelUpPrice1", {8.0f, 62.0f},
                                            "gold", 110.0f, &box.GoodsObj1);
        box.LevelUpPriceObj1 = box.LevelUpPriceText1->gameObject().parent();
    }
    if (EverAsks(gm.emplLevelPrice2[g])) {
        box.LevelUpPriceText2 = &IconFigure(kit, box.LevelUpList, "LevelUpPrice2", {8.0f, 34.0f},
                                            "ice", 110.0f, &box.GoodsObj2);
        box.LevelUpPriceObj2 = box.LevelUpPriceText2->gameObject().parent();
    }
    if (e >= kFishPriceFrom && EverAsks(gm.emplLevelPrice3[g])) {
        box.LevelUpPriceText3 =
            &IconFigure(kit, box.LevelUpList, "LevelUpPrice3", {8.0f, 6.0f}, fishIcon, 110.0f);
        box.LevelUpPriceObj3 = box.LevelUpPriceText3->gameObject().parent();
    }
    engine::Button& levelUp =
        kit.MakeButton(&open, "EmplLevelUp" + n, {255.0f, -58.0f}, {140.0f, 64.0f}, "buttonGreen",
                       "Level Up", [self] { self->EmplLevelUp(); });
    box.LevelUpBtn = &levelUp.gameObject();
    box.LevelUpButton = &levelUp;
    box.LevelUpText = levelUp.gameObject().FindChild("Text")->GetComponent<engine::Text>();
    box.LevelUpText->fontSize = 24.0f;
    // Greyed while it cannot be paid (the view) and while the tutorial refuses it (here).
    GreyWhenOff(ctx, levelUp.gameObject(), [] { return EmplBox2::MayLevelUp(); });

    // The locked face: a lock on the portrait and the ways to hire.
    GameObject& locked = kit.Node(&row, "LockBoxObj");
    box.LockBoxObj = &locked;
    kit.Picture(&locked, "Lock", {-232.0f, -20.0f}, {40.0f, 40.0f}, "lock");
    // A row that shows only once its employee works never shows its locked face's offers.
    if (EmplMenu::ShownOnceHired(e)) {
        locked.SetActive(false);
        return box;
    }
    kit.Label(&locked, "Hint", {kMiddleX + 150.0f, kStatsLineY}, {300.0f, 30.0f},
              "Hire to start fishing", 22.0f, kTextSoft, engine::TextAlign::Left);
    // The ways this employee can be hired, left to right.
    struct Offer {
        EmplBox2::HirePay pay;
        int price;
        const char* name;
        const char* icon;
        GameObject** button;
        engine::Text** priceText;
        void (EmplBox2::*hire)();
    };
    const auto i = static_cast<std::size_t>(e);
    const std::array<Offer, 3> offers{{
        {EmplBox2::HirePay::Ice, gm.emplPriceIce[i], "GetEmplIce", "ice", &box.GetIceBtn,
         &box.PriceIceText, &EmplBox2::GetEmplIce},
        {EmplBox2::HirePay::Dia, gm.emplPriceDia[i], "GetEmplDia", "dia", &box.GetDiaBtn,
         &box.PriceDiaText, &EmplBox2::GetEmplDia},
        {EmplBox2::HirePay::RainbowFish, gm.emplPriceFish[i], "GetEmplFish", "rainbowFish",
         &box.GetFishBtn, &box.PriceFishText, &EmplBox2::GetEmplFish},
    }};
    float x = kMiddleX + 86.0f;
    for (const Offer& offer : offers) {
        if (offer.price < 1) continue;
        const EmplBox2::HirePay pay = offer.pay;
        *offer.button = &HireButton(
            ctx, &locked, offer.name + n, {x, -30.0f}, offer.icon, offer.priceText,
            [self, hire = offer.hire] { (self->*hire)(); },
            [self, pay] { return EmplBox2::MayHire(pay) && self->CanPayHire(pay); });
        x += 180.0f;
    }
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

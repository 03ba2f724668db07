/*
 * Builds the counter where guests order, and the two popups that belong to it. BuildOrders loads
 * the guest pictures and creates the OrderManager, then builds three places; each gets a guest
 * with an order bubble, a reward box and a waiting sign, stored under the same index in
 * OrderManager's lists. The places, reward boxes and signs start switched off, and the code here
 * only lays them out and wires references and button callbacks. ADSManager and the goods templates
 * must already be in the SceneContext, because BuildOrders links to them.
 */
#include <array>
#include <string>

#include "art/Palette.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "orders/Guest.h"
#include "orders/OrderManager.h"
#include "scene/SceneContext.h"
#include "services/ADSManager.h"
#include "ui/PictureOf.h"

namespace icefish {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kTextDark = Palette::kTextDark;
constexpr Color kTextSoft = Palette::Mix(Palette::kTextDark, Palette::kSnow, 0.3f);

// The counter fills the top of the left part of the world; the places stand side by side.
constexpr float kCounterY = 3.15f;
// Indexed by place. The step of 1.62 leaves 0.14 between bubbles 1.48 wide and 0.06 between reward
// boxes 1.56 wide; anything wider than the step would overlap its neighbour.
constexpr std::array<float, 3> kPlaceX{-1.62f, 0.0f, 1.62f};
constexpr float kGuestY = 2.98f;
constexpr float kRewardY = 2.42f;
// The fish pictures are four wide to three high; two lines of "x99" fit side by side.
constexpr Vector2 kFishIcon{0.32f, 0.24f};
constexpr Vector2 kBigFishIcon{0.52f, 0.39f};

// Drawing order in the world, back to front.
enum Layer { kBackdrop = 1, kGuest = 3, kDesk = 4, kSign = 5, kPlate = 6, kIcon = 7, kCaption = 8 };

// The text after a picture in a figure.
struct FigureText {
    float width = 0.5f;
    float fontSize = 0.19f;
};

constexpr FigureText kOrderCount{0.34f, 0.15f};

// A picture with a figure after it, in the world: an order line or a reward. The figure's
// origin is where the picture ends and the text begins.
engine::Text& WorldFigure(SceneKit& kit, GameObject* parent, std::string name, Vector2 pos,
                          std::string_view sprite, Vector2 iconSize, Color colour,
                          engine::SpriteRenderer** picture = nullptr, FigureText text = {}) {
    GameObject& figure = kit.Node(parent, std::move(name), pos);
    // The icon's centre lies half its width to the left, so its right edge falls on the origin,
    // and the label starts 0.04 to the right. With kOrderCount the figure runs from -0.32 to 0.38,
    // whatever the text says.
    engine::SpriteRenderer& icon =
        kit.WorldSprite(&figure, "Icon", {-iconSize.x * 0.5f, 0.0f}, iconSize, sprite, kIcon);
    // Callers that change the picture later pass a pointer to receive it; figures with a fixed
    // icon, such as gold and ice, leave it null.
    if (picture != nullptr) *picture = &icon;
    engine::Text& label = kit.WorldLabel(&figure, "Text", {0.04f + text.width * 0.5f, 0.0f},
                                         {text.width, 0.3f}, "", text.fontSize, kCaption, colour);
    label.align = engine::TextAlign::Left;
    return label;
}

// The order bubble over a guest: two lines, the whole-stock order, or the bonus guest's.
void BuildBubble(SceneKit& kit, GameObject& place, Guest& guest) {
    // Narrower than the places, so that neighbouring bubbles keep apart.
    GameObject& bubble =
        kit.WorldSprite(&place, "Bubble", {0.0f, 0.8f}, {1.48f, 0.62f}, "bubble", kPlate)
            .gameObject();
    // From these origins the first line covers -0.70 to 0.00 and the second 0.04 to 0.74, which is
    // exactly the bubble's right edge.
    guest.OrderFish1 = &kit.Node(&bubble, "OrderFish1", {-0.38f, 0.02f});
    guest.OrderFish2 = &kit.Node(&bubble, "OrderFish2", {0.36f, 0.02f});
    guest.OrderFishCntText1 = &WorldFigure(kit, guest.OrderFish1, "Count", {}, "fish1", kFishIcon,
                                           kTextDark, &guest.OrderFishImage1, kOrderCount);
    guest.OrderFishCntText2 = &WorldFigure(kit, guest.OrderFish2, "Count", {}, "fish4", kFishIcon,
                                           kTextDark, &guest.OrderFishImage2, kOrderCount);
    for (engine::Text* count : {guest.OrderFishCntText1, guest.OrderFishCntText2}) {
        count->outline = 0.0f;
    }
    // AllFish and AdsFish take the same middle of the bubble as the two order lines, so only one
    // kind of order can show at a time without overlap.
    guest.AllFish = &kit.Node(&bubble, "AllFish", {0.0f, 0.02f});
    engine::Text& all = WorldFigure(kit, guest.AllFish, "All", {}, "fish1", kBigFishIcon, kTextDark,
                                    &guest.AllFishImage);
    all.SetText("All!");
    all.outline = 0.0f;
    guest.AdsFish = &kit.Node(&bubble, "AdsFish", {-0.05f, 0.02f});
    engine::Text& gift =
        WorldFigure(kit, guest.AdsFish, "Gift", {}, "star", {0.4f, 0.4f}, Palette::kGoldDark);
    gift.SetText("Gift!");
    gift.outline = 0.0f;
}

// What the guest pays, on the front of the counter.
GameObject& BuildRewardBox(SceneKit& kit, GameObject* counter, int i, Guest& guest) {
    GameObject& box = kit.WorldSprite(counter, "RewardBox" + std::to_string(i),
                                      {kPlaceX[static_cast<std::size_t>(i)], kRewardY},
                                      {1.56f, 0.36f}, "panelDark", kPlate)
                          .gameObject();
    box.GetComponent<engine::SpriteRenderer>()->color = Palette::kPanelDark;
    // The gold takes the left part, up to seven digits (the whole-stock buyer of a full storage);
    // the one ice the right.
    guest.RewardGoldObj = &kit.Node(&box, "RewardGold", {-0.49f, 0.0f});
    // Measured from the box's centre, the gold's text ends at 0.31 and the ice icon begins at
    // 0.36. Widening either one closes that gap.
    guest.RewardGoldText = &WorldFigure(kit, guest.RewardGoldObj, "Gold", {}, "gold",
                                        {0.26f, 0.26f}, Color::White(), nullptr, {0.76f, 0.15f});
    guest.RewardIceObj = &kit.Node(&box, "RewardIce", {0.62f, 0.0f});
    guest.RewardIceText = &WorldFigure(kit, guest.RewardIceObj, "Ice", {}, "ice", {0.26f, 0.26f},
                                       Color::White(), nullptr, {0.12f, 0.15f});
    // The bonus guest's reward lies across the middle, over the room of the gold and the ice, so
    // it can only stand in their place, not beside them. Its amount is fixed text.
    guest.AdsBoxObj = &kit.Node(&box, "AdsBox", {-0.05f, 0.0f});
    WorldFigure(kit, guest.AdsBoxObj, "Ice", {}, "ice", {0.28f, 0.28f}, Color::White())
        .SetText("+10");
    box.SetActive(false);
    return box;
}

// The sign of a place whose guest was sent away: the wait, and the bonus that ends it.
GameObject& BuildWait(SceneContext& ctx, GameObject* counter, int i, OrderManager& orders) {
    SceneKit& kit = ctx.kit;
    const auto s = static_cast<std::size_t>(i);
    // Hangs from the counter and not from the place, so it can show while the place itself is
    // inactive.
    GameObject& sign =
        kit.WorldSprite(counter, "WaitObj" + std::to_string(i), {kPlaceX[s], kCounterY + 0.05f},
                        {1.46f, 1.02f}, "panelWood", kSign)
            .gameObject();
    kit.WorldLabel(&sign, "Caption", {0.0f, 0.32f}, {1.36f, 0.24f}, "Next guest in", 0.17f,
                   kCaption);
    orders.WaitTimeText[s] = &kit.WorldLabel(&sign, "WaitTimeText", {0.0f, 0.04f}, {1.36f, 0.32f},
                                             "10 : 00", 0.28f, kCaption);
    ADSManager* ads = ctx.ads;
    // Places 0, 1 and 2 use AdsReward numbers 4, 5 and 6. Other buttons share the same numbering:
    // 1 is the gift popup, 2 the wheel's bonus spin and 7 to 12 the daily rewards, so a fourth
    // place would run into 7.
    const int bonus = 4 + i;
    engine::SpriteRenderer& call =
        kit.WorldSprite(&sign, "AdsReward" + std::to_string(bonus), {0.0f, -0.3f}, {1.2f, 0.34f},
                        "buttonGreen", kIcon);
    // The callback keeps the manager's pointer and the number by value, because ctx lives on
    // BuildMainScene's stack and is gone by the time of a click.
    call.gameObject().AddComponent<engine::Button>().onClick = [ads, bonus] {
        ads->AdsReward(bonus);
    };
    kit.WorldLabel(&call.gameObject(), "Text", {0.0f, 0.0f}, {1.1f, 0.3f}, "Call now", 0.18f,
                   kCaption);
    orders.WaitObj[s] = &sign;
    sign.SetActive(false);
    return sign;
}

void BuildPlace(SceneContext& ctx, GameObject* counter, int i, OrderManager& orders) {
    SceneKit& kit = ctx.kit;
    const auto s = static_cast<std::size_t>(i);
    GameObject& place = kit.Node(counter, "Guest" + std::to_string(i), {kPlaceX[s], kGuestY});
    Guest& guest = place.AddComponent<Guest>();
    guest.orderManager = &orders;
    guest.i = i;
    guest.GuestSprite = ctx.gm->GuestSprite;
    guest.TextColor = {Palette::kTextRed, Palette::kTextGreen};
    Guest* self = &guest;
    // Centred at 2.98 and 1.05 high, the guest reaches down to 2.455. The desk is drawn in front
    // with its top edge at 2.74, so it hides the lowest part of the picture.
    guest.GuestImage = &kit.WorldSprite(&place, "ClickGuest" + std::to_string(i), {},
                                        {0.95f, 1.05f}, "guest1", kGuest);
    guest.GuestImage->gameObject().AddComponent<engine::Button>().onClick = [self] {
        self->ClickGuest();
    };
    BuildBubble(kit, place, guest);
    // The place starts hidden; OrderManager reaches it through the references stored next, all
    // under the place's own index.
    place.SetActive(false);

    orders.GuestObj[s] = &place;
    orders.Guests[s] = &guest;
    orders.RewardBox[s] = &BuildRewardBox(kit, counter, i, guest);
    BuildWait(ctx, counter, i, orders);
}

engine::Text& PopupText(SceneKit& kit, GameObject* popup, std::string name, float y,
                        std::string_view text) {
    return kit.Label(popup, std::move(name), {0.0f, y}, {580.0f, 40.0f}, text, 28.0f, kTextSoft);
}

// The order popups close by their own buttons, not a corner one.
GameObject& PopupWindow(SceneContext& ctx, const char* name, const char* title, Vector2 size) {
    return BuildWindow(ctx, ctx.popups,
                       {.name = name, .title = title, .centre = {0.0f, 60.0f}, .size = size})
        .panel;
}

void BuildCancelPopup(SceneContext& ctx, OrderManager& orders) {
    SceneKit& kit = ctx.kit;
    GameObject& popup = PopupWindow(ctx, "CancelPopup", "Send Away?", {620.0f, 480.0f});
    engine::Image& guest = kit.Picture(&popup, "Guest", {0.0f, 70.0f}, {130.0f, 130.0f}, "guest2");
    guest.preserveAspect = true;
    // The guest the player tapped, not any guest.
    PictureOf& portrait = popup.AddComponent<PictureOf>();
    portrait.image = &guest;
    // Works out the picture when called, so it follows the current choice: with selectCancelGuest
    // 1 and ranGuest[1] equal to 4 it gives GuestSprite[4]. A slot or type outside its list, such
    // as -1, gives sprite 0 instead of an out-of-range read.
    portrait.sprite = [self = &orders]() -> engine::SpriteId {
        const GameManager& gm = *GameManager::Instance();
        const int slot = self->selectCancelGuest;
        if (slot < 0 || slot >= static_cast<int>(gm.ranGuest.size())) return 0;
        const int type = gm.ranGuest[static_cast<std::size_t>(slot)];
        if (type < 0 || type >= static_cast<int>(gm.GuestSprite.size())) return 0;
        return gm.GuestSprite[static_cast<std::size_t>(type)];
    };
    PopupText(kit, &popup, "Line1", -30.0f, "The guest leaves without paying.").color = kTextDark;
    PopupText(kit, &popup, "Line2", -72.0f, "The next one comes in 10 minutes.");
    OrderManager* self = &orders;
    kit.MakeButton(&popup, "OrderCancel", {-140.0f, -170.0f}, {250.0f, 84.0f}, "buttonRed",
                   "Send away", [self] { self->OrderCancel(); });
    // Registers Keep, not Send away, as the window's close button, so a close goes through
    // CloseCancelPopup and not through OrderCancel.
    SetWindowClose(ctx, popup,
                   kit.MakeButton(&popup, "CloseCancelPopup", {140.0f, -170.0f}, {250.0f, 84.0f},
                                  "buttonBlue", "Keep", [self] { self->CloseCancelPopup(); }));
    orders.CancelPopup = &popup;
}

void BuildAdsPopup(SceneContext& ctx, OrderManager& orders) {
    SceneKit& kit = ctx.kit;
    GameObject& popup = PopupWindow(ctx, "AdsPopup", "A Generous Guest", {620.0f, 560.0f});
    kit.Picture(&popup, "Guest", {0.0f, 100.0f}, {170.0f, 170.0f}, "guest7").preserveAspect = true;
    PopupText(kit, &popup, "Line1", -20.0f, "brought a gift for the shop!").color = kTextDark;
    GameObject& gift = kit.Node(&popup, "Gift", {0.0f, -80.0f});
    kit.Picture(&gift, "Icon", {-40.0f, 0.0f}, {56.0f, 56.0f}, "ice").preserveAspect = true;
    kit.Label(&gift, "Text", {48.0f, 0.0f}, {100.0f, 50.0f}, "x10", 36.0f, kTextDark,
              engine::TextAlign::Left);
    ADSManager* ads = ctx.ads;
    OrderManager* self = &orders;
    // Asks ADSManager for reward 1. The "x10" above is fixed text and takes no part in what is
    // paid.
    kit.MakeButton(&popup, "AdsReward1", {-140.0f, -200.0f}, {250.0f, 84.0f}, "buttonGold",
                   "Take it", [ads] { ads->AdsReward(1); });
    SetWindowClose(ctx, popup,
                   kit.MakeButton(&popup, "CloseAdsPopup", {140.0f, -200.0f}, {250.0f, 84.0f},
                                  "buttonBlue", "Later", [self] { self->CloseAdsPopup(); }));
    orders.AdsPopup = &popup;
}

}  // namespace

void BuildOrders(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    GameManager& gm = *ctx.gm;
    // One picture per guest type, by type; type 0 never stands at the counter.
    gm.GuestSprite.assign(8, kit.Sprite("guest1"));
    // Eight entries let a type from 1 to 7 serve as the index directly. The table has to be
    // complete before the loop over the places below, because BuildPlace hands it to each Guest.
    for (int type = 1; type <= 7; ++type) {
        gm.GuestSprite[static_cast<std::size_t>(type)] = kit.Sprite("guest" + std::to_string(type));
    }

    OrderManager& orders = ctx.scene.CreateObject("OrderManager").AddComponent<OrderManager>();
    orders.GoldPrefab = SceneKit::Need(ctx.goodsPrefab[SceneContext::kGold], "GoldPrefab");
    orders.IcePrefab = SceneKit::Need(ctx.goodsPrefab[SceneContext::kIce], "IcePrefab");
    // Gold first, then ice. The daily rewards list their targets as gold, gems, ice, so these
    // lists are not interchangeable.
    orders.GetTargetTran = {ctx.counterPos[SceneContext::kGold],
                            ctx.counterPos[SceneContext::kIce]};
    // ADSManager needs the way back to the orders, because the gift and "Call now" buttons call it
    // and not OrderManager.
    SceneKit::Need(ctx.ads, "ADSManager")->orderManager = &orders;

    GameObject* counter = &kit.Node(ctx.world, "Counter");
    // The booth stands behind the middle place; the queue reaches past it on both sides.
    kit.WorldSprite(counter, "Shop", {0.0f, kCounterY}, {2.6f, 1.95f}, "shop", kBackdrop);
    // The desk spans 2.18 to 2.74 in height, so the reward boxes, which span 2.24 to 2.60, lie
    // wholly on its front. Moving it means moving kRewardY too.
    kit.WorldSprite(counter, "Desk", {0.0f, 2.46f}, {5.0f, 0.56f}, "counter", kDesk);
    for (int i = 0; i < 3; ++i) BuildPlace(ctx, counter, i, orders);
    BuildCancelPopup(ctx, orders);
    BuildAdsPopup(ctx, orders);
}

}  // namespace icefish

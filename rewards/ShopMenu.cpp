/*
 * Sells gold and ice for gems and slides between the two shop pages. A purchase names an offer by
 * key: the key is looked up in a fixed table, the gem balance is checked, and then price and goods
 * are booked on the GameManager. A page click only records the target and starts the slide, which
 * Update then carries out frame by frame.
 */
#include "rewards/ShopMenu.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/MessageBox.h"
#include "core/Saturating.h"
#include "core/SceneRefs.h"
#include "engine/Scene.h"

namespace icefish {
namespace {

struct Offer {
    std::string_view key;
    int price;
    int gold;
    int ice;
};

constexpr std::array<Offer, 6> kOffers{{
    {"gold1000", 50, 1000, 0},
    {"gold2200", 100, 2200, 0},
    {"gold6000", 250, 6000, 0},
    {"ice25", 50, 0, 25},
    {"ice55", 100, 0, 55},
    {"ice150", 250, 0, 150},
}};

// Matches the key exactly. The result points into the constant table, so it stays valid; an
// unknown key gives null, which both callers check.
const Offer* FindOffer(std::string_view key) {
    for (const Offer& offer : kOffers) {
        if (offer.key == key) return &offer;
    }
    return nullptr;
}

}  // namespace

void ShopMenu::Start() {
    if (pageSlider != nullptr) pageSlider->SetMaxValue(1.0f);
}

void ShopMenu::Update() {
    if (!scrollSts || pageSlider == nullptr) return;
    // The step grows every frame, so the slide starts slowly and snaps to its end.
    scrollX += scene().time.deltaTime * scrollSpeed;
    // With a speed of 4 and frames of 0.02 s the steps are 0.08, 0.16, 0.24 and so on, so a full
    // slide from 0 passes 1 on the fifth frame.
    bool reached = false;
    if (selectPage == 0) {
        pageSlider->SetValue(pageSlider->value() - scrollX);
        reached = pageSlider->value() <= 0.0f;
        if (reached) pageSlider->SetValue(0.0f);
    } else {
        pageSlider->SetValue(pageSlider->value() + scrollX);
        reached = pageSlider->value() >= 1.0f;
        if (reached) pageSlider->SetValue(1.0f);
    }
    if (reached) {
        scrollX = 0.0f;
        scrollSts = false;
    }
}

// Jumps to the first page without a slide and cancels one under way.
void ShopMenu::PageInit() {
    selectPage = 0;
    SetActive(PageObj[0], true);
    SetActive(PageObj[1], false);
    if (pageSlider != nullptr) pageSlider->SetValue(0.0f);
    scrollSts = false;
    scrollX = 0.0f;
}

// Clicks during a slide are dropped, so scrollX restarts from zero for each slide.
void ShopMenu::ClickPageButton(int input) {
    if (scrollSts) return;
    if (input != 0 && input != 1) return;
    selectPage = input;
    const bool second = input == 1;
    SetActive(PageObj[0], !second);
    SetActive(PageObj[1], second);
    // Colour 1 marks the chosen page's caption, colour 0 the other.
    if (PageBtnText[0] != nullptr) PageBtnText[0]->color = PageBtnColor[second ? 0 : 1];
    if (PageBtnText[1] != nullptr) PageBtnText[1]->color = PageBtnColor[second ? 1 : 0];
    scrollX = 0.0f;
    scrollSts = true;
}

void ShopMenu::DiaReward(std::string_view input) {
    const Offer* offer = FindOffer(input);
    if (offer == nullptr) return;
    if (!CanBuy(input)) {
        ShowMessage(messages::kShortage);
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
    AddWithin(gm->dia, -std::int64_t{offer->price}, SaveRangeOf::dia);
    gm->gold += offer->gold;
    AddWithin(gm->ice, offer->ice, SaveRangeOf::ice);
}

bool ShopMenu::CanBuy(std::string_view input) const {
    const Offer* offer = FindOffer(input);
    return offer != nullptr && GameManager::Instance()->dia >= offer->price;
}

}  // namespace icefish

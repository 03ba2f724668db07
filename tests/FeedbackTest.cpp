// Feedback on the screens: price buttons that cannot be paid look it and still refuse with the
// message, callouts for level-ups and prizes, the wheel's slice and figures, and the portrait of
// the guest being sent away.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/MessageBox.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "rewards/Roulette.h"
#include "tests/TestGame.h"
#include "ui/Celebration.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

using testing::TestGame;
using testing::TestMode;

// Returns the sprite a button shows at this moment. Buttons on the canvas draw with an Image and
// those in the world with a SpriteRenderer, so the first is tried and the second is taken for
// granted: the object must have one of them.
engine::SpriteId FaceOf(TestGame& game, const std::string& path) {
    engine::GameObject& button = game.Object(path);
    if (const auto* image = button.GetComponent<engine::Image>()) return image->sprite;
    return button.GetComponent<engine::SpriteRenderer>()->sprite;
}

TEST(PriceButtons, LookGreyWhileUnpayableAndStillGiveTheRefusal) {
    struct Case {
        const char* opener;  // empty when the button is in the world
        // The name is what gets tapped, while the full path below finds the object whose sprite is
        // compared.
        const char* button;
        const char* path;
        // Sets the currency this button charges, to plenty or to too little. The second case
        // leaves 249 and not zero, so a button that turned grey only on an empty purse would fail.
        std::function<void(GameManager&, bool)> afford;
    };
    const Case cases[] = {
        {"ClickEmplMenu", "GetEmplIce3",
         "Canvas/Menus/EmplMenu/EmplPage1/EmplMenuBox3/LockBoxObj/GetEmplIce3",
         [](GameManager& gm, bool rich) { gm.ice = rich ? 10000 : 0; }},
        {"ClickShopMenu", "DiaReward_gold6000",
         "Canvas/Menus/ShopMenu/Pages/Page0/gold6000/DiaReward_gold6000",
         [](GameManager& gm, bool rich) { gm.dia = rich ? 10000 : 249; }},
        {"", "OpenHole1", "World/Hole1/Lock/OpenHole1",
         [](GameManager& gm, bool rich) { gm.gold = rich ? 100000 : 0; }},
    };
    for (const Case& c : cases) {
        TestGame game(TestMode());
        game.Frames(1);
        GameManager& gm = game.gm();
        if (std::string(c.opener).empty()) {
            // No menu leads to this button, so the state of the hole is set directly.
            gm.holeSts[1] = 1;
        } else {
            game.Tap(c.opener);
        }
        const engine::SpriteId grey = game.scene().sprites.Find("buttonGrey");
        c.afford(gm, true);
        game.Frames(1);
        // The payable face is read from the game and not written into the table. Each case
        // therefore needs it to differ from grey now and to come back unchanged at the end.
        const engine::SpriteId payable = FaceOf(game, c.path);
        EXPECT_NE(payable, grey) << c.button;

        c.afford(gm, false);
        // The face follows the currency only when a frame has run, so each change is followed by
        // one before the sprite is read.
        game.Frames(1);
        EXPECT_EQ(FaceOf(game, c.path), grey) << c.button;
        // Grey is only a look: the button must still take the tap and answer with the shortage
        // message, not ignore it.
        game.Tap(c.button);
        const PopupManager& popups = *PopupManager::Instance();
        EXPECT_TRUE(popups.MessageBoxObj->activeSelf()) << c.button;
        EXPECT_EQ(popups.messageBox->MsgText->text(), messages::kShortage) << c.button;

        c.afford(gm, true);
        game.Frames(1);
        EXPECT_EQ(FaceOf(game, c.path), payable) << c.button;
    }
}

TEST(Callouts, CelebrateEachLevelOnceAndNotTheLoadedGame) {
    TestGame game(TestMode());
    game.Frames(2);
    engine::GameObject& callout = game.Object("Canvas/Effects/LevelUpCallout");
    const auto text = [&] {
        return callout.FindChild("Text")->GetComponent<engine::Text>()->text();
    };
    EXPECT_FALSE(callout.activeSelf());

    // The field is written directly, without any level-up action, so the callout has to notice the
    // change by itself within a frame.
    game.gm().userLevel += 1;
    game.Frames(1);
    ASSERT_TRUE(callout.activeSelf());
    EXPECT_EQ(text(), "You reached level " + std::to_string(game.gm().userLevel) + "!");
    EXPECT_EQ(game.scene().announcer.last(), text());  // read out as it shows
    // The extra tenth of a second takes the game safely past the moment when the callout hides.
    game.Seconds(Celebration::kShowSeconds + 0.1f);
    EXPECT_FALSE(callout.activeSelf());

    game.Tap("ClickEmplMenu");
    game.Tap("EmplLevelUp1");
    EXPECT_TRUE(callout.activeSelf());
    // A staff level-up uses the same callout object, with the staff member's name in place of the
    // player's message.
    EXPECT_EQ(text(), game.gm().emplName[1] + " is now level 2!");

    game.Restart();
    // The levels gained above were already celebrated, so the restarted game must take the levels
    // it begins with as its starting point.
    game.Frames(3);
    EXPECT_FALSE(game.Object("Canvas/Effects/LevelUpCallout").activeSelf());
}

// Each level-up and each prize of the wheel sounds the reward cue once: where the action plays
// it (the staff menu, the wheel's stop) its callout adds none; where the action is silent (the
// hole's popup) the callout plays it.
TEST(Callouts, EachLevelUpAndPrizeSoundsOnce) {
    struct Case {
        const char* name;
        std::function<void(TestGame&)> act;
    };
    const Case cases[] = {
        {"staff menu",
         [](TestGame& game) {
             game.Tap("ClickEmplMenu");
             game.Tap("EmplLevelUp1");
         }},
        {"hole popup",
         [](TestGame& game) {
             game.Tap("ClickHole0");
             game.Tap("HolePopup/EmplLevelUp");
         }},
        {"wheel",
         [](TestGame& game) {
             game.Tap("ClickRouletteAdsPopup");
             game.Tap("ClickGetRoulette");
         }},
    };
    for (const Case& c : cases) {
        TestGame game(TestMode());
        game.Frames(2);
        const engine::AudioClipId reward = SoundManager::Instance()->effReward;
        // Only the difference counts, so a cue played before the action does not disturb the
        // result.
        const int before = game.scene().audio.CountPlayed(reward, true);
        c.act(game);
        // The wheel needs this time to stop. For all three cases it also gives a second, late cue
        // the chance to sound and be caught.
        game.Seconds(4.0f);
        EXPECT_EQ(game.scene().audio.CountPlayed(reward, true) - before, 1) << c.name;
    }
}

TEST(Callouts, TheWheelRattlesLightsItsPrizeAndKeepsItsFiguresUpright) {
    TestGame game(TestMode());
    game.Frames(1);
    const engine::AudioClipId rattle = game.scene().audio.FindClip("effSpin");
    ASSERT_NE(rattle, 0);
    game.Tap("ClickRouletteAdsPopup");
    game.Tap("ClickGetRoulette");
    // Counted before any further time passes, so the rattle has to begin with the spin.
    EXPECT_EQ(game.scene().audio.CountPlayed(rattle, true), 1);
    game.Seconds(4.0f);

    const Roulette& wheel = *game.scene().FindObjectOfType<Roulette>();
    // The chosen slice and the callout are read below, which makes sense only once the wheel has
    // stopped, so the test ends here if it still turns.
    ASSERT_FALSE(wheel.isSpinning);
    engine::GameObject& spinning =
        game.Object("Canvas/Popups/RouletteAdsPopup/Roulette/SpinningRoulette");
    for (int slice = 0; slice < 6; ++slice) {
        const bool lit =
            spinning.FindChild("Slice" + std::to_string(slice) + "/Glow")->activeSelf();
        // Checking all six slices also catches a glow left on beside the chosen one.
        EXPECT_EQ(lit, slice == wheel.selectedIndex) << slice;
    }
    engine::GameObject& callout = game.Object("Canvas/Popups/RouletteAdsPopup/PrizeCallout");
    EXPECT_TRUE(callout.activeSelf());
    const std::string& said = callout.FindChild("Text")->GetComponent<engine::Text>()->text();
    // A result of 0 from this search means that the text begins with these words.
    EXPECT_EQ(said.rfind("You won ", 0), 0u) << said;
    EXPECT_NE(
        said.find(
            wheel.roulettePieceData[static_cast<std::size_t>(wheel.selectedIndex)].description),
        std::string::npos)
        << said;
    for (engine::GameObject* piece : spinning.FindChild("Pieces")->children()) {
        const float turn = piece->FindChild("Text")->transform().rotation();
        // The remainder brings any angle into -180..180, so whole turns count as upright and
        // 359.995 becomes -0.005, within the tolerance.
        EXPECT_NEAR(std::remainder(turn, 360.0f), 0.0f, 0.01f) << piece->Path();
    }
}

TEST(CancelPopup, ShowsTheGuestThatWasTapped) {
    TestGame game(TestMode());
    game.Frames(1);
    GameManager& gm = game.gm();
    gm.fish.fill(0);
    for (std::size_t s = 0; s < 3; ++s) {
        gm.orderSts[s] = 1;
        // Slots 0, 1 and 2 get guests 2, 3 and 4. Guest and slot numbers differ on purpose:
        // tapping slot 2 must show sprite 4, and a portrait chosen by the slot number or taken
        // from another slot would fail.
        gm.ranGuest[s] = static_cast<int>(s) + 2;
        gm.guestWantFishNum1[s] = 1;
        gm.guestWantFishCnt1[s] = 5;
        gm.guestWantFishCnt2[s] = 0;
    }
    game.Frames(1);
    game.Tap("ClickGuest2");
    game.Frames(1);
    const auto* portrait =
        game.Object("Canvas/Popups/CancelPopup/Guest").GetComponent<engine::Image>();
    EXPECT_EQ(portrait->sprite, gm.GuestSprite[4]);
}

}  // namespace
}  // namespace icefish

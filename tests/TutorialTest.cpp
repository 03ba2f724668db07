// A new player's first minutes, played as a player plays them: clicks through the hit test,
// following the arrows, in one sitting and with a quit and restart after every step.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "app/ScriptRunner.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Controls.h"
#include "engine/DrawList.h"
#include "engine/Files.h"
#include "engine/Text.h"
#include "tests/TestGame.h"
#include "ui/GreyLook.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

using testing::CoveredBy;
using testing::TestGame;

struct Step {
    const char* control;
    int next;  // the step after it
};
constexpr std::array<Step, 11> kSteps{{{"GetFish0", 1},
                                       {"ClickStoreMenu", 2},
                                       {"ClickBox1", 3},
                                       {"SellFish", 4},
                                       {"ClickGuest0", 5},
                                       {"StoreMenu/ClosePopup", 6},
                                       {"OpenHole1", 7},
                                       {"ClickEmplMenu", 8},
                                       {"GetEmplIce2", 9},
                                       {"ClickHole1", 10},
                                       {"SelectEmpl2", 11}}};

// Runs a script on the game until it ends; fails the test where the script fails.
void RunScript(TestGame& game, const std::string& text) {
    ScriptRunner script;
    ASSERT_FALSE(ScriptRunner::Parse(text, script));
    for (int frame = 0; frame < 30 * 600; ++frame) {
        const ScriptRunner::Step step = script.BeforeFrame(game.scene());
        ASSERT_NE(step, ScriptRunner::Step::Failed) << script.error();
        if (step == ScriptRunner::Step::Done) return;
        game.Frames(1);
    }
    FAIL() << "the script did not end";
}

// What lies between two steps in one sitting: the first guest walks to the counter, and the
// hire's welcome is closed.
void ReadyFor(TestGame& game, int step) {
    GameManager& gm = game.gm();
    if (step == 4) {
        for (int i = 0; i < 30 * 30 && gm.orderSts[0] != 1; ++i) game.Frames(1);
        ASSERT_EQ(gm.orderSts[0], 1) << "the tutorial guest never came";
    }
    if (step == 9 && game.Object("Canvas/Popups/RewardEmplPopup").activeSelf()) {
        game.Seconds(2.0f);
        RunScript(game, "click RewardEmplPopup/ClosePopup\n");
    }
}

// Plays the first `steps` steps by clicks, in one sitting.
void PlayTo(TestGame& game, int steps) {
    for (int i = 0; i < steps; ++i) {
        ReadyFor(game, i);
        RunScript(game, std::string("click ") + kSteps[static_cast<std::size_t>(i)].control + "\n");
        ASSERT_EQ(game.gm().tutorial, i + 1);
    }
}

TEST(Tutorial, EveryStepIsClickedWhereItsArrowPointsInOneSittingAndAcrossRestarts) {
    for (const bool restartEachStep : {false, true}) {
        SCOPED_TRACE(restartEachStep ? "a restart after every step" : "one sitting");
        TestGame game;
        game.Frames(1);
        for (const Step& step : kSteps) {
            const int at = step.next - 1;
            SCOPED_TRACE(at);
            ReadyFor(game, at);
            game.Frames(2);  // what the screen shows a player, not the frame that loaded it
            // The arrow on screen points at this step's control, and nothing covers it there.
            const auto point = ScriptRunner::ArrowPoint(game.scene());
            ASSERT_TRUE(point) << "no arrow reaches its control";
            const engine::GameObject& control =
                engine::FindControl(game.scene(), step.control).button->gameObject();
            const engine::GameObject* hit = engine::HitTest(game.scene(), *point);
            ASSERT_NE(hit, nullptr);
            EXPECT_TRUE(hit == &control || hit->IsDescendantOf(control)) << hit->Path();

            RunScript(game, std::string("click ") + step.control + "\n");
            EXPECT_EQ(game.gm().tutorial, step.next);
            if (step.next == 9) {
                EXPECT_FALSE(PopupManager::Instance()->EmplMenuObj->activeSelf());
            }
            if (restartEachStep) {
                game.Restart();
                game.Frames(1);
                EXPECT_EQ(game.gm().tutorial, step.next);
            }
        }
        game.Restart();
        game.Frames(1);
        EXPECT_TRUE(game.gm().toturialEnd);
        EXPECT_EQ(game.gm().tutorial, 11);
        EXPECT_EQ(game.gm().holeEmpl[1], 2);
        EXPECT_EQ(game.gm().emplLevel[2], 1);
        EXPECT_GT(game.gm().gold, 0);
    }
}

TEST(Tutorial, TheArrowsAloneFinishItFromANewGameAndFromASaveLeftAtAnyStep) {
    const auto arrows =
        engine::ReadFile(std::string(ICEFISH_SOURCE_DIR) + "/tests/scripts/arrows.txt", 1u << 16);
    ASSERT_TRUE(arrows);
    for (int from = 0; from <= 10; ++from) {
        SCOPED_TRACE(from);
        TestGame game;
        game.Frames(1);
        PlayTo(game, from);
        game.Restart();
        RunScript(game, *arrows);
        EXPECT_EQ(game.gm().tutorial, 11);
        EXPECT_TRUE(game.gm().toturialEnd);
        EXPECT_NE(game.gm().holeEmpl[1], 0);
    }
}

// During the tutorial the bottom menu and the windows' close buttons take only the step's own
// control (and at step 5 the storage button, which closes the storage too; at step 9 the staff
// button, whose gate the hire passes): the others look refused (grey), and a click on one changes
// nothing. When the last step is done, all of them look live and the game says the shop is open.
TEST(Tutorial, WhatAStepRefusesLooksRefusedAndItsEndIsSaid) {
    TestGame game;
    game.Frames(1);
    const std::array<const char*, 7> gated{
        "ClickStoreMenu", "ClickEmplMenu",        "ClickUpgradeMenu",   "ClickDogamMenu",
        "ClickShopMenu",  "StoreMenu/ClosePopup", "EmplMenu/ClosePopup"};
    const auto shownPanels = [&game] {
        std::string shown;
        for (const char* layer : {"Canvas/Menus", "Canvas/Popups"}) {
            for (const engine::GameObject* panel : game.Object(layer).children()) {
                if (panel->activeSelf()) shown += panel->name() + " ";
            }
        }
        return shown;
    };
    const auto looksOn = [&game](const char* control) -> std::optional<bool> {
        const engine::ControlLookup found = engine::FindControl(game.scene(), control);
        if (found.button == nullptr) return std::nullopt;
        const GreyLook* look = found.button->gameObject().GetComponent<GreyLook>();
        return look == nullptr || look->looksOn();
    };
    for (std::size_t at = 0; at <= kSteps.size(); ++at) {
        SCOPED_TRACE(at);
        ReadyFor(game, static_cast<int>(at));
        game.Frames(2);
        for (const char* control : gated) {
            const std::optional<bool> on = looksOn(control);
            if (!on) continue;  // not on screen
            const std::string name = control;
            const bool taken =
                at == kSteps.size() || (at < kSteps.size() && name == kSteps[at].control) ||
                (at == 5 && name == "ClickStoreMenu") || (at == 9 && name == "ClickEmplMenu");
            EXPECT_EQ(*on, taken) << control;
            if (*on) continue;
            const std::string panels = shownPanels();
            engine::FindControl(game.scene(), control).button->Click();
            game.Frames(1);
            EXPECT_EQ(game.gm().tutorial, static_cast<int>(at)) << control;
            EXPECT_EQ(shownPanels(), panels) << control;
        }
        if (at == kSteps.size()) break;
        RunScript(game, std::string("click ") + kSteps[at].control + "\n");
    }
    const engine::GameObject& ready = game.Object("Canvas/Effects/ReadyCallout");
    EXPECT_TRUE(ready.activeInHierarchy());
    EXPECT_EQ(ready.FindChild("Text")->GetComponent<engine::Text>()->text(),
              "You're ready!\nYour shop is open.");
}

TEST(Tutorial, AClickOnACoveredOrHiddenControlOrArrowStopsTheScript) {
    TestGame game;
    game.Frames(1);
    RunScript(game, "click GetFish0\nclick ClickStoreMenu\n");
    const auto refusal = [&game](const char* line) {
        ScriptRunner script;
        EXPECT_FALSE(ScriptRunner::Parse(line, script));
        game.Frames(1);
        EXPECT_EQ(script.BeforeFrame(game.scene()), ScriptRunner::Step::Failed);
        return script.error();
    };
    // The storage menu lies over the holes; the popup's close button is not shown.
    const std::string covered = refusal("click ClickHole0");
    EXPECT_TRUE(covered.starts_with("script line 1: ")) << covered;
    EXPECT_TRUE(CoveredBy(covered, "ClickHole0", "Canvas/Menus/StoreMenu")) << covered;
    EXPECT_EQ(refusal("click HolePopup/ClosePopup"),
              "script line 1: HolePopup/ClosePopup is not on screen");
    // A tap by name still reaches what a click cannot.
    EXPECT_TRUE(engine::FindControl(game.scene(), "ClickHole0").button != nullptr);

    // An arrow whose control is covered stops the script, naming both; with no arrow on screen,
    // a click on the arrow does nothing and says so.
    ASSERT_EQ(game.gm().tutorial, 2);
    {
        ScriptRunner script;
        ASSERT_FALSE(ScriptRunner::Parse("tap ClickSettingPopup\nclick arrow\n", script));
        ScriptRunner::Step step = ScriptRunner::Step::Frame;
        for (int frame = 0; frame < 4 && step == ScriptRunner::Step::Frame; ++frame) {
            step = script.BeforeFrame(game.scene());
            game.Frames(1);
        }
        ASSERT_EQ(step, ScriptRunner::Step::Failed);
        EXPECT_TRUE(script.error().starts_with("script line 2: the arrow's control"));
        EXPECT_TRUE(CoveredBy(script.error(), "ClickBox1", "Canvas/Popups/SettingPopup"))
            << script.error();
        EXPECT_EQ(game.gm().tutorial, 2);
        EXPECT_FALSE(game.scene().log.Contains("click arrow: no arrow on screen"));
        RunScript(game, "tap SettingPopup/ClosePopup\n");
    }
    game.gm().toturialEnd = true;
    game.Frames(1);
    const int step = game.gm().tutorial;
    RunScript(game, "click arrow\n");
    EXPECT_EQ(game.gm().tutorial, step);
    EXPECT_TRUE(game.scene().log.Contains("click arrow: no arrow on screen"));
}

}  // namespace
}  // namespace icefish

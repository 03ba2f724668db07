// The interface shell: the message box, the bottom menus with the tutorial gates and the notice
// dots, the play-time milestones, the camera, and sound with its settings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/Camera.h"
#include "engine/RectSize.h"
#include "tests/TestGame.h"
#include "ui/CameraFixed.h"
#include "ui/CameraManager.h"
#include "ui/MessageBox.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"

namespace icefish {
namespace {

using testing::TestGame;
using testing::TestGameOptions;
using testing::TestMode;

int ErrorCues(TestGame& game) {
    const SoundManager* sound = SoundManager::Instance();
    return game.scene().audio.CountPlayed(sound->effError, true);
}

TEST(MessageBox, ShowsTheFirstRefusalForTwoSecondsAndDropsOthers) {
    TestGame game;
    game.Frames(1);
    PopupManager& popups = *PopupManager::Instance();
    ShowMessage(messages::kShortage);
    game.Seconds(0.5f);
    ShowMessage(messages::kNoStorage);
    EXPECT_EQ(ErrorCues(game), 1);
    EXPECT_EQ(popups.messageBox->MsgText->text(), messages::kShortage);
    game.Seconds(1.4f);
    EXPECT_TRUE(popups.MessageBoxObj->activeSelf());
    game.Seconds(0.2f);  // 2.1 s after the first
    EXPECT_FALSE(popups.MessageBoxObj->activeSelf());
    EXPECT_EQ(popups.messageBox->MsgText->text(), "");
    EXPECT_FALSE(popups.messageBox->on);

    ShowMessage(messages::kPreviousBox);
    EXPECT_EQ(ErrorCues(game), 2);
    EXPECT_EQ(popups.messageBox->MsgText->text(), messages::kPreviousBox);
}

TEST(Menus, TutorialStepOneOpensOnlyTheStorageMenu) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    PopupManager& popups = *PopupManager::Instance();
    gm.tutorial = 1;
    const int cues = game.scene().audio.CountPlayed(SoundManager::Instance()->effBtnClick, true);
    for (const char* refused :
         {"ClickDogamMenu", "ClickUpgradeMenu", "ClickShopMenu", "ClickEmplMenu"}) {
        game.Tap(refused);
    }
    EXPECT_EQ(game.scene().audio.CountPlayed(SoundManager::Instance()->effBtnClick, true), cues);
    EXPECT_FALSE(gm.popupSts);
    EXPECT_EQ(gm.tutorial, 1);

    game.Tap("ClickStoreMenu");
    EXPECT_EQ(gm.tutorial, 2);
    EXPECT_TRUE(popups.StoreMenuObj->activeSelf());
    EXPECT_TRUE(gm.popupSts);
    EXPECT_EQ(game.scene().audio.CountPlayed(SoundManager::Instance()->effBtnClick, true),
              cues + 1);
}

TEST(Menus, AnotherMenuButtonSwitchesMenusInOneStep) {
    TestGame game(TestMode());
    game.Frames(1);
    GameManager& gm = game.gm();
    PopupManager& popups = *PopupManager::Instance();
    game.Tap("ClickStoreMenu");
    EXPECT_FLOAT_EQ(popups.StoreMenuBtn->height, 150.0f);
    game.Tap("ClickEmplMenu");
    EXPECT_FALSE(popups.StoreMenuObj->activeSelf());
    EXPECT_FLOAT_EQ(popups.StoreMenuBtn->height, 120.0f);
    EXPECT_TRUE(popups.EmplMenuObj->activeSelf());
    EXPECT_FLOAT_EQ(popups.EmplMenuBtn->height, 150.0f);
    EXPECT_TRUE(gm.popupSts);

    // The open menu's own button closes it, even with a popup still open.
    popups.AttendPopup->SetActive(true);
    game.Tap("ClickEmplMenu");
    EXPECT_FALSE(popups.EmplMenuObj->activeSelf());
    EXPECT_FALSE(gm.popupSts);
}

TEST(Menus, OpeningAMenuClearsItsNoticeAndTheAttendanceDotComesBack) {
    TestGame game(TestMode());
    game.Frames(1);
    GameManager& gm = game.gm();
    PopupManager& popups = *PopupManager::Instance();
    gm.redDotSts[4] = true;
    game.Frames(1);
    EXPECT_TRUE(popups.RedDot[4]->activeSelf());
    game.Tap("ClickStoreMenu");
    EXPECT_FALSE(gm.redDotSts[4]);
    EXPECT_FALSE(popups.RedDot[4]->activeSelf());
    game.Tap("ClickStoreMenu");

    gm.AttendSts[2] = 2;
    game.Tap("ClickAttendPopup");
    EXPECT_FALSE(popups.AttendRedDot->activeSelf());
    game.Tap("ClickAttendPopup");
    EXPECT_TRUE(popups.AttendRedDot->activeSelf());
}

TEST(Menus, TheTutorialHidesThePopupButtonsAndShowsOneArrow) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    PopupManager& popups = *PopupManager::Instance();
    ASSERT_GE(popups.TutoArrow.size(), 11u);
    for (int step : {0, 4, 10}) {
        gm.tutorial = step;
        game.Frames(1);
        for (std::size_t i = 0; i < popups.TutoArrow.size(); ++i) {
            EXPECT_EQ(popups.TutoArrow[i]->activeSelf(), static_cast<int>(i) == step) << i;
        }
        EXPECT_FALSE(popups.AttendBtn->activeSelf());
        EXPECT_FALSE(popups.RouletteAdsBtn->activeSelf());
    }
    gm.toturialEnd = true;
    gm.curWeatherNum = 4;
    game.Frames(1);
    EXPECT_FALSE(popups.RainbowAdsBtn->activeSelf());
    EXPECT_TRUE(popups.RouletteAdsBtn->activeSelf());
    for (engine::GameObject* arrow : popups.TutoArrow) EXPECT_FALSE(arrow->activeSelf());
    gm.curWeatherNum = 1;
    game.Frames(1);
    EXPECT_TRUE(popups.RainbowAdsBtn->activeSelf());
}

TEST(Menus, ThePortraitIsTheHighestHiredEmployee) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    PopupManager& popups = *PopupManager::Instance();
    EXPECT_EQ(popups.maxEmpl, 17);
    gm.emplLevel.fill(0);
    game.Frames(1);
    EXPECT_EQ(popups.maxEmpl, 17);  // keeps its last employee
    gm.userExp = 2;
    gm.userExpMax = 8;
    game.Frames(1);
    EXPECT_FLOAT_EQ(popups.UserExpGage->fillAmount(), 0.25f);
}

std::vector<std::string> Sent(TestGame& game) {
    return game.scene().analytics.sent();
}

TEST(Milestones, AreSentOncePerSaveInOrder) {
    TestGame game;
    game.Frames(1);
    game.gm().playTime = 700.0f;
    game.Frames(1);
    EXPECT_EQ(Sent(game), (std::vector<std::string>{"playstep1", "playstep2", "playstep3"}));
    game.Frames(1);  // the flags reach the save with the next frame
    game.Restart();
    game.Frames(1);
    EXPECT_TRUE(Sent(game).empty());
    game.gm().playTime = 1200.0f;
    game.Frames(2);
    EXPECT_EQ(Sent(game), std::vector<std::string>{"playstep4"});
    game.gm().playTime = 0.0f;  // the wrap at a day of play
    game.gm().playTime = 1300.0f;
    game.Frames(1);
    EXPECT_EQ(Sent(game).size(), 1u);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { game.Frames(1); }
    CameraManager& camera() { return *CameraManager::Instance(); }
    float x() { return camera().gameObject().transform().localPosition.x; }
    // Holds one finger at a screen point for some frames.
    void Hold(engine::Vector2 point, int frames = 1) {
        game.scene().input.touches = {{0, point, engine::TouchPhase::Moved}};
        game.Frames(frames);
    }
    void Release() {
        game.scene().input.touches.clear();
        game.Frames(1);
    }
    // World units per screen pixel at the test screen of 720 x 1520.
    static constexpr float kUnitsPerPixel = 10.6f / 1520.0f;

    TestGame game;
};

TEST_F(CameraTest, ADragFollowsTheFingerAfterATenthOfASecond) {
    Hold({400, 700});
    Hold({350, 700}, 2);  // 1/15 s: not yet a drag
    EXPECT_FLOAT_EQ(x(), 0.0f);
    Hold({300, 720}, 2);  // now it catches up by the whole way, sideways only
    EXPECT_NEAR(x(), 100 * kUnitsPerPixel, 1e-4f);
    EXPECT_FLOAT_EQ(camera().gameObject().transform().localPosition.y, 0.0f);
    Hold({-5000, 700});
    EXPECT_FLOAT_EQ(x(), 5.0f);  // held at the right limit
    Release();
    Hold({100, 700});
    Hold({9000, 700}, 5);
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(CameraTest, TwoFingersOrAnOpenPopupDoNotMoveIt) {
    game.scene().input.touches = {{0, {400, 700}, engine::TouchPhase::Moved},
                                  {1, {200, 700}, engine::TouchPhase::Moved}};
    game.Frames(5);
    game.scene().input.touches = {{0, {100, 700}, engine::TouchPhase::Moved},
                                  {1, {50, 700}, engine::TouchPhase::Moved}};
    game.Frames(5);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    Release();
    game.gm().popupSts = true;
    Hold({400, 700}, 5);
    Hold({100, 700}, 5);
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(CameraTest, TheButtonsSlideBetweenTheParts) {
    game.Tap("CameraMoveContent1");
    EXPECT_TRUE(camera().LeftBtn->activeSelf());  // at once, while still sliding
    EXPECT_FALSE(camera().RightBtn->activeSelf());
    game.Seconds(0.3f);
    EXPECT_FLOAT_EQ(x(), 5.0f);
    game.Tap("CameraMoveContent0");
    game.Seconds(0.3f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_TRUE(camera().RightBtn->activeSelf());
}

struct Fit {
    int width, height;
    engine::Rect viewport;
};

class CameraFit : public ::testing::TestWithParam<Fit> {};

TEST_P(CameraFit, KeepsNineByNineteenWithBars) {
    TestGameOptions options;
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    TestGame game(options);
    game.Frames(1);
    const engine::Rect v = game.scene().mainCamera()->viewport;
    const engine::Rect want = GetParam().viewport;
    EXPECT_NEAR(v.x, want.x, 1e-4f);
    EXPECT_NEAR(v.y, want.y, 1e-4f);
    EXPECT_NEAR(v.width, want.width, 1e-4f);
    EXPECT_NEAR(v.height, want.height, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFit,
                         ::testing::Values(Fit{1080, 1920, {0.078947f, 0.0f, 0.842105f, 1.0f}},
                                           Fit{1080, 2400, {0.0f, 0.025f, 1.0f, 0.95f}},
                                           Fit{900, 1900, {0.0f, 0.0f, 1.0f, 1.0f}}));

TEST(Sound, SwitchesPersistAndOddValuesCountAsOn) {
    TestGame game;
    game.Frames(1);
    EXPECT_EQ(game.scene().settings.GetInt("BgmAudioOn"), 1);
    EXPECT_EQ(game.scene().settings.GetInt("EffAudioOn"), 1);
    game.Tap("ClickSettingPopup");
    game.Tap("ClickSoundSetting0");
    game.Frames(1);
    SoundManager* sound = SoundManager::Instance();
    EXPECT_TRUE(sound->asBGM->mute());
    EXPECT_TRUE(sound->asBGM->isPlaying());  // muted, never stopped

    game.Restart();
    game.Frames(1);
    sound = SoundManager::Instance();
    EXPECT_EQ(sound->BgmAudioOn, 0);
    game.Tap("ClickSettingPopup");
    EXPECT_EQ(game.Object("Canvas/Popups/SettingPopup/ClickSoundSetting0/Text")
                  .GetComponent<engine::Text>()
                  ->text(),
              "OFF");

    sound->EffAudioOn = 7;
    game.Tap("ClickSoundSetting1");
    EXPECT_EQ(sound->EffAudioOn, 7);
    game.Frames(1);
    EXPECT_FALSE(sound->asEffect->mute());
}

TEST(Sound, MutedCuesStillPlayAndStoppedMusicStartsAgain) {
    TestGame game;
    game.Frames(1);
    SoundManager* sound = SoundManager::Instance();
    sound->EffAudioOn = 0;
    game.Frames(1);
    game.scene().audio.ClearPlayed();
    sound->EffReward();
    ASSERT_EQ(game.scene().audio.played().size(), 1u);
    EXPECT_TRUE(game.scene().audio.played()[0].muted);
    sound->asBGM->Stop();
    game.Frames(1);
    EXPECT_TRUE(sound->asBGM->isPlaying());
}

}  // namespace
}  // namespace icefish

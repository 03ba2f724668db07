// The interface shell: the message box, the bottom menus with the tutorial gates and the notice
// dots, the camera, and sound with its settings (the play-time milestones are in RewardsTest).

#include <gtest/gtest.h>
#include <sodium.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GameStates.h"
#include "core/MessageBox.h"
#include "core/SaveCodec.h"
#include "core/SaveCopy.h"
#include "core/SaveStore.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/RectSize.h"
#include "engine/Text.h"
#include "scene/MenuTable.h"
#include "tests/TestGame.h"
#include "ui/CameraFixed.h"
#include "ui/CameraManager.h"
#include "ui/PanelStack.h"
#include "ui/PopupManager.h"
#include "ui/SettingPopup.h"

namespace icefish {
namespace {

using testing::CoveredBy;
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
    EXPECT_EQ(game.scene().announcer.last(), messages::kShortage);  // read out, the dropped one not
    game.Seconds(1.4f);
    EXPECT_TRUE(popups.MessageBoxObj->activeSelf());
    game.Seconds(0.2f);  // 2.1 s after the first
    EXPECT_FALSE(popups.MessageBoxObj->activeSelf());
    EXPECT_EQ(popups.messageBox->MsgText->text(), "");
    EXPECT_FALSE(popups.messageBox->on);

    ShowMessage(messages::kPreviousBox);
    EXPECT_EQ(ErrorCues(game), 2);
    EXPECT_EQ(popups.messageBox->MsgText->text(), messages::kPreviousBox);
    EXPECT_EQ(game.scene().announcer.last(), messages::kPreviousBox);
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

    // The open menu's own button closes it, even with a popup still open; the popup still holds
    // the camera.
    popups.AttendPopup->SetActive(true);
    game.Tap("ClickEmplMenu");
    EXPECT_FALSE(popups.EmplMenuObj->activeSelf());
    EXPECT_TRUE(gm.popupSts);
    game.Tap("ClickAttendPopup");
    EXPECT_FALSE(gm.popupSts);
}

// Every row of the menu table, clicked as a player clicks: its window shows with its title, its
// button rises, its notice dot goes; a second click puts it all back.
TEST(Menus, EachMenuButtonOpensItsOwnWindowAndClosesIt) {
    TestGame game(TestMode());
    game.Frames(1);
    GameManager& gm = game.gm();
    const PopupManager& popups = *PopupManager::Instance();
    ASSERT_EQ(popups.menus.size(), kMenuTable.size());
    for (std::size_t i = 0; i < kMenuTable.size(); ++i) {
        const MenuRow& row = kMenuTable[i];
        SCOPED_TRACE(row.button);
        if (row.noticeSlot) gm.redDotSts[*row.noticeSlot] = true;
        game.Frames(1);
        engine::GameObject& button = game.Object(std::string("Canvas/BottomMenu/") + row.button);
        engine::GameObject& window = game.Object(std::string("Canvas/Menus/") + row.panel);
        const engine::GameObject* dot = button.FindChild("RedDot");
        ASSERT_EQ(dot != nullptr, row.noticeSlot.has_value());
        EXPECT_TRUE(dot == nullptr || dot->activeSelf());

        EXPECT_EQ(ScriptRunner::ClickControl(game.scene(), row.button), std::nullopt);
        game.Frames(1);
        EXPECT_TRUE(window.activeInHierarchy());
        EXPECT_EQ(window.FindChild("Title")->GetComponent<engine::Text>()->text(), row.title);
        EXPECT_FLOAT_EQ(button.GetComponent<engine::RectSize>()->height, kOpenMenuButtonSize.y);
        EXPECT_TRUE(dot == nullptr || !dot->activeSelf());
        EXPECT_TRUE(gm.popupSts);

        EXPECT_EQ(ScriptRunner::ClickControl(game.scene(), row.button), std::nullopt);
        game.Frames(1);
        EXPECT_FALSE(window.activeInHierarchy());
        EXPECT_FLOAT_EQ(button.GetComponent<engine::RectSize>()->height, kMenuButtonSize.y);
        EXPECT_FALSE(gm.popupSts);
    }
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

// Presses and releases Escape (or the back key) over two frames.
void PressBack(TestGame& game, engine::KeyCode key = engine::KeyCode::Escape) {
    game.scene().input.SetKey(key, true);
    game.Frames(1);
    game.scene().input.SetKey(key, false);
    game.Frames(1);
}

TEST(Panels, StackInTheOrderTheyOpenAndTheTopOneHoldsThePointer) {
    TestGame game(TestMode());
    game.Frames(1);
    PanelStack& stack = *PanelStack::Instance();
    PopupManager& popups = *PopupManager::Instance();
    EXPECT_EQ(stack.Top(), nullptr);

    game.Tap("ClickEmplMenu");
    ASSERT_NE(stack.Top(), nullptr);
    EXPECT_EQ(stack.Top()->object, popups.EmplMenuObj);
    // The top panel takes the clicks: first the menu, then a popup over it, not the menu.
    EXPECT_FALSE(ScriptRunner::ClickControl(game.scene(), "EmplPageNext"));
    game.Tap("ClickSettingPopup");
    ASSERT_EQ(stack.Open().size(), 2u);
    EXPECT_EQ(stack.Top()->object, popups.SettingPopup);
    EXPECT_TRUE(CoveredBy(ScriptRunner::ClickControl(game.scene(), "ClickEmplMenu").value_or(""),
                          "ClickEmplMenu", "Canvas/Popups/SettingPopup"));

    // Whoever opens or closes a panel, popupSts follows what is open.
    engine::GameObject& welcome = game.Object("Canvas/Popups/RewardEmplPopup");
    game.gm().popupSts = false;
    welcome.SetActive(true);
    game.Frames(1);
    EXPECT_EQ(stack.Top()->object, &welcome);
    EXPECT_TRUE(game.gm().popupSts);
    welcome.SetActive(false);
    game.Frames(1);
    EXPECT_EQ(stack.Top()->object, popups.SettingPopup);
    EXPECT_TRUE(game.gm().popupSts);  // the menu and the settings are still open

    // Escape and back close the top panel first; a key held over frames closes one panel, and a
    // press let go before any frame saw it held closes one too.
    game.scene().input.SetKey(engine::KeyCode::Escape, true);
    game.Frames(3);
    EXPECT_FALSE(popups.SettingPopup->activeSelf());
    EXPECT_TRUE(popups.EmplMenuObj->activeSelf());
    game.scene().input.SetKey(engine::KeyCode::Escape, false);
    game.Tap("ClickSettingPopup");
    game.scene().input.PressKey(engine::KeyCode::Escape);
    game.Frames(1);
    EXPECT_FALSE(popups.SettingPopup->activeSelf());
    EXPECT_TRUE(popups.EmplMenuObj->activeSelf());
    PressBack(game, engine::KeyCode::Back);
    EXPECT_FALSE(popups.EmplMenuObj->activeSelf());
    EXPECT_FLOAT_EQ(popups.EmplMenuBtn->height, kMenuButtonSize.y);
    EXPECT_FALSE(game.gm().popupSts);
    EXPECT_EQ(stack.Top(), nullptr);
    PressBack(game);  // nothing open: nothing happens
}

// The seventh day's employee welcomes the player over the attendance popup: the welcome shows on
// top and its close button takes a player's click.
TEST(Panels, APopupOpenedOverAnotherShowsOnTopAndTakesTheClick) {
    TestGame game(TestMode());
    game.Frames(1);
    game.gm().AttendSts[6] = kDayClaimable;
    game.Tap("ClickAttendPopup");
    ASSERT_EQ(ScriptRunner::ClickControl(game.scene(), "AttendPopup/Day7/GetReward6"),
              std::nullopt);
    game.Seconds(2.0f);  // the welcome's close button shows after a moment
    engine::GameObject& welcome = game.Object("Canvas/Popups/RewardEmplPopup");
    ASSERT_TRUE(welcome.activeSelf());
    EXPECT_TRUE(PopupManager::Instance()->AttendPopup->activeSelf());
    EXPECT_EQ(ScriptRunner::ClickControl(game.scene(), "RewardEmplPopup/ClosePopup"), std::nullopt);
    game.Frames(1);
    EXPECT_FALSE(welcome.activeSelf());
}

TEST(Panels, TheTutorialKeepsOpenWhatItsStepNeeds) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    PopupManager& popups = *PopupManager::Instance();
    PanelStack& stack = *PanelStack::Instance();
    struct Case {
        int step;
        bool mayClose;
    };
    // The storage menu closes by its button at step 5 only; before, its boxes are the steps.
    for (const Case c : {Case{2, false}, Case{3, false}, Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.step);
        gm.tutorial = c.step;
        if (!popups.StoreMenuObj->activeSelf()) popups.ShowMenu(kStoreMenu);
        game.Frames(1);
        EXPECT_EQ(stack.MayClose(popups.StoreMenuObj), c.mayClose);
        PressBack(game);
        EXPECT_EQ(popups.StoreMenuObj->activeSelf(), !c.mayClose);
    }
    EXPECT_EQ(gm.tutorial, 6);  // Escape is the close button, which is the menu button

    // The employee choice is the last step: neither its close button nor Escape drop it.
    gm.tutorial = 10;
    engine::GameObject& choice = game.Object("Canvas/Popups/EmplSelectMenu");
    choice.SetActive(true);
    game.Frames(1);
    game.Tap("EmplSelectMenu/ClosePopup");
    PressBack(game);
    EXPECT_TRUE(choice.activeSelf());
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
    game.Tap("ClickSettingPopup");
    Hold({400, 700}, 5);
    Hold({100, 700}, 5);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    Release();
    game.Tap("ClickSettingPopup");  // closed: the same drag moves it
    Hold({400, 700}, 5);
    Hold({100, 700}, 5);
    EXPECT_GT(x(), 0.0f);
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

// Base64 of some bytes, as the save file holds its JSON text.
std::string Base64(std::string_view bytes) {
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);
    return out;
}

// A clipboard that refuses every text, as a browser does without the player's leave.
class RefusingClipboard final : public engine::ClipboardDevice {
public:
    void SetText(const std::string&, Done done) override { done(false); }
    void RequestText(Reply reply) override { reply(std::nullopt); }
};

// A save carried from one device to another through the clipboard: the copy is the save file's
// text behind its checksum; a paste loads only a valid save whose checksum holds, once the
// player has seen what replaces what, keeps the current one as a backup, and survives a restart.
// Anything else changes nothing and says why.
TEST(SaveTransfer, APastedSaveReplacesTheGameAndTheOldOneIsKept) {
    std::optional<std::string> copied;
    std::string fileText;
    {
        TestGame phone(TestMode());  // one game at a time: the managers are single instances
        phone.Frames(1);
        phone.gm().gold = 4242;
        phone.Tap("ClickSettingPopup");
        phone.Tap("CopySave");
        phone.scene().clipboard.RequestText(
            [&](std::optional<std::string> text) { copied = text; });
        ASSERT_TRUE(copied.has_value());
        EXPECT_EQ(phone.Object("Canvas/Popups/SettingPopup/SaveText")
                      .GetComponent<engine::Text>()
                      ->text(),
                  "Save copied.");
        ASSERT_EQ(SaveCopy::Unwrap(*copied, fileText), std::nullopt);
        EXPECT_EQ(fileText, engine::ReadFile(phone.gm().saveStore()->path()));  // the file's own
        PlayerData record = GameManager::NewGameRecord();
        ASSERT_EQ(SaveCodec::Decode(fileText, record), std::nullopt);
        EXPECT_EQ(record.gold, "4242");

        // "Save copied." only when the clipboard took it.
        phone.scene().clipboard.SetDevice(std::make_unique<RefusingClipboard>());
        phone.Tap("CopySave");
        EXPECT_EQ(phone.Object("Canvas/Popups/SettingPopup/SaveText")
                      .GetComponent<engine::Text>()
                      ->text(),
                  "The clipboard refused the save.");
    }

    TestGame desktop;
    desktop.Frames(1);
    desktop.Tap("ClickSettingPopup");
    const auto saveLine = [&] {
        return desktop.Object("Canvas/Popups/SettingPopup/SaveText")
            .GetComponent<engine::Text>()
            ->text();
    };
    const std::string valid = *copied;
    const std::size_t textStart = valid.size() - fileText.size();
    // A changed letter in a member's name still reads as a save, one whose member keeps its
    // new-game value: only the checksum tells it from the copy that was made.
    PlayerData record = GameManager::NewGameRecord();
    ASSERT_EQ(SaveCodec::Decode(fileText, record), std::nullopt);
    std::string renamed = SaveCodec::ToJson(record);
    renamed.replace(renamed.find("\"gold\""), 6, "\"golf\"");
    ASSERT_EQ(SaveCodec::Decode(Base64(renamed), record), std::nullopt);
    std::string checksumChanged = valid;
    checksumChanged[SaveCopy::kPrefix.size()] =
        checksumChanged[SaveCopy::kPrefix.size()] == '0' ? '1' : '0';
    const struct {
        std::string pasted;
        const char* said;
    } refused[] = {
        {"", "There is no save on the clipboard."},
        {" \n\t", "There is no save on the clipboard."},
        {"not a save", "That is not a save."},
        {fileText, "That copy has no checksum: copy it again."},  // a copy from an older build
        {valid.substr(0, textStart) + Base64(renamed), "That save is damaged: copy it again."},
        {checksumChanged, "That save is damaged: copy it again."},
        {valid.substr(0, valid.size() / 2), "That save is damaged: copy it again."},
        {std::string(SaveCopy::kPrefix) + "00:" + fileText, "That save is damaged: copy it again."},
        {std::string(SaveCopy::kMaxText + 1, 'A'), "That is far too long to be a save."},
        {valid + std::string(SaveCopy::kMaxText, ' '), "That is far too long to be a save."},
    };
    for (const auto& paste : refused) {
        desktop.scene().clipboard.SetText(paste.pasted);
        desktop.Tap("PasteSave");
        EXPECT_EQ(saveLine(), paste.said) << paste.pasted.substr(0, 60);
        EXPECT_EQ(desktop.gm().gold, 0) << paste.pasted.substr(0, 60);
        EXPECT_FALSE(desktop.gm().toturialEnd);
    }
    EXPECT_TRUE(desktop.gm().saveStore()->backups().List().empty());

    // A valid save asks first, naming what replaces what; keeping the game changes nothing.
    desktop.gm().playTime = 3725.0f;
    const auto confirmLine = [&](const char* name) {
        return desktop.Object(std::string("Canvas/Popups/PasteConfirm/") + name)
            .GetComponent<engine::Text>()
            ->text();
    };
    // As a mail or chat may wrap it: around and inside.
    desktop.scene().clipboard.SetText("\n" + valid.substr(0, 50) + "\r\n" + valid.substr(50) +
                                      "\n");
    desktop.Tap("PasteSave");
    ASSERT_TRUE(desktop.Object("Canvas/Popups/PasteConfirm").activeSelf());
    EXPECT_EQ(confirmLine("CurrentGameText"), "Level 1, 0 gold, 1 h 02 min played");
    EXPECT_EQ(confirmLine("PastedGameText"), "Level 1, 4.24K gold, 0 min played");
    desktop.Tap("CancelPaste");
    EXPECT_FALSE(desktop.Object("Canvas/Popups/PasteConfirm").activeSelf());
    EXPECT_EQ(saveLine(), "Nothing was changed.");
    EXPECT_EQ(desktop.gm().gold, 0);
    EXPECT_TRUE(desktop.gm().saveStore()->backups().List().empty());

    desktop.Tap("PasteSave");
    desktop.Tap("ConfirmPaste");
    EXPECT_FALSE(desktop.Object("Canvas/Popups/PasteConfirm").activeSelf());
    EXPECT_EQ(saveLine(), "Save loaded.");
    EXPECT_EQ(desktop.gm().gold, 4242);
    EXPECT_TRUE(desktop.gm().toturialEnd);
    const auto backups = desktop.gm().saveStore()->backups().List();
    ASSERT_EQ(backups.size(), 1u);
    PlayerData kept = GameManager::NewGameRecord(true);
    ASSERT_EQ(SaveCodec::Decode(engine::ReadFile(backups.front().path).value_or(""), kept),
              std::nullopt);
    EXPECT_EQ(kept.gold, "0");  // the game it replaced
    EXPECT_FALSE(kept.toturialEnd);

    desktop.Frames(3);
    desktop.Restart();
    desktop.Frames(1);
    EXPECT_EQ(desktop.gm().gold, 4242);
}

// The copy's checksum covers all of it: every character of a copy, changed to any other that
// is not a blank, makes a copy that is refused, and blanks put anywhere change nothing.
TEST(SaveCopy, EveryChangedCharacterIsRefusedAndBlanksAreIgnored) {
    const std::string fileText = Base64(R"({"gold":"4242","userLevel":3,"emplName":["Mia"]})");
    const std::string copy = SaveCopy::Wrap(fileText);
    std::string back;
    ASSERT_EQ(SaveCopy::Unwrap(copy, back), std::nullopt);
    ASSERT_EQ(back, fileText);
    int taken = 0;
    for (std::size_t at = 0; at < copy.size(); ++at) {
        for (const char to : {'0', 'A', 'a', '+', ':', '=', '\0', '\xff'}) {
            if (to == copy[at]) continue;
            std::string changed = copy;
            changed[at] = to;
            if (!SaveCopy::Unwrap(changed, back).has_value()) ++taken;
        }
        std::string wrapped = copy;
        wrapped.insert(at, at % 2 ? "\r\n" : " \t");
        back.clear();
        EXPECT_EQ(SaveCopy::Unwrap(wrapped, back), std::nullopt) << at;
        EXPECT_EQ(back, fileText) << at;
    }
    EXPECT_EQ(taken, 0);
}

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

TEST(Sound, EachSwitchLooksOffWhileItsOwnSoundIsOff) {
    struct Case {
        int music, effects;
    };
    TestGame game;
    game.Frames(1);
    game.Tap("ClickSettingPopup");
    SoundManager& sound = *SoundManager::Instance();
    const engine::SpriteId grey = game.scene().sprites.Find("buttonGrey");
    const auto greyed = [&](int input) {
        const std::string path =
            "Canvas/Popups/SettingPopup/ClickSoundSetting" + std::to_string(input);
        return game.Object(path).GetComponent<engine::Image>()->sprite == grey;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{0, 0}, Case{1, 1}, Case{7, 0}}) {
        sound.BgmAudioOn = c.music;
        sound.EffAudioOn = c.effects;
        game.Frames(1);
        EXPECT_EQ(greyed(0), c.music == 0) << c.music << "/" << c.effects;
        EXPECT_EQ(greyed(1), c.effects == 0) << c.music << "/" << c.effects;
    }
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

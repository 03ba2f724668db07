// The layout audit: it finds each kind of fault planted in the real scene, and nothing where a
// panel hides what lies under it; it names what no state showed; and its walk reaches the states
// where the faults players met show.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/LayoutAudit.h"
#include "app/LayoutWalk.h"
#include "core/GameManager.h"
#include "engine/Behaviour.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/RenderGeometry.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextCache.h"
#include "scene/SceneKit.h"
#include "tests/TestGame.h"

namespace icefish {
namespace {

using testing::TestGame;
using testing::TestMode;

int CountMentions(const std::vector<std::string>& findings, const std::string& part) {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [&](const auto& f) {
        return f.find(part) != std::string::npos;
    }));
}

TEST(LayoutAudit, FindsPlantedFaultsAndNotWhatAPanelHides) {
    TestGame game(TestMode());
    game.Frames(2);
    engine::GameObject* canvas = game.scene().FindByName("Canvas");
    SceneKit kit(game.scene());
    engine::GameObject& plants = kit.Node(canvas, "Plants");

    kit.Label(&plants, "PlantedWide", {-200.0f, 0.0f}, {60.0f, 40.0f}, "1234567890", 28.0f);
    kit.Label(&plants, "PlantedTall", {-200.0f, -100.0f}, {300.0f, 12.0f}, "Tall", 28.0f);
    kit.Label(&plants, "PlantedFirst", {100.0f, 0.0f}, {200.0f, 40.0f}, "First", 28.0f);
    kit.Label(&plants, "PlantedSecond", {120.0f, 0.0f}, {200.0f, 40.0f}, "Second", 28.0f);
    kit.MakeButton(&plants, "PlantedOutside", {380.0f, 0.0f}, {80.0f, 80.0f}, "", "", [] {});
    kit.MakeButton(&plants, "PlantedButton", {0.0f, -300.0f}, {120.0f, 80.0f}, "", "", [] {});
    kit.Panel(&plants, "PlantedCover", {0.0f, -300.0f}, {200.0f, 120.0f}, "");
    // A label under an opaque panel and one on it: they do not collide on the screen.
    kit.Label(&plants, "PlantedUnder", {0.0f, 300.0f}, {200.0f, 40.0f}, "Under", 28.0f);
    kit.Panel(&plants, "PlantedSheet", {0.0f, 300.0f}, {300.0f, 100.0f}, "");
    kit.Label(&plants, "PlantedOver", {10.0f, 300.0f}, {200.0f, 40.0f}, "Over", 28.0f);
    // Too small to read; two texts of a row with no gap ("Rainbow0.50%"); a figure run into an
    // icon; a control covered at a corner, not at its centre.
    kit.Label(&plants, "PlantedSmall", {-200.0f, 200.0f}, {200.0f, 40.0f}, "Small", 16.0f);
    engine::Text& name =
        kit.Label(&plants, "PlantedName", {-200.0f, 400.0f}, {120.0f, 30.0f}, "Rainbow", 22.0f,
                  engine::Color::White(), engine::TextAlign::Right);
    kit.Label(&plants, "PlantedChance", {-80.0f, 400.0f}, {120.0f, 30.0f}, "0.50%", 22.0f,
              engine::Color::White(), engine::TextAlign::Left);
    name.bold = true;
    kit.Picture(&plants, "PlantedIcon", {150.0f, 400.0f}, {40.0f, 40.0f}, "ice");
    kit.Label(&plants, "PlantedPrice", {200.0f, 400.0f}, {100.0f, 40.0f}, "9999", 28.0f,
              engine::Color::White(), engine::TextAlign::Left);
    kit.MakeButton(&plants, "PlantedCorner", {200.0f, -450.0f}, {160.0f, 100.0f}, "", "", [] {});
    kit.Panel(&plants, "PlantedFlap", {260.0f, -480.0f}, {60.0f, 60.0f}, "");
    game.Frames(1);

    std::string error;
    auto audit = LayoutAudit::Open({}, error);
    ASSERT_NE(audit, nullptr) << error;
    audit->Check(game.scene(), "planted", {"PlantedButton", "PlantedCorner", "ClickStoreMenu"});
    const std::vector<std::string>& findings = audit->findings();

    struct Case {
        const char* part;
        int count;
    };
    for (const Case& c :
         {Case{"Plants/PlantedWide is", 1}, Case{"Plants/PlantedTall is", 1},
          Case{"Plants/PlantedFirst and", 1}, Case{"PlantedOutside lies outside the canvas", 1},
          Case{"PlantedButton is covered by Canvas/Plants/PlantedCover", 1},
          Case{"\"Small\" in Canvas/Plants/PlantedSmall is set at 16 units", 1},
          Case{"PlantedName and \"0.50%\" in Canvas/Plants/PlantedChance touch", 1},
          Case{"PlantedPrice runs into Canvas/Plants/PlantedIcon", 1},
          Case{"PlantedCorner is covered by Canvas/Plants/PlantedFlap", 1}, Case{"PlantedUnder", 0},
          Case{"ClickStoreMenu", 0}}) {
        EXPECT_EQ(CountMentions(findings, c.part), c.count) << c.part;
    }
    for (const std::string& finding : findings)
        EXPECT_NE(finding.find("Planted"), std::string::npos) << finding;
}

// The audit measures labels the way the renderer lays them out: a label grows with its object,
// as its box does.
TEST(LayoutAudit, LabelsAreMeasuredAtTheirObjectsScale) {
    TestGame game(TestMode());
    game.Frames(1);
    SceneKit kit(game.scene());
    engine::GameObject& holder = kit.Node(game.scene().FindByName("Canvas"), "Holder");
    engine::Text& label = kit.Label(&holder, "Label", {}, {200.0f, 40.0f}, "Level 5", 28.0f);
    game.Frames(1);

    std::string error;
    auto fonts = platform::FontSet::Open({}, error);
    ASSERT_NE(fonts, nullptr) << error;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        platform::TextCache texts(renderer, *fonts);
        const auto measure = [&](float scale) {
            holder.transform().localScale = {scale, scale};
            const engine::DrawItem item{&label.gameObject(), engine::DrawSpace::Screen, false};
            const platform::ItemBox box = platform::ItemBoxInOutput(
                *game.scene().mainCamera(), item, game.scene().screen.height);
            return platform::PlaceLabel(texts, label.gameObject(), box, false);
        };
        const platform::PlacedLabel normal = measure(1.0f);
        const platform::PlacedLabel doubled = measure(2.0f);
        EXPECT_EQ(doubled.pixelSize, normal.pixelSize * 2);
        EXPECT_NEAR(doubled.at.w, normal.at.w * 2.0f, 4.0f);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// The audit names every text and control of the scene that no checked state showed.
TEST(LayoutAudit, NamesWhatNoCheckedStateShowed) {
    TestGame game(TestMode());
    game.Frames(2);
    SceneKit kit(game.scene());
    engine::GameObject& plants = kit.Node(game.scene().FindByName("Canvas"), "Plants");
    kit.Label(&plants, "PlantedShown", {0.0f, 0.0f}, {200.0f, 40.0f}, "Shown", 28.0f);
    kit.Label(&plants, "PlantedHidden", {0.0f, 100.0f}, {200.0f, 40.0f}, "Hidden", 28.0f)
        .gameObject()
        .SetActive(false);
    kit.Label(&plants, "PlantedEmpty", {0.0f, 200.0f}, {200.0f, 40.0f}, "", 28.0f);
    kit.MakeButton(&plants, "PlantedCovered", {0.0f, -300.0f}, {120.0f, 80.0f}, "", "", [] {});
    kit.Panel(&plants, "PlantedLid", {0.0f, -300.0f}, {200.0f, 120.0f}, "");
    game.Frames(1);

    std::string error;
    auto audit = LayoutAudit::Open({}, error);
    ASSERT_NE(audit, nullptr) << error;
    audit->Check(game.scene(), "planted", {});
    audit->Survey(game.scene());
    audit->NoteUnseen();
    const std::vector<std::string>& findings = audit->findings();
    struct Case {
        const char* part;
        int count;
    };
    for (const Case& c : {Case{"Plants/PlantedShown never", 0},
                          Case{"Plants/PlantedHidden never shows its text", 1},
                          Case{"Plants/PlantedEmpty never shows its text", 1},
                          Case{"Plants/PlantedCovered is never a control a tap can reach", 1},
                          Case{"Canvas/BottomMenu/ClickStoreMenu is never", 0}}) {
        EXPECT_EQ(CountMentions(findings, c.part), c.count) << c.part;
    }
}

// The faults players met at values play reaches, planted in the scene: each shows only in a
// state of its own, which the walk reaches and checks.
//   - the wheel's timer, shown with one free spin left, at a larger font;
//   - a longer "Call now" on the sign of a guest sent away, over its timer;
//   - "x{}/{}" on a selected full box, which fits at a new game's capacity but not at the
//     widest a storage grows to;
//   - a hole moved so that its ice and its button are cut by the view's right edge.
// A small behaviour on the storage stands in for a changed format, as the storage rewrites its
// figure each frame.
class PlantedFullBoxFigure final : public engine::Script<PlantedFullBoxFigure> {
public:
    engine::Text* label = nullptr;
    void LateUpdate() override {
        if (label == nullptr || label->text().empty() ||
            label->text().find('/') != std::string::npos)
            return;
        label->SetText(label->text() + "/" +
                       std::to_string(GameManager::Instance()->boxFishMaxCnt));
    }
};

TEST(LayoutAudit, TheWalkReachesAndFindsTheFaultsPlayersMet) {
    LayoutWalk::Options walk;
    walk.only = {"RouletteAdsPopup, free spins left: {}", "guest {} sent away",
                 "StoreMenu, a full box chosen", "shop, right part"};
    walk.alter = [](engine::Scene& scene) {
        scene.Find("Canvas/Popups/RouletteAdsPopup/Timer/TimeText")
            ->GetComponent<engine::Text>()
            ->fontSize = 44.0f;
        for (int slot = 0; slot < 3; ++slot) {
            const std::string sign = "World/Counter/WaitObj" + std::to_string(slot);
            scene.Find(sign + "/AdsReward" + std::to_string(4 + slot) + "/Text")
                ->GetComponent<engine::Text>()
                ->SetText("Call the next guest now");
        }
        scene.Find("Canvas/Menus/StoreMenu")->AddComponent<PlantedFullBoxFigure>().label =
            scene.Find("Canvas/Menus/StoreMenu/SellBox/FishCntText")->GetComponent<engine::Text>();
        scene.Find("World/Hole7")->transform().localPosition.x = 7.3f;
    };
    GameOptions options;
    ::testing::internal::CaptureStdout();
    const int code = LayoutWalk::Run(options, walk);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    for (const char* fault :
         {"\"59:59\" in Canvas/Popups/RouletteAdsPopup/Timer/TimeText is",
          "(RouletteAdsPopup, free spins left: 1", "\"Call the next guest now\" in",
          "\"x9999/9999\" in Canvas/Menus/StoreMenu/SellBox/FishCntText is",
          "World/Hole7/ClickHole7 lies beyond the view at every position of the camera"}) {
        EXPECT_NE(printed.find(fault), std::string::npos) << fault << "\n" << printed;
    }
}

// The pictures of `check layout --shots` are named after their states, inside the folder given.
TEST(LayoutAudit, ShotNamesKeepLettersAndDigitsAndNothingElse) {
    struct Case {
        const char* state;
        const char* file;
    };
    for (const Case& c :
         {Case{"shop, left part", "shop-left-part.png"},
          Case{"EmplMenu page 3", "EmplMenu-page-3.png"},
          Case{"gold in unit 11", "gold-in-unit-11.png"},
          Case{"../../etc/passwd", "etc-passwd.png"},
          Case{"whole-stock and bonus guests", "whole-stock-and-bonus-guests.png"}}) {
        EXPECT_EQ(LayoutAudit::ShotName(c.state), c.file) << c.state;
    }
}

}  // namespace
}  // namespace icefish

// The layout audit: it finds each kind of fault planted in the real scene, and nothing where a
// panel hides what lies under it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/LayoutAudit.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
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
    game.Frames(1);

    std::string error;
    auto audit = LayoutAudit::Open({}, error);
    ASSERT_NE(audit, nullptr) << error;
    audit->Check(game.scene(), "planted", {"PlantedButton", "ClickStoreMenu"});
    const std::vector<std::string>& findings = audit->findings();

    struct Case {
        const char* part;
        int count;
    };
    for (const Case& c :
         {Case{"Plants/PlantedWide is", 1}, Case{"Plants/PlantedTall is", 1},
          Case{"Plants/PlantedFirst and", 1}, Case{"PlantedOutside lies outside the canvas", 1},
          Case{"PlantedButton is covered by Canvas/Plants/PlantedCover", 1},
          Case{"PlantedUnder", 0}, Case{"ClickStoreMenu", 0}}) {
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

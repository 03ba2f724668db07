// The SDL platform: where things land on the output, nine-slices, fills, the atlas layout, the
// text cache, pointer input and taps, sound output, screenshots, and the real window.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/ScriptRunner.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Controls.h"
#include "engine/DrawList.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/RectSize.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/PointerInput.h"
#include "platform/sdl/RenderGeometry.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/WindowPlacement.h"
#include "tests/TestGame.h"

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;

constexpr float kNear = 0.01f;

void ExpectRect(PixelRect actual, PixelRect expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, kNear) << what;
    EXPECT_NEAR(actual.y, expected.y, kNear) << what;
    EXPECT_NEAR(actual.w, expected.w, kNear) << what;
    EXPECT_NEAR(actual.h, expected.h, kNear) << what;
}

// A camera and a screen canvas, the way the game's scene sets them up.
struct Stage {
    explicit Stage(int width, int height, engine::Rect viewport = {0, 0, 1, 1}) {
        scene.screen.width = width;
        scene.screen.height = height;
        camera = &scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
        camera->viewport = viewport;
        camera->backgroundColor = Color::Hex(0x204060);
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    GameObject& Panel(const std::string& name, Vector2 at, Vector2 size,
                      GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent != nullptr ? parent : canvas);
        object.transform().localPosition = {at.x, at.y, 0.0f};
        object.AddComponent<engine::RectSize>(size.x, size.y);
        return object;
    }
    engine::Image& Rect(const std::string& name, Vector2 at, Vector2 size, Color color,
                        GameObject* parent = nullptr) {
        auto& image = Panel(name, at, size, parent).AddComponent<engine::Image>();
        image.color = color;
        return image;
    }
    engine::DrawItem Item(GameObject& object) {
        for (const engine::DrawItem& item : engine::BuildDrawList(scene)) {
            if (item.object == &object) return item;
        }
        ADD_FAILURE() << object.name() << " is not drawn";
        return {};
    }

    Scene scene;
    engine::Camera* camera = nullptr;
    GameObject* canvas = nullptr;
};

TEST(RenderGeometry, TheViewportAndItsCanvasLandBetweenTheBars) {
    struct Case {
        const char* what;
        int width, height;
        engine::Rect viewport;
        PixelRect expected;
    };
    const Case cases[] = {
        // Wider than 9:19: bars left and right.
        {"wide", 1900, 1900, {0.2631579f, 0.0f, 0.4736842f, 1.0f}, {500.0f, 0.0f, 900.0f, 1900.0f}},
        // Taller: bars at the top and bottom, measured from the top on the output.
        {"tall", 900, 2100, {0.0f, 0.0476190f, 1.0f, 0.9047619f}, {0.0f, 100.0f, 900.0f, 1900.0f}},
        // Not centred: a viewport low on the screen lands low on the output.
        {"low", 1800, 3800, {0.25f, 0.0f, 0.5f, 0.5f}, {450.0f, 1900.0f, 900.0f, 1900.0f}},
    };
    for (const Case& c : cases) {
        Stage stage(c.width, c.height, c.viewport);
        ExpectRect(ViewportPixels(c.viewport, c.width, c.height), c.expected, c.what);
        // The whole reference canvas fills the viewport; its upper-left corner is up and left.
        GameObject& full = stage.Panel("Full", {0, 0}, {720, 1520});
        full.AddComponent<engine::Image>();
        const ItemBox box = ItemBoxInOutput(*stage.camera, stage.Item(full), c.height);
        ExpectRect(box.rect, c.expected, c.what);
        GameObject& corner = stage.Panel("Corner", {-310, 710}, {100, 100});
        corner.AddComponent<engine::Image>();
        const ItemBox cornerBox = ItemBoxInOutput(*stage.camera, stage.Item(corner), c.height);
        const float scale = c.expected.h / 1520.0f;
        ExpectRect(cornerBox.rect, {c.expected.x, c.expected.y, 100 * scale, 100 * scale}, c.what);
        EXPECT_NEAR(cornerBox.pixelsPerUnit, scale, 1e-4f);
    }
}

TEST(RenderGeometry, WorldItemsFollowTheCamera) {
    Stage stage(720, 1520);
    stage.camera->orthographicSize = 5.0f;
    stage.camera->gameObject().transform().localPosition = {2.0f, 0.0f, -10.0f};
    GameObject& fish = stage.scene.CreateObject("Fish");
    fish.transform().localPosition = {3.0f, -1.0f, 0.0f};
    fish.AddComponent<engine::SpriteRenderer>().size = {2.0f, 1.0f};
    const ItemBox box = ItemBoxInOutput(*stage.camera, stage.Item(fish), 1520);
    // 152 pixels a unit; one unit right of the camera and one below the middle.
    ExpectRect(box.rect, {360.0f + 152.0f * 0.0f, 760.0f + 152.0f * 0.5f, 304.0f, 152.0f});
    EXPECT_NEAR(box.pixelsPerUnit, 152.0f, 1e-3f);
}

TEST(RenderGeometry, NineSliceKeepsCornersAndStretchesTheMiddle) {
    const PixelRect src{10, 20, 30, 30};
    const auto slices = NineSlice(src, 10.0f, {100, 100, 300, 200}, 20.0f);
    ASSERT_EQ(slices.size(), 9u);
    ExpectRect(slices[0].src, {10, 20, 10, 10}, "top left source");
    ExpectRect(slices[0].dst, {100, 100, 20, 20}, "top left");
    ExpectRect(slices[4].src, {20, 30, 10, 10}, "middle source");
    ExpectRect(slices[4].dst, {120, 120, 260, 160}, "middle");
    ExpectRect(slices[8].dst, {380, 280, 20, 20}, "bottom right");

    // A box smaller than two borders shrinks the corners alike and drops the empty middle.
    const auto small = NineSlice(src, 10.0f, {0, 0, 20, 60}, 20.0f);
    ASSERT_EQ(small.size(), 6u);
    ExpectRect(small[0].dst, {0, 0, 10, 10}, "shrunk corner");
    // Without a border the picture is simply stretched.
    const auto plain = NineSlice(src, 0.0f, {0, 0, 50, 50}, 0.0f);
    ASSERT_EQ(plain.size(), 1u);
    ExpectRect(plain[0].src, src);
}

TEST(RenderGeometry, FillsClipFromTheLeftAndFromTheBottom) {
    const Slice whole{{0, 0, 100, 50}, {10, 10, 200, 100}};
    struct Case {
        engine::FillMethod method;
        float amount;
        PixelRect src, dst;
    };
    const Case cases[] = {
        {engine::FillMethod::Horizontal, 0.25f, {0, 0, 25, 50}, {10, 10, 50, 100}},
        {engine::FillMethod::Vertical, 0.25f, {0, 37.5f, 100, 12.5f}, {10, 85, 200, 25}},
        {engine::FillMethod::Horizontal, 1.0f, whole.src, whole.dst},
        {engine::FillMethod::Vertical, 0.0f, {0, 50, 100, 0}, {10, 110, 200, 0}},
    };
    for (const Case& c : cases) {
        const Slice clipped = ClipFill(whole, c.method, c.amount);
        ExpectRect(clipped.src, c.src, std::to_string(c.amount));
        ExpectRect(clipped.dst, c.dst, std::to_string(c.amount));
    }
    EXPECT_TRUE(ClipFill(whole, engine::FillMethod::Horizontal, 0.0f).dst.empty());
}

TEST(RenderGeometry, ARadialFillSweepsClockwiseFromTwelve) {
    EXPECT_TRUE(RadialFillFan(0.0f).empty());
    const auto quarter = RadialFillFan(0.25f);
    ASSERT_EQ(quarter.size(), 4u);  // centre, twelve o'clock, the top right corner, three o'clock
    EXPECT_EQ(quarter[0], (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(quarter[1], (Vector2{0.5f, 0.0f}));
    EXPECT_EQ(quarter[2], (Vector2{1.0f, 0.0f}));
    EXPECT_NEAR(quarter[3].x, 1.0f, 1e-5f);
    EXPECT_NEAR(quarter[3].y, 0.5f, 1e-5f);
    const auto most = RadialFillFan(0.875f - 0.001f);  // just short of the top left corner
    EXPECT_EQ(most.size(), 6u);
    const auto full = RadialFillFan(1.0f);
    ASSERT_EQ(full.size(), 7u);  // closed at twelve again
    EXPECT_EQ(full.back(), (Vector2{0.5f, 0.0f}));
}

TEST(RenderGeometry, RotationIsCounterClockwiseOnScreen) {
    // A point right of the pivot turns to above it, which is a smaller y on the output.
    const Vector2 turned = RotateOnOutput({110, 100}, {100, 100}, 90.0f);
    EXPECT_NEAR(turned.x, 100.0f, 1e-4f);
    EXPECT_NEAR(turned.y, 90.0f, 1e-4f);
    ExpectRect(FitAspect({0, 0, 200, 100}, 1.0f), {50, 0, 100, 100});
    ExpectRect(FitAspect({0, 0, 100, 200}, 2.0f), {0, 75, 100, 50});
}

TEST(RenderGeometry, AtlasPlacesNeverOverlapAndStayOnTheirPage) {
    const std::vector<std::pair<int, int>> sizes{{100, 40},   {300, 300}, {60, 60}, {500, 20},
                                                 {1200, 900}, {250, 250}, {10, 10}};
    const int padding = 2;
    const AtlasLayout layout = PackShelves(sizes, 512, padding);
    ASSERT_EQ(layout.places.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto& a = layout.places[i];
        const auto [pageW, pageH] = layout.pages.at(static_cast<std::size_t>(a.page));
        EXPECT_GE(a.x - padding, 0);
        EXPECT_GE(a.y - padding, 0);
        EXPECT_LE(a.x + sizes[i].first + padding, pageW) << i;
        EXPECT_LE(a.y + sizes[i].second + padding, pageH) << i;
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const auto& b = layout.places[j];
            if (a.page != b.page) continue;
            const bool apart = a.x + sizes[i].first + padding <= b.x - padding ||
                               b.x + sizes[j].first + padding <= a.x - padding ||
                               a.y + sizes[i].second + padding <= b.y - padding ||
                               b.y + sizes[j].second + padding <= a.y - padding;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // The picture larger than a page has one of its own.
    const int bigPage = layout.places[4].page;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (i != 4) {
            EXPECT_NE(layout.places[i].page, bigPage);
        }
    }
}

// A software renderer on a surface, with the fonts: enough to rasterise without a display.
struct Offscreen {
    Offscreen() {
        std::string error;
        fonts = FontSet::Open({}, error);
        EXPECT_NE(fonts, nullptr) << error;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Offscreen() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::unique_ptr<FontSet> fonts;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Sprites painted when first drawn: a lookup paints that one sprite once; its greyed twin is
// painted when first asked for, once, at the same place on the other page of the pair; a sprite
// that paints nothing is tried once.
TEST(SpriteAtlas, PaintsEachSpriteWhenFirstLookedUp) {
    Offscreen offscreen;
    engine::SpriteLibrary library;
    std::vector<int> painted(4, 0);
    const auto sprite = [&](int index, int width, int height) {
        return library.Add({"sprite" + std::to_string(index), width, height, 0,
                            [&painted, index](engine::Bitmap& bitmap) {
                                ++painted[static_cast<std::size_t>(index)];
                                std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), 0xFF336699u);
                            }});
    };
    const engine::SpriteId small = sprite(1, 30, 20);
    const engine::SpriteId wide = sprite(2, 700, 12);  // too thin to be a draft
    const engine::SpriteId empty = library.Add({"empty", 0, 0, 0, {}});
    engine::Log log;
    SpriteAtlas atlas(offscreen.renderer, log, /*paintWhenFirstDrawn=*/true);
    atlas.Sync(library);
    EXPECT_EQ(painted, (std::vector<int>{0, 0, 0, 0}));

    const SpriteAtlas::Entry* first = atlas.Find(wide);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(painted, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(first->src.w, 700.0f);
    const SpriteAtlas::Entry* second = atlas.Find(small);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->texture, first->texture);  // one page, side by side
    EXPECT_GE(second->src.x, first->src.x + first->src.w + SpriteAtlas::kPadding);
    EXPECT_EQ(atlas.Find(wide), first);
    EXPECT_EQ(atlas.Find(empty), nullptr);
    EXPECT_EQ(atlas.Find(empty), nullptr);
    EXPECT_EQ(painted, (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(log.Count("painted no picture"), 1);
    EXPECT_EQ(atlas.pageCount(), 2u);

    SDL_Texture* greyed = atlas.Greyed(small);
    ASSERT_NE(greyed, nullptr);
    EXPECT_NE(greyed, second->texture);
    EXPECT_EQ(atlas.Greyed(small), greyed);
    EXPECT_EQ(atlas.Greyed(empty), nullptr);
    EXPECT_EQ(painted, (std::vector<int>{0, 2, 1, 0}));
    // Drawn from the sprite's place: the twin's grey (the wide sprite's twin beside it is not
    // painted, and would show as clear).
    SDL_SetRenderDrawColor(offscreen.renderer, 0, 0, 0, 255);
    SDL_RenderClear(offscreen.renderer);
    const SDL_Rect from{static_cast<int>(second->src.x), static_cast<int>(second->src.y),
                        static_cast<int>(second->src.w), static_cast<int>(second->src.h)};
    SDL_RenderCopy(offscreen.renderer, greyed, &from, nullptr);
    const auto* pixels = static_cast<const std::uint32_t*>(offscreen.surface->pixels);
    EXPECT_EQ(pixels[0], 0xFF8C8C8Cu);
    EXPECT_EQ(pixels[offscreen.surface->w * offscreen.surface->h - 1], 0xFF8C8C8Cu);
}

// The first frame's large pictures are drafts at half size, painted sharp in the frames after
// it: at least one a frame, and more while the frame has time for them. Nine-slices, small
// pictures and what is first drawn later are sharp at once.
TEST(SpriteAtlas, DraftsTheFirstFramesLargePicturesAndSharpensThemInTheFramesAfter) {
    Offscreen offscreen;
    engine::SpriteLibrary library;
    std::vector<std::pair<std::string, int>> painted;  // name and width, in order
    const auto sprite = [&](const std::string& name, int size, int border) {
        return library.Add(
            {name, size, size, border, [&painted, name, size](engine::Bitmap& bitmap) {
                 painted.emplace_back(name, bitmap.width);
                 if (name == "field" && bitmap.width == size) {  // slow when sharp
                     std::this_thread::sleep_for(SpriteAtlas::kSharpeningBudget);
                 }
                 std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), 0xFF336699u);
             }});
    };
    const engine::SpriteId field = sprite("field", 300, 0);
    const engine::SpriteId shop = sprite("shop", 256, 0);
    const engine::SpriteId tree = sprite("tree", 128, 0);  // an icon's size
    const engine::SpriteId panel = sprite("panel", 300, 40);
    const engine::SpriteId icon = sprite("icon", 64, 0);
    const engine::SpriteId wheel = sprite("wheel", 300, 0);
    engine::Log log;
    SpriteAtlas atlas(offscreen.renderer, log, /*paintWhenFirstDrawn=*/true);
    atlas.Sync(library);
    const auto width = [&](engine::SpriteId id) {
        const SpriteAtlas::Entry* entry = atlas.Find(id);
        return entry != nullptr ? entry->src.w : 0.0f;
    };
    using Painted = std::vector<std::pair<std::string, int>>;

    atlas.BeginFrame();
    EXPECT_EQ(width(field), 150.0f);
    EXPECT_EQ(width(shop), 128.0f);
    EXPECT_EQ(width(tree), 64.0f);
    EXPECT_EQ(width(panel), 300.0f);
    EXPECT_EQ(width(icon), 64.0f);
    ASSERT_NE(atlas.Greyed(shop), nullptr);  // a draft's twin, at the draft's size
    EXPECT_EQ(painted, (Painted{{"field", 150},
                                {"shop", 128},
                                {"tree", 64},
                                {"panel", 300},
                                {"icon", 64},
                                {"shop", 128}}));

    painted.clear();
    atlas.BeginFrame();  // the slow one takes the whole frame
    EXPECT_EQ(width(field), 300.0f);
    EXPECT_EQ(width(shop), 128.0f);
    EXPECT_EQ(width(wheel), 300.0f);
    EXPECT_EQ(painted, (Painted{{"field", 300}, {"wheel", 300}}));
    const auto began = std::chrono::steady_clock::now();
    atlas.BeginFrame();  // the quick ones together, unless the machine stalled for the budget
    const bool quick = std::chrono::steady_clock::now() - began < SpriteAtlas::kSharpeningBudget;
    EXPECT_EQ(width(shop), 256.0f);
    if (quick) {
        EXPECT_EQ(width(tree), 128.0f);
    }
    ASSERT_NE(atlas.Greyed(shop), nullptr);  // the twin painted again at the sharp one's place
    atlas.BeginFrame();
    EXPECT_EQ(
        painted,
        (Painted{{"field", 300}, {"wheel", 300}, {"shop", 256}, {"tree", 128}, {"shop", 256}}));
    EXPECT_EQ(log.Count("unlike itself"), 0);
}

// A scene drawn by two software renderers on surfaces of a window's size: one draws only what
// changed since its last frame, the other every frame whole, as the game did before it compared.
class TwoRenderers {
public:
    TwoRenderers(engine::Scene& scene, int width, int height) : scene_(scene) {
        std::string error;
        fonts_ = FontSet::Open({}, error);
        EXPECT_NE(fonts_, nullptr) << error;
        for (Output& output : outputs_) {
            output.surface =
                SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            output.renderer = SDL_CreateSoftwareRenderer(output.surface);
            output.draw = std::make_unique<SceneRenderer>(output.renderer, *fonts_, scene.log);
        }
        outputs_[1].draw->DrawEveryFrameWhole(true);
    }
    ~TwoRenderers() {
        for (Output& output : outputs_) {
            output.draw.reset();
            SDL_DestroyRenderer(output.renderer);
            SDL_FreeSurface(output.surface);
        }
    }

    // Draws the scene's frame on both; returns where the pictures differ, if they do.
    std::optional<std::string> Draw() {
        scene_.PreRender();
        for (Output& output : outputs_) {
            output.draw->Draw(scene_);
            SDL_RenderPresent(output.renderer);
        }
        const SDL_Surface* parts = outputs_[0].surface;
        const SDL_Surface* whole = outputs_[1].surface;
        for (int y = 0; y < parts->h; ++y) {
            const auto* a = static_cast<const Uint32*>(parts->pixels) + y * parts->pitch / 4;
            const auto* b = static_cast<const Uint32*>(whole->pixels) + y * whole->pitch / 4;
            for (int x = 0; x < parts->w; ++x) {
                if (a[x] != b[x]) {
                    std::ostringstream where;
                    where << "pixel " << x << ", " << y << " is " << std::hex << a[x]
                          << " drawn in parts, " << b[x] << " drawn whole";
                    return where.str();
                }
            }
        }
        return std::nullopt;
    }
    SceneRenderer& parts() { return *outputs_[0].draw; }
    SDL_Surface* partsSurface() { return outputs_[0].surface; }

private:
    struct Output {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* renderer = nullptr;
        std::unique_ptr<SceneRenderer> draw;
    };
    engine::Scene& scene_;
    std::unique_ptr<FontSet> fonts_;
    std::array<Output, 2> outputs_;
};

// A frame drawn in parts is the frame drawn whole, pixel for pixel, through a session of play:
// timers ticking and employees fishing, menus and their pages sliding in and out, buttons
// greying when gold runs out, the camera sliding to the other part of the shop. A frame like the
// last one draws nothing, and one where a little changed draws only a little.
TEST(SceneRenderer, AFrameDrawnInPartsIsTheFrameDrawnWhole) {
    icefish::testing::TestGame game(icefish::testing::TestMode());
    TwoRenderers draw(game.scene(), 360, 760);
    std::map<SceneRenderer::Drawn, int> drawn;
    long long partsArea = 0;
    int frame = 0;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i, ++frame) {
            game.Frames(1);
            const auto differs = draw.Draw();
            ASSERT_EQ(differs, std::nullopt) << "frame " << frame;
            ++drawn[draw.parts().lastDrawn()];
            for (const SDL_Rect& rect : draw.parts().changes()) partsArea += rect.w * rect.h;
        }
    };
    const auto click = [&](const char* control) {
        const engine::ControlLookup found = engine::FindControl(game.scene(), control);
        ASSERT_NE(found.button, nullptr) << found.error;
        found.button->Click();
        frames(1);
    };
    icefish::GameManager& gm = game.gm();
    gm.holeSts[1] = 2;
    gm.holeEmpl[1] = 2;
    frames(90);
    click("ClickShopMenu");
    frames(10);
    click("ClickPageButton1");
    frames(30);
    click("ShopMenu/ClosePopup");
    frames(20);
    click("ClickUpgradeMenu");
    frames(5);
    gm.gold = 0;  // the upgrades grey
    frames(5);
    click("UpgradeMenu/ClosePopup");
    frames(10);
    click("CameraMoveContent1");
    frames(40);
    click("CameraMoveContent0");
    frames(40);

    EXPECT_GT(drawn[SceneRenderer::Drawn::Nothing], 0);
    EXPECT_GT(drawn[SceneRenderer::Drawn::Whole], 0);
    ASSERT_GT(drawn[SceneRenderer::Drawn::Changes], 0);
    // The parts drawn again are a small share of the frames they were drawn in.
    EXPECT_LT(partsArea / drawn[SceneRenderer::Drawn::Changes], 360 * 760 / 10);
}

// Play by random clicks anywhere on the screen, a new game and a rich one: every frame drawn in
// parts is the frame drawn whole. A few hundred frames here; a soak sets ICEFISH_SOAK_FRAMES and
// ICEFISH_SOAK_SEED and runs it on many jobs.
TEST(SceneRenderer, RandomPlayDrawnInPartsIsTheFrameDrawnWhole) {
    const auto setting = [](const char* name, long fallback) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::strtol(value, nullptr, 10) : fallback;
    };
    const long frames = setting("ICEFISH_SOAK_FRAMES", 300);
    const auto seed = static_cast<std::uint64_t>(setting("ICEFISH_SOAK_SEED", 19));
    for (const bool rich : {false, true}) {
        icefish::testing::TestGameOptions options;
        options.testMode = rich;
        options.seed = seed;
        icefish::testing::TestGame game(options);
        TwoRenderers draw(game.scene(), 360, 760);
        std::map<SceneRenderer::Drawn, int> drawn;
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<float> across(-engine::Canvas::kReferenceWidth / 2.0f,
                                                     engine::Canvas::kReferenceWidth / 2.0f);
        std::uniform_real_distribution<float> down(-engine::Canvas::kReferenceHeight / 2.0f,
                                                   engine::Canvas::kReferenceHeight / 2.0f);
        for (long frame = 0; frame < frames; ++frame) {
            if (random() % 6 == 0) {
                icefish::ScriptRunner::ClickAt(game.scene(), {across(random), down(random)});
            }
            game.Frames(1);
            const auto differs = draw.Draw();
            ASSERT_EQ(differs, std::nullopt)
                << (rich ? "rich" : "new") << " game, seed " << seed << ", frame " << frame;
            ++drawn[draw.parts().lastDrawn()];
        }
        // The clicks did change the screen, in parts and whole (a menu opening).
        EXPECT_GT(drawn[SceneRenderer::Drawn::Changes], 0);
        EXPECT_GT(drawn[SceneRenderer::Drawn::Whole], 1);
    }
}

TEST(TextCache, AnUnchangedLabelIsRasterisedOnce) {
    Offscreen offscreen;
    ASSERT_NE(offscreen.fonts, nullptr);
    TextCache cache(offscreen.renderer, *offscreen.fonts);
    TextKey key;
    key.text = "1.2K";
    key.pixelSize = 30;
    for (int frame = 0; frame < 3; ++frame) {
        const TextCache::Label* label = cache.Get(key);
        ASSERT_NE(label, nullptr);
        EXPECT_GT(label->width, 20);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.rasterised(), 1u);

    // Any change of look is a new picture: the text, the size, bold, the colour, the rim.
    TextKey changed = key;
    changed.text = "1.3K";
    cache.Get(changed);
    changed.outline = 2;
    const TextCache::Label* rimmed = cache.Get(changed);
    ASSERT_NE(rimmed, nullptr);
    changed.rgb = 0xFF0000;
    cache.Get(changed);
    EXPECT_EQ(cache.rasterised(), 4u);
    EXPECT_EQ(cache.Get(TextKey{}), nullptr);  // nothing to draw

    // Labels that stop being drawn are let go; the one still drawn stays.
    for (std::uint64_t frame = 0; frame <= TextCache::kKeptFrames; ++frame) {
        cache.Get(key);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.rasterised(), 4u);
}

TEST(FontSet, TextStillDrawsAfterTheFontFileChangesUnderIt) {
    // The fonts live in memory: a file truncated while the game runs cannot reach a label.
    icefish::testing::TempFolder folder;
    std::string error;
    std::filesystem::path original;
    {
        const std::unique_ptr<FontSet> probe = FontSet::Open({}, error);
        ASSERT_NE(probe, nullptr) << error;
        original = probe->regularFile();
    }
    const auto copy = folder.path() / "face.ttf";
    std::filesystem::copy_file(original, copy);
    const std::unique_ptr<FontSet> fonts = FontSet::Open(copy, error);
    ASSERT_NE(fonts, nullptr) << error;
    std::filesystem::resize_file(copy, 0);

    Offscreen offscreen;
    TextCache cache(offscreen.renderer, *fonts);
    for (const int size : {9, 14, 31, 64}) {
        for (const bool bold : {false, true}) {
            TextKey key;
            key.text = "Sell all 12";
            key.pixelSize = size;
            key.bold = bold;
            const TextCache::Label* label = cache.Get(key);
            ASSERT_NE(label, nullptr) << size << (bold ? " bold" : "");
            EXPECT_GT(label->width, size * 3) << size;
            EXPECT_EQ(cache.MeasureWidth(key), label->width) << size;
        }
    }
}

// Unhinted text: the faces opened before the choice and after it alike.
TEST(FontSet, HintingIsLeftOutOfEveryFaceWhenAskedTo) {
    std::string error;
    const std::unique_ptr<FontSet> fonts = FontSet::Open({}, error);
    ASSERT_NE(fonts, nullptr) << error;
    TTF_Font* before = fonts->Face(false, 20);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(TTF_GetFontHinting(before), TTF_HINTING_NORMAL);
    fonts->SetHinted(false);
    EXPECT_EQ(TTF_GetFontHinting(before), TTF_HINTING_NONE);
    for (const auto& [bold, outline] : {std::pair{false, 0}, {true, 0}, {false, 2}}) {
        TTF_Font* face = fonts->Face(bold, 24, outline);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(TTF_GetFontHinting(face), TTF_HINTING_NONE) << bold << " " << outline;
    }
}

TEST(WindowPlacement, TheWindowOpensWholeOnTheScreenInPortraitAndAsLargeAsFits) {
    struct Case {
        const char* what;
        SDL_Rect usable;
    };
    const Case cases[] = {
        {"laptop", {0, 0, 1280, 720}},
        {"phone", {0, 0, 1080, 1920}},
        {"panel on top", {0, 32, 1920, 1048}},
        {"second display", {1920, 0, 1280, 1024}},
        {"too small to be legible", {0, 0, 300, 400}},
    };
    for (const Case& c : cases) {
        const WindowPlacement placement = WindowPlacement::Fit(c.usable);
        const SDL_Rect& w = placement.window;
        // Whole on the screen with its title bar and frame, which start where it is placed.
        EXPECT_GE(w.x, c.usable.x) << c.what;
        EXPECT_GE(w.y, c.usable.y) << c.what;
        EXPECT_LE(w.x + w.w + 2 * WindowPlacement::kFrame, c.usable.x + c.usable.w) << c.what;
        EXPECT_LE(w.y + WindowPlacement::kTitleBar + w.h + WindowPlacement::kFrame,
                  c.usable.y + c.usable.h)
            << c.what;
        // 9:19 to the point, and one step larger would not fit.
        EXPECT_LE(std::abs(w.w * 19 - w.h * 9), 19) << c.what;
        const int roomWidth = c.usable.w - 2 * WindowPlacement::kFrame;
        const int roomHeight = c.usable.h - WindowPlacement::kTitleBar - WindowPlacement::kFrame;
        EXPECT_TRUE(w.h + 19 > roomHeight || w.w + 9 > roomWidth) << c.what;
        // Centred across, frame and all.
        const int rightMargin = c.usable.x + c.usable.w - (w.x + w.w + 2 * WindowPlacement::kFrame);
        EXPECT_LE(std::abs((w.x - c.usable.x) - rightMargin), 1) << c.what;
        // Never allowed smaller than legible, unless the screen itself is smaller.
        EXPECT_EQ(placement.minWidth, std::min(WindowPlacement::kLegibleWidth, w.w)) << c.what;
        EXPECT_EQ(placement.minHeight, std::min(WindowPlacement::kLegibleHeight, w.h)) << c.what;
    }
    const WindowPlacement unknown = WindowPlacement::Fit({});
    EXPECT_EQ(unknown.window.w, WindowPlacement::kFallbackWidth);
    EXPECT_EQ(unknown.window.h, WindowPlacement::kFallbackHeight);
}

TEST(CameraFixed, AResizedScreenGetsItsBarsBeforeTheNextFrameIsDrawn) {
    icefish::testing::TestGame game;
    game.Frames(1);
    engine::Scene& scene = game.scene();
    struct Case {
        int width, height;
        engine::Rect viewport;
    };
    const Case cases[] = {
        {1900, 1900, {0.2631579f, 0.0f, 0.4736842f, 1.0f}},  // widened: bars left and right
        {900, 2100, {0.0f, 0.0476190f, 1.0f, 0.9047619f}},   // made taller: bars above and below
        {720, 1520, {0.0f, 0.0f, 1.0f, 1.0f}},               // back to 9:19
    };
    for (const Case& c : cases) {
        scene.screen.width = c.width;
        scene.screen.height = c.height;
        scene.PreRender();
        const engine::Rect v = scene.mainCamera()->viewport;
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(v.width, c.viewport.width, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(v.height, c.viewport.height, 1e-4f) << c.width << "x" << c.height;
    }
}

// Pointer events as SDL delivers them.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}
SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A 720 x 1520 screen shown in a window of half the size (a high-density display), with a
// button in the upper half.
class PointerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& image = stage.Rect("Btn", {0, 380}, {200, 100}, Color::White());
        button = &image.gameObject().AddComponent<engine::Button>();
        button->onClick = [this] { ++clicks; };
        pointer.SetSizes(360, 760, 720, 1520);
    }
    void Send(const SDL_Event& event) { pointer.Handle(event, stage.scene); }

    Stage stage{720, 1520};
    engine::Button* button = nullptr;
    int clicks = 0;
    PointerInput pointer;
};

TEST_F(PointerInputTest, AClickOnAControlTapsItOnRelease) {
    // The button's centre is 380 canvas units above the middle: window (180, 190).
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 180, 190));
    EXPECT_EQ(clicks, 0);
    Send(MouseButton(SDL_MOUSEBUTTONUP, 185, 192));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(stage.scene.log.Contains("tap at 370,1136: Canvas/Btn"));

    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
    };
    const Case refused[] = {
        {"released off the control",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 180, 190), MouseButton(SDL_MOUSEBUTTONUP, 180, 500)}},
        {"pressed off the control",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 180, 500), MouseButton(SDL_MOUSEBUTTONUP, 180, 190)}},
        {"dragged away and back",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 180, 190), MouseMotion(240, 190),
          MouseButton(SDL_MOUSEBUTTONUP, 180, 190)}},
        {"the right button",
         [] {
             SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 180, 190);
             SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, 180, 190);
             down.button.button = up.button.button = SDL_BUTTON_RIGHT;
             return std::vector<SDL_Event>{down, up};
         }()},
    };
    for (const Case& c : refused) {
        for (const SDL_Event& event : c.events) Send(event);
        EXPECT_EQ(clicks, 1) << c.what;
    }
    button->interactable = false;
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 180, 190));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 180, 190));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, ATouchCountsOnceThoughSdlAlsoReportsItAsAMouseClick) {
    Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 180, 190, SDL_TOUCH_MOUSEID));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 180, 190, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(clicks, 0);
    engine::Input input;
    pointer.BeginFrame(input);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{360.0f, 1140.0f}));
    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, FingersGoThroughTheirPhasesOneFrameAtATime) {
    engine::Input input;
    const auto phases = [&] {
        pointer.BeginFrame(input);
        std::vector<std::pair<int, engine::TouchPhase>> seen;
        for (const engine::Touch& touch : input.touches)
            seen.emplace_back(touch.fingerId, touch.phase);
        return seen;
    };
    using P = engine::TouchPhase;
    using Seen = std::vector<std::pair<int, engine::TouchPhase>>;

    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 700));
    EXPECT_EQ(phases(), (Seen{{0, P::Began}}));
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{20.0f, 120.0f}));  // origin at the lower left
    EXPECT_EQ(phases(), (Seen{{0, P::Stationary}}));
    Send(MouseMotion(20, 700));
    Send(Finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f));
    EXPECT_EQ(phases(), (Seen{{0, P::Moved}, {1, P::Began}}));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 20, 700));
    EXPECT_EQ(phases(), (Seen{{0, P::Ended}, {1, P::Stationary}}));
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{40.0f, 120.0f}));

    // A click quicker than a frame still shows as a touch that began, then one that ended.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_EQ(phases(), (Seen{{1, P::Stationary}, {0, P::Began}}));
    EXPECT_EQ(phases(), (Seen{{1, P::Stationary}, {0, P::Ended}}));
    EXPECT_EQ(phases(), (Seen{{1, P::Stationary}}));
}

// Sound through SDL's "dummy" output, which mixes without a sound card.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        scene.audio.AddClip({"tone", [] { return std::vector<float>(44100, 0.25f); }});
        scene.audio.AddClip({"silence", [] { return std::vector<float>(); }});
        GameObject& object = scene.CreateObject("Sound");
        music = &object.AddComponent<engine::AudioSource>();
        music->clip = 1;
        music->loop = true;
        effect = &object.AddComponent<engine::AudioSource>();
    }
    void TearDown() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr); }

    static std::vector<int> PlayingVolumes() {
        std::vector<int> volumes;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_Playing(channel) != 0) volumes.push_back(Mix_Volume(channel, -1));
        }
        return volumes;
    }

    Scene scene;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* effect = nullptr;
};

TEST_F(SoundTest, MusicLoopsOnItsOwnChannelAndCuesOverlap) {
    scene.audio.SetDevice(SdlAudioDevice::Open(scene.audio, scene.log));
    ASSERT_EQ(dynamic_cast<engine::SilentAudioDevice*>(&scene.audio.device()), nullptr)
        << "the dummy output did not open";
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    effect->PlayOneShot(1);
    effect->PlayOneShot(1);
    effect->PlayOneShot(2);  // a clip without samples plays nothing
    EXPECT_EQ(PlayingVolumes().size(), 3u);
    EXPECT_FALSE(effect->isPlaying());  // cues are not the source's own playing

    // Muting silences what sounds now and what comes later, and stops nothing.
    effect->SetMute(true);
    effect->PlayOneShot(1);
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{MIX_MAX_VOLUME, 0, 0, 0}));
    effect->SetMute(false);
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>(4, MIX_MAX_VOLUME)));

    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    scene.audio.SetDevice(nullptr);
}

// Sounds made between frames: nothing before the first frame, a play waits for its clip and
// starts once it is made, and a play stopped while waiting never sounds.
TEST_F(SoundTest, SoundsMadeLaterStartThePlaysThatWaitedForThem) {
    int made = 0;
    const engine::AudioClipId counted =
        scene.audio.AddClip({"counted", [&made] {
                                 ++made;
                                 return std::vector<float>(4410, 0.25f);
                             }});
    std::unique_ptr<engine::AudioDevice> device =
        SdlAudioDevice::Open(scene.audio, scene.log, /*synthesiseLater=*/true);
    auto* sound = dynamic_cast<SdlAudioDevice*>(device.get());
    ASSERT_NE(sound, nullptr) << "the dummy output did not open";
    scene.audio.SetDevice(std::move(device));
    EXPECT_EQ(made, 0);

    music->clip = counted;
    music->Play();
    effect->clip = 1;
    effect->Play();
    effect->Stop();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(PlayingVolumes().empty());

    EXPECT_TRUE(sound->PrepareOne());  // the waiting clip comes first
    EXPECT_EQ(made, 1);
    EXPECT_EQ(PlayingVolumes().size(), 1u);
    while (sound->PrepareOne()) {
    }
    EXPECT_EQ(made, 1);                      // each clip is made once
    EXPECT_EQ(PlayingVolumes().size(), 1u);  // the stopped play stayed silent
    EXPECT_TRUE(music->isPlaying());
    scene.audio.SetDevice(nullptr);
}

TEST_F(SoundTest, WithoutASoundDeviceTheGameRunsSilently) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    scene.audio.SetDevice(SdlAudioDevice::Open(scene.audio, scene.log));
    EXPECT_NE(dynamic_cast<engine::SilentAudioDevice*>(&scene.audio.device()), nullptr);
    EXPECT_EQ(scene.log.Count("the game runs silently"), 1);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
}

// ALSA, asked for a device it does not have (as on a machine without a sound card), prints its
// reasons itself; they belong in the log, and the terminal keeps to the game's one warning.
TEST_F(SoundTest, AlsaWithoutTheDeviceSaysNothingOnTheTerminalAndTheLogKeepsWhy) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
    const char* before = std::getenv("AUDIODEV");
    const std::string device = before != nullptr ? before : "";
    ::setenv("AUDIODEV", "icefish-no-such-device", 1);  // SDL's ALSA output opens this PCM

    icefish::testing::TempFolder folder;
    const std::string caught = (folder.path() / "stderr").string();
    std::fflush(stderr);
    const int terminal = ::dup(STDERR_FILENO);
    std::FILE* file = std::fopen(caught.c_str(), "w");
    ASSERT_NE(file, nullptr);
    ::dup2(::fileno(file), STDERR_FILENO);
    scene.audio.SetDevice(SdlAudioDevice::Open(scene.audio, scene.log));
    std::fflush(stderr);
    ::dup2(terminal, STDERR_FILENO);
    ::close(terminal);
    std::fclose(file);
    if (before != nullptr) {
        ::setenv("AUDIODEV", device.c_str(), 1);
    } else {
        ::unsetenv("AUDIODEV");
    }

    EXPECT_NE(dynamic_cast<engine::SilentAudioDevice*>(&scene.audio.device()), nullptr);
    EXPECT_EQ(engine::ReadFile(caught, 1u << 20).value_or("(unreadable)"), "");
    EXPECT_EQ(scene.log.Count("the game runs silently"), 1);
    EXPECT_EQ(scene.log.Count("ALSA lib pcm.c"), 1) << "ALSA's own reason is not in the log";
    EXPECT_TRUE(scene.log.Contains("Unknown PCM icefish-no-such-device"));
}

// A PNG read back: its size and its pixels as 0xRRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu;
    }
    bool OneColour() const {
        for (const std::uint32_t pixel : pixels) {
            if ((pixel & 0xFFFFFFu) != (pixels.front() & 0xFFFFFFu)) return false;
        }
        return true;
    }
};

std::optional<Picture> ReadPng(const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    Picture picture;
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
    }
    cairo_surface_destroy(surface);
    return picture;
}

bool Near(std::uint32_t rgb, std::uint32_t expected, int tolerance = 12) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((rgb >> shift) & 0xFF);
        const int b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

bool Grey(std::uint32_t rgb) {
    const int r = static_cast<int>((rgb >> 16) & 0xFF);
    const int g = static_cast<int>((rgb >> 8) & 0xFF);
    const int b = static_cast<int>(rgb & 0xFF);
    return std::abs(r - g) <= 2 && std::abs(g - b) <= 2;
}

engine::SpriteRecipe Solid(const std::string& name, int size, std::uint32_t argb) {
    return {name, size, size, 0, [argb](engine::Bitmap& bitmap) {
                std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), argb);
            }};
}

// A small screen of everything the renderer draws: world sprites, a sliced panel, plain and
// filled rectangles, a radial gauge, texts with a rim, a greyed button and a turned badge.
void BuildLook(Stage& stage) {
    Scene& scene = stage.scene;
    const engine::SpriteId frame =
        scene.sprites.Add({"frame", 24, 24, 8, [](engine::Bitmap& bitmap) {
                               for (int y = 0; y < bitmap.height; ++y) {
                                   for (int x = 0; x < bitmap.width; ++x) {
                                       const bool edge = x < 4 || y < 4 || x >= 20 || y >= 20;
                                       bitmap.pixels[static_cast<std::size_t>(y) * 24 + x] =
                                           edge ? 0xFF1B3A5Cu : 0xFFEAF6FFu;
                                   }
                               }
                           }});
    const engine::SpriteId disc =
        scene.sprites.Add({"disc", 64, 64, 0, [](engine::Bitmap& bitmap) {
                               for (int y = 0; y < 64; ++y) {
                                   for (int x = 0; x < 64; ++x) {
                                       const float dx = static_cast<float>(x) - 31.5f;
                                       const float dy = static_cast<float>(y) - 31.5f;
                                       const bool inside = dx * dx + dy * dy < 31.0f * 31.0f;
                                       bitmap.pixels[static_cast<std::size_t>(y) * 64 + x] =
                                           inside ? 0xFFFF8C1Au : 0x00000000u;
                                   }
                               }
                           }});
    const engine::SpriteId magenta = scene.sprites.Add(Solid("magenta", 16, 0xFFFF00FFu));

    // The world: an ice floor and two sprites on it.
    GameObject& floor = scene.CreateObject("Floor");
    floor.transform().localPosition = {0.0f, -3.0f, 0.0f};
    auto& floorSprite = floor.AddComponent<engine::SpriteRenderer>();
    floorSprite.size = {4.0f, 2.0f};
    floorSprite.sprite = magenta;
    GameObject& ball = scene.CreateObject("Ball");
    ball.transform().localPosition = {-1.5f, 1.5f, 0.0f};
    auto& ballSprite = ball.AddComponent<engine::SpriteRenderer>();
    ballSprite.sprite = disc;
    ballSprite.size = {1.5f, 1.5f};
    ballSprite.sortingOrder = 2;

    auto& panel = stage.Rect("Panel", {0, 600}, {640, 220}, Color::White());
    panel.sprite = frame;
    panel.type = engine::ImageType::Sliced;
    auto& title = stage.Panel("Title", {0, 640}, {600, 80}).AddComponent<engine::Text>();
    title.SetText("Ice Fishing Shop");
    title.color = Color::Hex(0x1B3A5C);
    title.fontSize = 52.0f;
    auto& gold = stage.Panel("Gold", {-180, 560}, {300, 60}).AddComponent<engine::Text>();
    gold.SetText("1.25K");
    gold.align = engine::TextAlign::Left;
    gold.fontSize = 44.0f;
    gold.color = Color::Hex(0xFFD54A);
    gold.outline = 3.0f;

    stage.Rect("Red", {-200, 260}, {100, 100}, Color{1, 0, 0, 1});
    stage.Rect("Track", {0, 100}, {400, 40}, Color::Hex(0x0B1E33));
    auto& gauge = stage.Rect("Gauge", {0, 100}, {400, 40}, Color{0, 0, 1, 1});
    gauge.type = engine::ImageType::Filled;
    gauge.SetFillAmount(0.25f);
    auto& timer = stage.Rect("Timer", {220, 260}, {120, 120}, Color::White());
    timer.sprite = disc;
    timer.type = engine::ImageType::Filled;
    timer.fillMethod = engine::FillMethod::Radial360;
    timer.SetFillAmount(0.6f);

    auto& off = stage.Rect("Hire", {0, -500}, {300, 100}, Color{0, 0.8f, 0, 1});
    off.gameObject().AddComponent<engine::Button>().interactable = false;
    auto& caption =
        stage.Panel("Caption", {0, 0}, {300, 100}, &off.gameObject()).AddComponent<engine::Text>();
    caption.SetText("Hire");
    caption.fontSize = 40.0f;
    auto& on = stage.Rect("Sell", {0, -640}, {300, 100}, Color{0, 0.8f, 0, 1});
    on.gameObject().AddComponent<engine::Button>();
    stage.Panel("Caption", {0, 0}, {300, 100}, &on.gameObject())
        .AddComponent<engine::Text>()
        .SetText("Sell");

    auto& badge = stage.Rect("Badge", {240, -300}, {120, 60}, Color::Hex(0xFF4D6D));
    badge.gameObject().transform().localRotation = 30.0f;
}

// Every kind of drawing in motion, over the bare background: a see-through square gliding by
// fractions of a pixel, a sprite in the world, a bar and a radial timer filling, a turning badge,
// a counting label and a button switching on and off. Drawn in parts, each frame is the frame
// drawn whole.
TEST(SceneRenderer, EveryKindOfChangeDrawnInPartsMatchesTheWhole) {
    Stage stage(360, 760);
    BuildLook(stage);
    Scene& scene = stage.scene;
    engine::Image& red = *scene.Find("Canvas/Red")->GetComponent<engine::Image>();
    red.color.a = 0.5f;
    engine::Image& gauge = *scene.Find("Canvas/Gauge")->GetComponent<engine::Image>();
    engine::Image& timer = *scene.Find("Canvas/Timer")->GetComponent<engine::Image>();
    engine::Text& gold = *scene.Find("Canvas/Gold")->GetComponent<engine::Text>();
    GameObject& badge = *scene.Find("Canvas/Badge");
    GameObject& ball = *scene.Find("Ball");
    engine::Button& hire = *scene.Find("Canvas/Hire")->GetComponent<engine::Button>();
    auto& slider = stage.Panel("Slider", {0, -200}, {300, 20}).AddComponent<engine::Slider>();

    TwoRenderers draw(scene, 360, 760);
    for (int frame = 0; frame < 60; ++frame) {
        const auto t = static_cast<float>(frame);
        red.gameObject().transform().localPosition.x = -200.0f + t * 0.7f;
        gauge.SetFillAmount(0.25f + t * 0.004f);
        timer.SetFillAmount(0.6f + t * 0.005f);
        gold.SetText(std::to_string(1250 + frame / 4));
        badge.transform().localRotation = 30.0f + t;
        ball.transform().localPosition.y = 1.5f - t * 0.01f;
        hire.interactable = frame / 10 % 2 == 0;
        slider.SetValue(t / 60.0f);
        const auto differs = draw.Draw();
        ASSERT_EQ(differs, std::nullopt) << "frame " << frame;
        if (frame > 0) {
            EXPECT_EQ(draw.parts().lastDrawn(), SceneRenderer::Drawn::Changes) << frame;
        }
    }
}

// A still frame draws nothing, so whatever else put pixels on the output stays there until the
// output says it lost them (a window exposed, resized or shown again): the next frame is whole.
TEST(SceneRenderer, AStillFrameDrawsNothingUntilTheOutputLosesItsPixels) {
    Stage stage(360, 760);
    BuildLook(stage);
    TwoRenderers draw(stage.scene, 360, 760);
    ASSERT_EQ(draw.Draw(), std::nullopt);
    EXPECT_EQ(draw.parts().lastDrawn(), SceneRenderer::Drawn::Whole);
    ASSERT_EQ(draw.Draw(), std::nullopt);
    EXPECT_EQ(draw.parts().lastDrawn(), SceneRenderer::Drawn::Nothing);

    // What another window left on a part of the screen that the game's frame then covers.
    SDL_Surface* output = draw.partsSurface();
    SDL_FillRect(output, nullptr, SDL_MapRGB(output->format, 255, 0, 255));
    draw.parts().Invalidate();
    EXPECT_EQ(draw.Draw(), std::nullopt);
    EXPECT_EQ(draw.parts().lastDrawn(), SceneRenderer::Drawn::Whole);
    EXPECT_EQ(draw.Draw(), std::nullopt);
    EXPECT_EQ(draw.parts().lastDrawn(), SceneRenderer::Drawn::Nothing);
}

TEST(Screenshot, DrawsTheSceneAsThePlayerSeesIt) {
    Stage stage(720, 1520);
    BuildLook(stage);
    icefish::testing::TempFolder folder;
    const auto file = folder.path() / "look.png";
    ASSERT_EQ(WriteScreenshot(stage.scene, file, 720, 1520), std::nullopt);
    if (const char* keep = std::getenv("ICEFISH_KEEP_SCREENSHOTS")) {
        std::filesystem::copy_file(file, std::filesystem::path(keep) / "platform-look.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const auto picture = ReadPng(file);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 720);
    ASSERT_EQ(picture->height, 1520);

    EXPECT_TRUE(Near(picture->At(5, 5), 0x204060)) << std::hex << picture->At(5, 5);
    EXPECT_TRUE(Near(picture->At(160, 500), 0xFF0000));        // the red square
    EXPECT_TRUE(Near(picture->At(180, 660), 0x0000FF));        // the filled quarter of the gauge
    EXPECT_TRUE(Near(picture->At(400, 660), 0x0B1E33));        // the empty rest of it
    EXPECT_TRUE(Near(picture->At(100, 760 + 456), 0xFF00FF));  // the floor, 3 units down
    EXPECT_TRUE(Near(picture->At(360, 52), 0x1B3A5C));         // the panel's sliced border
    // The switched-off button is grey; the one that works stays green.
    EXPECT_TRUE(Grey(picture->At(230, 1260))) << std::hex << picture->At(230, 1260);
    EXPECT_FALSE(Grey(picture->At(230, 1400)));
    // The label drew glyphs inside its box.
    int bright = 0;
    for (int y = 170; y < 230; ++y) {
        for (int x = 30; x < 330; ++x) bright += Near(picture->At(x, y), 0xFFD54A, 30) ? 1 : 0;
    }
    EXPECT_GT(bright, 200);
}

// The bars around the viewport take the camera's background (the scene's colour), not black.
TEST(Screenshot, BarsOutsideTheViewportTakeTheCamerasBackground) {
    Stage stage(1000, 1520, {0.14f, 0.0f, 0.72f, 1.0f});
    stage.Rect("Everything", {0, 0}, {720, 1520}, Color::White());
    icefish::testing::TempFolder folder;
    const auto file = folder.path() / "bars.png";
    ASSERT_EQ(WriteScreenshot(stage.scene, file, 1000, 1520), std::nullopt);
    const auto picture = ReadPng(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->At(100, 700), 0x204060u);
    EXPECT_EQ(picture->At(900, 700), 0x204060u);
    EXPECT_EQ(picture->At(500, 700), 0xFFFFFFu);
    EXPECT_EQ(stage.scene.screen.width, 1000);  // put back after drawing
    EXPECT_NE(WriteScreenshot(stage.scene, folder.path() / "no-such-dir" / "x.png", 10, 10),
              std::nullopt);
}

// The real binary, as a player or a script starts it.
std::string Shell(const std::string& command, int* code = nullptr) {
    std::string output;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
    const int status = ::pclose(pipe);
    if (code != nullptr) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

bool Installed(const std::string& program) {
    int code = -1;
    Shell("command -v " + program + " >/dev/null", &code);
    return code == 0;
}

// Polls until the check holds or the time is up; slow machines get their time.
bool WaitFor(const std::function<bool()>& check, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (check()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return check();
}

std::string ReadText(const std::filesystem::path& file) {
    return engine::ReadFile(file, 16u << 20).value_or(std::string());
}

TEST(Binary, AHeadlessRunWritesAScreenshotOfTheAskedSize) {
    icefish::testing::TempFolder folder;
    const auto shot = folder.path() / "shot.png";
    int code = -1;
    const std::string output =
        Shell(std::string(ICEFISH_BINARY) + " --headless --frames 3 --seed 1 --size 360x760" +
                  " --data-dir " + folder.path().string() + " --screenshot " + shot.string(),
              &code);
    ASSERT_EQ(code, 0) << output;
    const auto picture = ReadPng(shot);
    ASSERT_TRUE(picture) << "not a PNG";
    EXPECT_EQ(picture->width, 360);
    EXPECT_EQ(picture->height, 760);
    // A scene without a camera has nothing to show, and says so; one with a camera shows more
    // than one colour.
    if (ReadText(folder.path() / "icefish.log").find("no main camera") == std::string::npos) {
        EXPECT_FALSE(picture->OneColour());
    }

    Shell(std::string(ICEFISH_BINARY) + " --headless --frames 1 --size 360by760 --data-dir " +
              folder.path().string(),
          &code);
    EXPECT_EQ(code, 2);
}

void Trim(std::string& text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
}

// The real binary in a window on a virtual display of its own, started the way a player starts
// it, with xdotool to reach the window.
class GameOnXvfb {
public:
    static bool Available() { return Installed("xvfb-run") && Installed("xdotool"); }

    // Without a data folder the game gets a new one of its own. The virtual display has no
    // window manager unless one is asked for (openbox).
    GameOnXvfb(const std::string& screen, const std::string& arguments,
               const std::filesystem::path& dataDir = {}, bool windowManager = false)
        : data(dataDir.empty() ? folder.path() / "data" : dataDir),
          log(data / "icefish.log"),
          logStart_(ReadText(log).size()) {
        const auto script = folder.path() / "start.sh";
        std::filesystem::create_directories(folder.path() / "screen");
        // The shell becomes the game, so its number is the game's; the display's name and key
        // let xdotool reach the virtual display from here.
        std::ofstream(script) << "echo \"$DISPLAY\" > " << folder.path() / "display"
                              << "\n"
                              << "echo \"$XAUTHORITY\" > " << folder.path() / "xauth"
                              << "\n"
                              << "echo $$ > " << folder.path() / "pid"
                              << "\n"
                              << (windowManager ? "openbox --sm-disable >/dev/null 2>&1 &\n" : "")
                              << "exec " << ICEFISH_BINARY << " " << arguments << " --data-dir "
                              << data << "\n";
        xvfb_ = ::fork();
        if (xvfb_ != 0) return;
        // A group of its own, so that a game that hangs goes with its display.
        ::setpgid(0, 0);
        const std::string out = (folder.path() / "out.txt").string();
        std::freopen(out.c_str(), "w", stdout);
        std::freopen(out.c_str(), "a", stderr);
        // The GL driver behind the window keeps allocations the leak checker would report.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        // The display's picture is kept in a file, as the player sees it.
        const std::string server =
            "-screen 0 " + screen + "x24 -fbdir " + (folder.path() / "screen").string();
        ::execlp("xvfb-run", "xvfb-run", "-a", "-s", server.c_str(), "sh", script.c_str(),
                 static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ~GameOnXvfb() {
        if (!ended_) Stop();
    }

    // Waits for the window; then xdotool can reach it.
    bool Open() {
        if (xvfb_ < 0) return false;
        const bool opened =
            WaitFor([&] { return Logged().find("window open") != std::string::npos; },
                    std::chrono::seconds(120));
        if (!opened) return false;
        std::string display = ReadText(folder.path() / "display");
        std::string xauth = ReadText(folder.path() / "xauth");
        Trim(display);
        Trim(xauth);
        env_ = "DISPLAY=" + display + " XAUTHORITY=" + xauth + " timeout 60 ";
        window = Xdotool("search --sync --name 'Ice Fishing Shop'");
        window = window.substr(window.find_last_of('\n') + 1);
        return !window.empty();
    }
    std::string Xdotool(const std::string& arguments) {
        std::string output = Shell(env_ + "xdotool " + arguments);
        Trim(output);
        return output;
    }
    // Where the window lies on the screen, in points.
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Geometry Place() {
        Geometry place;
        std::istringstream lines(Xdotool("getwindowgeometry --shell " + window));
        std::string line;
        while (std::getline(lines, line)) {
            const auto equals = line.find('=');
            if (equals == std::string::npos) continue;
            const std::string name = line.substr(0, equals);
            const int value = std::atoi(line.c_str() + equals + 1);
            if (name == "X") place.x = value;
            if (name == "Y") place.y = value;
            if (name == "WIDTH") place.width = value;
            if (name == "HEIGHT") place.height = value;
        }
        return place;
    }
    // Asks the game to quit as the desktop does (or with another signal), and gives its exit
    // status (-1: it hung, or the signal ended it).
    int Stop(int signal = SIGTERM) {
        ended_ = true;
        const std::string pid = ReadText(folder.path() / "pid");
        if (!pid.empty()) ::kill(std::stoi(pid), signal);
        int status = 0;
        if (xvfb_ <= 0) return -1;
        const bool ended = WaitFor([&] { return ::waitpid(xvfb_, &status, WNOHANG) == xvfb_; },
                                   std::chrono::seconds(120));
        if (!ended) {
            ::kill(-xvfb_, SIGKILL);
            ::waitpid(xvfb_, &status, 0);
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The colour of a point of the screen (red, green, blue), as the display shows it now.
    std::array<int, 3> Pixel(int x, int y) const {
        const std::string picture = ReadText(folder.path() / "screen" / "Xvfb_screen0");
        // The dump's header: big-endian 32-bit fields; the pixels are 32 bits each, blue first.
        const auto field = [&](std::size_t i) {
            if (picture.size() < 4 * (i + 1)) return 0u;
            unsigned value = 0;
            for (std::size_t b = 0; b < 4; ++b) {
                value = value << 8 | static_cast<unsigned char>(picture[4 * i + b]);
            }
            return value;
        };
        const std::size_t at = field(0) + field(19) * 12 + static_cast<std::size_t>(y) * field(12) +
                               static_cast<std::size_t>(x) * 4;
        if (at + 3 > picture.size()) return {-1, -1, -1};
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(picture[i]); };
        return {byte(at + 2), byte(at + 1), byte(at)};
    }
    // Whether the game's picture shows at the window's centre: the ice, not a black window.
    bool Drawn() {
        const Geometry place = Place();
        const auto [r, g, b] = Pixel(place.x + place.width / 2, place.y + place.height / 2);
        return r + g + b > 300;
    }
    std::string Output() const { return ReadText(folder.path() / "out.txt"); }
    // What this run wrote to the log, after what earlier runs left there.
    std::string Logged() const {
        const std::string text = ReadText(log);
        return text.size() > logStart_ ? text.substr(logStart_) : std::string();
    }

    icefish::testing::TempFolder folder;
    const std::filesystem::path data;
    const std::filesystem::path log;
    std::string window;

private:
    std::size_t logStart_ = 0;
    pid_t xvfb_ = -1;
    bool ended_ = false;
    std::string env_;
};

// The game in a window on a virtual display, clicked with a real mouse event.
TEST(Binary, RealClicksInTheWindowPlayTheFirstStepsAndItClosesCleanly) {
    if (!GameOnXvfb::Available()) GTEST_SKIP() << "needs xvfb-run (package xvfb) and xdotool";
    GameOnXvfb game("1280x1024", "--seconds 900 --seed 2");
    const bool opened = game.Open();
    if (opened) {
        // Points in the window as fractions of its size, which follows the screen.
        const GameOnXvfb::Geometry place = game.Place();
        const auto click = [&](float x, float y) {
            return game.Xdotool("mousemove --window " + game.window + " " +
                                std::to_string(std::lround(x * place.width)) + " " +
                                std::to_string(std::lround(y * place.height)) + " click 1");
        };
        // The first hole's pile of a new game: world (-1.15, 0.17) under a camera of height
        // 10.6, so 0.271 of the width from the left and 0.484 of the height from the top.
        const std::string clicked = click(122.0f / 450.0f, 460.0f / 950.0f);
        EXPECT_TRUE(WaitFor(
            [&] { return ReadText(game.log).find("World/Hole0/GetFish0") != std::string::npos; },
            std::chrono::seconds(60)))
            << "window " << game.window << ": " << clicked << "\n"
            << ReadText(game.log);
        // Then the storage menu's button at the bottom left: canvas (-280, -700).
        click(50.0f / 450.0f, 912.0f / 950.0f);
        EXPECT_TRUE(
            WaitFor([&] { return ReadText(game.log).find("ClickStoreMenu") != std::string::npos; },
                    std::chrono::seconds(60)))
            << ReadText(game.log);
    }
    const int code = game.Stop();
    ASSERT_TRUE(opened) << game.Output();
    EXPECT_EQ(code, 0) << game.Output();
    const std::string data = game.data.string();
    int status = -1;
    const std::string checked =
        Shell(std::string(ICEFISH_BINARY) + " save check --data-dir " + data, &status);
    EXPECT_EQ(status, 0) << checked;  // the save was written and reads back
    // The clicks collected the pile and opened the storage menu: two steps of the tutorial.
    const std::string shown =
        Shell(std::string(ICEFISH_BINARY) + " save show --data-dir " + data, &status);
    EXPECT_NE(shown.find("\"tutorial\": 2,"), std::string::npos) << shown;
}

TEST(Binary, AWindowThatAnySignalEndsSavesEveryPurchaseFirst) {
    if (!GameOnXvfb::Available()) GTEST_SKIP() << "needs xvfb-run (package xvfb) and xdotool";
    icefish::testing::TempFolder scripts;
    const std::filesystem::path script = scripts.path() / "buy.txt";
    {
        std::ofstream out(script);
        out << "tap ClickShopMenu\n";
        for (int i = 0; i < 150; ++i) out << "tap DiaReward_gold1000\nframes 2\n";
    }
    const auto count = [](const std::string& text) {
        int taps = 0;
        for (auto at = text.find("tap DiaReward_gold1000"); at != std::string::npos;
             at = text.find("tap DiaReward_gold1000", at + 1)) {
            ++taps;
        }
        return taps;
    };
    // The terminal closed and Ctrl+C: SIGTERM is the desktop's own, which Stop sends elsewhere.
    for (const int signal : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(::strsignal(signal));
        GameOnXvfb game("1280x720", "--seconds 900 --test-mode --script " + script.string());
        ASSERT_TRUE(game.Open()) << game.Output();
        EXPECT_TRUE(WaitFor([&] { return count(game.Logged()) >= 10; }, std::chrono::seconds(60)));
        EXPECT_EQ(game.Stop(signal), 0) << game.Output();
        const int tapped = count(game.Logged());
        int status = -1;
        const std::string shown = Shell(
            std::string(ICEFISH_BINARY) + " save show --data-dir " + game.data.string(), &status);
        EXPECT_NE(shown.find("\"dia\": " + std::to_string(10000 - 50 * tapped) + ","),
                  std::string::npos)
            << tapped << " tapped";
    }
}

// Where a canvas point lies in a window of the given size: the 9:19 view is centred, with bars
// on the long side.
std::pair<int, int> WindowPoint(Vector2 canvas, int width, int height) {
    const float viewHeight =
        std::min(static_cast<float>(height), static_cast<float>(width) * 19.0f / 9.0f);
    const float scale = viewHeight / engine::Canvas::kReferenceHeight;
    return {static_cast<int>(std::lround(static_cast<float>(width) * 0.5f + canvas.x * scale)),
            static_cast<int>(std::lround(static_cast<float>(height) * 0.5f - canvas.y * scale))};
}

TEST(Binary, ANewcomerFollowingTheArrowsWithAMousePlaysTheFirstFiveSteps) {
    if (!GameOnXvfb::Available()) GTEST_SKIP() << "needs xvfb-run (package xvfb) and xdotool";
    // A laptop's short screen: the window is fitted to it.
    GameOnXvfb game("1280x720", "--seconds 900");
    const bool opened = game.Open();
    if (opened) {
        const GameOnXvfb::Geometry place = game.Place();
        const int width = place.width;
        const int height = place.height;
        ASSERT_GT(width, 0);
        // A twin of the game, headless, says where each arrow points; the window gets a real
        // mouse click there, and its log names the control the click reached.
        icefish::testing::TestGame twin;
        twin.Frames(1);
        const std::array<const char*, 5> reached{"/GetFish0", "/ClickStoreMenu", "/ClickBox1",
                                                 "/SellFish", "/ClickGuest0"};
        for (std::size_t step = 0; step < reached.size(); ++step) {
            SCOPED_TRACE(step);
            for (int i = 0; i < 30 * 30 && step == 4 && twin.gm().orderSts[0] != 1; ++i) {
                twin.Frames(1);  // the first guest walks to the counter
            }
            twin.Frames(2);
            const auto point = icefish::ScriptRunner::ArrowPoint(twin.scene());
            ASSERT_TRUE(point);
            const Vector2 canvas{point->x - 360.0f, point->y - 760.0f};
            ASSERT_TRUE(icefish::ScriptRunner::ClickArrow(twin.scene()).clicked);
            twin.Frames(1);
            ASSERT_EQ(twin.gm().tutorial, static_cast<int>(step) + 1);
            const auto [x, y] = WindowPoint(canvas, width, height);
            const std::string click = "mousemove --window " + game.window + " " +
                                      std::to_string(x) + " " + std::to_string(y) + " click 1";
            // The window's guest may come later than the twin's: click again until it is there.
            bool landed = false;
            for (int attempt = 0; attempt < 20 && !landed; ++attempt) {
                game.Xdotool(click);
                landed =
                    WaitFor([&] { return game.Logged().find(reached[step]) != std::string::npos; },
                            std::chrono::seconds(2));
            }
            EXPECT_TRUE(landed) << x << "," << y << " in " << width << "x" << height << "\n"
                                << game.Logged();
        }
    }
    const int code = game.Stop();
    ASSERT_TRUE(opened) << game.Output();
    EXPECT_EQ(code, 0) << game.Output();
    int status = -1;
    const std::string shown =
        Shell(std::string(ICEFISH_BINARY) + " save show --data-dir " + game.data.string(), &status);
    EXPECT_NE(shown.find("\"tutorial\": 5,"), std::string::npos) << shown;
}

// A laptop's short screen and a phone-shaped one: the window lies whole on the screen, upright,
// and does not get smaller than its texts can be read.
TEST(Binary, TheWindowFitsTheScreen) {
    if (!GameOnXvfb::Available()) GTEST_SKIP() << "needs xvfb-run (package xvfb) and xdotool";
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{1280, 720}, Screen{1080, 1920}}) {
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        GameOnXvfb game(size, "--seconds 900 --seed 2");
        ASSERT_TRUE(game.Open()) << size << "\n" << game.Output();
        const GameOnXvfb::Geometry place = game.Place();
        EXPECT_GE(place.x, 0) << size;
        EXPECT_GE(place.y, 0) << size;
        EXPECT_LE(place.x + place.width, screen.width) << size;
        EXPECT_LE(place.y + place.height, screen.height) << size;
        EXPECT_NEAR(static_cast<double>(place.height) / place.width, 19.0 / 9.0, 0.02) << size;
        // Most of the screen's height, not a small fixed window.
        EXPECT_GT(place.height, screen.height * 8 / 10) << size;
        EXPECT_TRUE(WaitFor([&] { return game.Drawn(); }, std::chrono::seconds(30))) << size;
        // Smaller than its texts can be read, it grows back, with or without a window manager.
        game.Xdotool("windowsize " + game.window + " 200 300");
        EXPECT_TRUE(WaitFor(
            [&] {
                const GameOnXvfb::Geometry small = game.Place();
                return small.width >= WindowPlacement::kLegibleWidth &&
                       small.height >= WindowPlacement::kLegibleHeight;
            },
            std::chrono::seconds(30)))
            << size;
        EXPECT_EQ(game.Stop(), 0) << size << "\n" << game.Output();
    }
}

int FullScreenSetting(const std::filesystem::path& data) {
    engine::Settings settings;
    settings.Open(data / "settings.json");
    return settings.GetInt("FullScreen", -1);
}

// Without a window manager nothing makes the window full screen: F11, Alt+Enter and a start
// that remembers full screen each fall back to the window, which keeps its picture, and the
// next start is not full screen.
TEST(Binary, AFullScreenSwitchThatDoesNotTakeFallsBackToTheWindow) {
    if (!GameOnXvfb::Available()) GTEST_SKIP() << "needs xvfb-run (package xvfb) and xdotool";
    icefish::testing::TempFolder data;
    {
        engine::Settings settings;
        settings.Open(data.path() / "settings.json");
        settings.SetInt("FullScreen", 1);  // as a machine with a window manager left it
    }
    GameOnXvfb game("1280x720", "--seconds 900 --seed 2", data.path());
    ASSERT_TRUE(game.Open()) << game.Output();
    const auto fellBack = [&](std::size_t times) {
        return WaitFor(
            [&] {
                const std::string logged = game.Logged();
                std::size_t count = 0;
                for (auto at = logged.find("full screen did not take"); at != std::string::npos;
                     at = logged.find("full screen did not take", at + 1)) {
                    ++count;
                }
                return count >= times;
            },
            std::chrono::seconds(30));
    };
    const auto forgotten = [&] {
        return WaitFor([&] { return FullScreenSetting(data.path()) == 0; },
                       std::chrono::seconds(30));
    };
    EXPECT_TRUE(fellBack(1)) << game.Logged();
    EXPECT_TRUE(forgotten());
    EXPECT_TRUE(WaitFor([&] { return game.Drawn(); }, std::chrono::seconds(30)));
    std::size_t times = 1;
    for (const char* key : {"F11", "alt+Return", "F11"}) {
        SCOPED_TRACE(key);
        game.Xdotool("key --window " + game.window + " " + key);
        EXPECT_TRUE(fellBack(++times)) << game.Logged();
        EXPECT_TRUE(forgotten());
        EXPECT_TRUE(WaitFor([&] { return game.Drawn(); }, std::chrono::seconds(30)));
        const GameOnXvfb::Geometry place = game.Place();
        EXPECT_LT(place.width, 1280);
        EXPECT_GT(place.width, 0);
    }
    EXPECT_EQ(game.Stop(), 0) << game.Output();
}

// With a window manager F11 or Alt+Enter switch full screen, which the next start remembers.
TEST(Binary, FullScreenUnderAWindowManagerIsRememberedForTheNextStart) {
    if (!GameOnXvfb::Available() || !Installed("openbox")) {
        GTEST_SKIP() << "needs xvfb-run (package xvfb), xdotool and openbox";
    }
    icefish::testing::TempFolder data;
    GameOnXvfb game("1280x720", "--seconds 900 --seed 2", data.path(), true);
    ASSERT_TRUE(game.Open()) << game.Output();
    // The window manager takes over the window on its own time: the switch waits for it.
    ASSERT_TRUE(WaitFor([&] { return game.Drawn(); }, std::chrono::seconds(30)));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    game.Xdotool("key --window " + game.window + " F11");
    EXPECT_TRUE(
        WaitFor([&] { return FullScreenSetting(data.path()) == 1; }, std::chrono::seconds(30)))
        << game.Logged();
    EXPECT_TRUE(WaitFor([&] { return game.Place().width == 1280; }, std::chrono::seconds(30)));
    EXPECT_TRUE(WaitFor([&] { return game.Drawn(); }, std::chrono::seconds(30)));
    EXPECT_EQ(game.Stop(), 0) << game.Output();

    GameOnXvfb again("1280x720", "--seconds 900 --seed 2", data.path(), true);
    ASSERT_TRUE(again.Open()) << again.Output();
    EXPECT_NE(again.Logged().find(", full screen,"), std::string::npos) << again.Logged();
    EXPECT_TRUE(WaitFor(
        [&] { return again.Logged().find("debug: full screen: 1280 x 720") != std::string::npos; },
        std::chrono::seconds(30)))
        << again.Logged();
    EXPECT_EQ(FullScreenSetting(data.path()), 1);
    again.Xdotool("key --window " + again.window + " alt+Return");
    EXPECT_TRUE(
        WaitFor([&] { return FullScreenSetting(data.path()) == 0; }, std::chrono::seconds(30)));
    EXPECT_TRUE(WaitFor([&] { return again.Place().width < 1280; }, std::chrono::seconds(30)));
    EXPECT_EQ(again.Stop(), 0) << again.Output();
}

// Keys are events: an Escape let go after 12 ms, sooner than a frame, closes the open menu.
TEST(Binary, AShortEscapeClosesTheOpenMenu) {
    if (!GameOnXvfb::Available()) GTEST_SKIP() << "needs xvfb-run (package xvfb) and xdotool";
    GameOnXvfb game("1280x720", "--seconds 900 --seed 2 --test-mode");
    ASSERT_TRUE(game.Open()) << game.Output();
    const GameOnXvfb::Geometry place = game.Place();
    const auto [x, y] = WindowPoint({-280.0f, -700.0f}, place.width, place.height);
    const auto count = [&](const std::string& line) {
        const std::string logged = game.Logged();
        std::size_t found = 0;
        for (auto at = logged.find(line); at != std::string::npos; at = logged.find(line, at + 1)) {
            ++found;
        }
        return found;
    };
    // Several presses: the odd one that spans two frames would pass a game that reads keys as
    // the state once per frame.
    for (std::size_t press = 1; press <= 4; ++press) {
        SCOPED_TRACE(press);
        game.Xdotool("mousemove --window " + game.window + " " + std::to_string(x) + " " +
                     std::to_string(y) + " click 1");
        ASSERT_TRUE(
            WaitFor([&] { return count("/ClickStoreMenu") >= press; }, std::chrono::seconds(30)))
            << game.Logged();
        // xdotool lets go 12 ms after the press: both reach the game between two frames.
        game.Xdotool("key --window " + game.window + " --delay 12 Escape");
        EXPECT_TRUE(WaitFor([&] { return count("back key: closed StoreMenu") >= press; },
                            std::chrono::seconds(30)))
            << game.Logged();
    }
    EXPECT_EQ(game.Stop(), 0) << game.Output();
}

// A window nobody can see stops drawing, and the game goes on: its clock and its saves.
// Where the OpenGL driver draws with the processor (Mesa's llvmpipe on a virtual display), the
// window draws with SDL's software renderer, which costs less there and still shows the game;
// a renderer named on the command line or in SDL_RENDER_DRIVER is taken as it is.
TEST(Binary, WhereTheGraphicsDriverDrawsWithTheProcessorTheWindowDrawsInSoftware) {
    if (!GameOnXvfb::Available()) GTEST_SKIP() << "needs xvfb-run (package xvfb) and xdotool";
    const auto drawing = [](const std::string& logged) {
        const auto at = logged.find(" pixels with ");
        return at == std::string::npos
                   ? std::string()
                   : logged.substr(at + 13, logged.find(", font", at) - at - 13);
    };
    std::string driver;
    {
        GameOnXvfb chosen("1280x720", "--seconds 900 --seed 2 --renderer opengl");
        ASSERT_TRUE(chosen.Open()) << chosen.Output();
        driver = drawing(chosen.Logged());
        EXPECT_EQ(driver.rfind("opengl", 0), 0u) << driver;
        EXPECT_EQ(chosen.Stop(), 0) << chosen.Output();
    }
    bool onTheProcessor = false;
    for (const char* name : {"llvmpipe", "softpipe", "swrast"}) {
        onTheProcessor = onTheProcessor || driver.find(name) != std::string::npos;
    }
    if (!onTheProcessor) GTEST_SKIP() << "this display has a graphics card: " << driver;

    GameOnXvfb game("1280x720", "--seconds 900 --seed 2");
    ASSERT_TRUE(game.Open()) << game.Output();
    EXPECT_NE(drawing(game.Logged()).find("software ("), std::string::npos) << game.Logged();
    EXPECT_NE(drawing(game.Logged()).find("draws with the processor"), std::string::npos);
    EXPECT_TRUE(WaitFor([&] { return game.Drawn(); }, std::chrono::seconds(30)));
    EXPECT_EQ(game.Stop(), 0) << game.Output();

    ::setenv("SDL_RENDER_DRIVER", "opengl", 1);
    GameOnXvfb told("1280x720", "--seconds 900 --seed 2");
    const bool opened = told.Open();
    ::unsetenv("SDL_RENDER_DRIVER");
    ASSERT_TRUE(opened) << told.Output();
    EXPECT_EQ(drawing(told.Logged()).rfind("opengl", 0), 0u) << told.Logged();
    EXPECT_EQ(told.Stop(), 0) << told.Output();

    GameOnXvfb unknown("1280x720", "--seconds 900 --seed 2 --renderer no-such-renderer");
    EXPECT_TRUE(WaitFor(
        [&] {
            return unknown.Output().find("no renderer called no-such-renderer") !=
                   std::string::npos;
        },
        std::chrono::seconds(60)))
        << unknown.Output();
    EXPECT_EQ(unknown.Stop(), 1);
}

TEST(Binary, AHiddenWindowStopsDrawingAndTheGameGoesOn) {
    if (!GameOnXvfb::Available()) GTEST_SKIP() << "needs xvfb-run (package xvfb) and xdotool";
    GameOnXvfb game("1280x1024", "--seconds 900 --seed 2");
    ASSERT_TRUE(game.Open()) << game.Output();
    game.Xdotool("windowunmap --sync " + game.window);
    EXPECT_TRUE(
        WaitFor([&] { return ReadText(game.log).find("window hidden") != std::string::npos; },
                std::chrono::seconds(30)))
        << ReadText(game.log);
    const auto playTime = [&] {
        const std::string shown =
            Shell(std::string(ICEFISH_BINARY) + " save show --data-dir " + game.data.string());
        const auto at = shown.find("\"playTime\": ");
        return at == std::string::npos ? -1.0 : std::atof(shown.c_str() + at + 12);
    };
    const double hiddenAt = playTime();
    EXPECT_TRUE(WaitFor([&] { return playTime() > hiddenAt + 1.0; }, std::chrono::seconds(30)))
        << hiddenAt;
    game.Xdotool("windowmap --sync " + game.window);
    EXPECT_TRUE(
        WaitFor([&] { return ReadText(game.log).find("window shown") != std::string::npos; },
                std::chrono::seconds(30)))
        << ReadText(game.log);
    EXPECT_EQ(game.Stop(), 0) << game.Output();
}

}  // namespace
}  // namespace platform

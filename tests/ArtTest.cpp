// The painted sprites and the synthesised sounds: every name the scene looks up exists and
// paints a real picture of its size, nine-slice borders fit, and every clip is audible, within
// range, and the music loops without a jump.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/Painter.h"
#include "audio/Sounds.h"
#include "engine/Audio.h"
#include "engine/SpriteLibrary.h"

namespace icefish {
namespace {

// The names the tests demand of the library: numbered families first, then the single pictures. A
// name added here without a registered sprite fails the lookup check below.
std::vector<std::string> ExpectedSprites() {
    std::vector<std::string> names;
    for (int k = 1; k <= 23; ++k) names.push_back("fish" + std::to_string(k));
    for (int e = 1; e <= 17; ++e) names.push_back("empl" + std::to_string(e));
    for (int g = 1; g <= 7; ++g) names.push_back("guest" + std::to_string(g));
    // The weather pictures count from 0, unlike the fish, employees and guests, which count from
    // 1.
    for (int w = 0; w <= 4; ++w) names.push_back("weather" + std::to_string(w));
    for (const char* name :
         {"emplNone",    "gold",      "dia",           "ice",          "rainbowFish",
          "exp",         "hole",      "holeLocked",    "lock",         "pileSlot",
          "iceField",    "shop",      "counter",       "snowBank",     "tree",
          "sky",         "box",       "boxLocked",     "panel",        "panelDark",
          "panelWood",   "button",    "buttonGreen",   "buttonBlue",   "buttonRed",
          "buttonGold",  "close",     "dot",           "arrow",        "gaugeBack",
          "gaugeFill",   "badge",     "portraitFrame", "bubble",       "tab",
          "check",       "star",      "iconStore",     "iconEmpl",     "iconUpgrade",
          "iconDogam",   "iconShop",  "iconSettings",  "iconAttend",   "iconRoulette",
          "iconRainbow", "iconGame",  "iconBait",      "iconTimer",    "iconLevelUp",
          "iconMusic",   "iconSound", "wheel",         "wheelSegment", "wheelPointer",
          "miniGameBar", "marker"}) {
        names.emplace_back(name);
    }
    return names;
}

TEST(ArtTest, EverySpriteIsRegisteredAndPaintsAVariedPictureOfItsSize) {
    engine::SpriteLibrary sprites;
    RegisterArt(sprites);
    for (const std::string& name : ExpectedSprites()) {
        EXPECT_NE(sprites.Find(name), 0) << name;
    }
    // Ids start at 1, since 0 is what Find gives for an unknown name. Walking the ids rather than
    // the expected names also covers sprites that the list above leaves out.
    for (engine::SpriteId id = 1; static_cast<std::size_t>(id) < sprites.size(); ++id) {
        const engine::SpriteRecipe& recipe = sprites.Get(id);
        SCOPED_TRACE(recipe.name);
        ASSERT_GT(recipe.width, 0);
        ASSERT_GT(recipe.height, 0);
        // An empty bitmap asks for the full size: the recipe has to set width, height and pixels
        // itself.
        engine::Bitmap bitmap;
        recipe.paint(bitmap);
        EXPECT_EQ(bitmap.width, recipe.width);
        EXPECT_EQ(bitmap.height, recipe.height);
        // This one is an assertion because front() below needs at least one pixel.
        ASSERT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(recipe.width * recipe.height));
        // Alpha is the top byte, so a pixel counts as visible when anything is left after the
        // shift by 24.
        const auto visible = std::count_if(bitmap.pixels.begin(), bitmap.pixels.end(),
                                           [](std::uint32_t p) { return (p >> 24) != 0; });
        EXPECT_GT(visible, 0);
        const auto first = bitmap.pixels.front();
        // One pixel that differs from the first is enough to rule out a flat fill.
        EXPECT_TRUE(std::any_of(bitmap.pixels.begin(), bitmap.pixels.end(),
                                [first](std::uint32_t p) { return p != first; }));
        if (recipe.border > 0) {
            // The two borders must leave a middle to stretch: a border of 12 needs both sides to
            // be at least 25 pixels.
            EXPECT_LT(recipe.border * 2, std::min(recipe.width, recipe.height));
        }
    }
    for (const char* name :
         {"panel", "panelDark", "panelWood", "button", "buttonGreen", "buttonBlue", "buttonRed",
          "buttonGold", "gaugeBack", "gaugeFill", "bubble", "tab"}) {
        EXPECT_GT(sprites.Get(sprites.Find(name)).border, 0) << name;
    }
}

// A draft at half size is the whole picture made smaller: each of its pixels is close to the
// mean of the four it stands for (a draft painted at the wrong scale would show a part of it).
TEST(ArtTest, EverySpritePaintsAHalfSizeDraftOfTheSamePicture) {
    engine::SpriteLibrary sprites;
    RegisterArt(sprites);
    for (engine::SpriteId id = 1; static_cast<std::size_t>(id) < sprites.size(); ++id) {
        const engine::SpriteRecipe& recipe = sprites.Get(id);
        SCOPED_TRACE(recipe.name);
        engine::Bitmap whole;
        recipe.paint(whole);
        engine::Bitmap draft;
        // A bitmap that already has a size asks for a picture scaled to it, in contrast to the
        // empty one above. Odd sizes round down, so a width of 25 gives a draft of 12.
        draft.width = recipe.width / 2;
        draft.height = recipe.height / 2;
        draft.pixels.assign(static_cast<std::size_t>(draft.width * draft.height), 0u);
        recipe.paint(draft);
        ASSERT_EQ(draft.width, recipe.width / 2);
        ASSERT_EQ(draft.height, recipe.height / 2);
        ASSERT_EQ(draft.pixels.size(), static_cast<std::size_t>(draft.width * draft.height));
        double difference = 0;
        for (int y = 0; y < draft.height; ++y) {
            for (int x = 0; x < draft.width; ++x) {
                // Shifts of 0, 8, 16 and 24 visit the four 8-bit channels, alpha included.
                for (int shift = 0; shift < 32; shift += 8) {
                    const auto channel = [&](int wx, int wy) {
                        return static_cast<int>(
                            (whole.pixels[static_cast<std::size_t>(wy * whole.width + wx)] >>
                             shift) &
                            0xFF);
                    };
                    // Draft pixel (x, y) stands for the 2 by 2 block that starts at (2x, 2y). With
                    // the halves rounded down, 2x + 1 stays inside the whole picture even for an
                    // odd width: 25 gives x up to 11 and a column up to 23.
                    const int mean = (channel(2 * x, 2 * y) + channel(2 * x + 1, 2 * y) +
                                      channel(2 * x, 2 * y + 1) + channel(2 * x + 1, 2 * y + 1)) /
                                     4;
                    const int drafted = static_cast<int>(
                        (draft.pixels[static_cast<std::size_t>(y * draft.width + x)] >> shift) &
                        0xFF);
                    difference += std::abs(drafted - mean);
                }
            }
        }
        // The sum is averaged over each channel of each pixel, so a few edges may differ strongly
        // as long as the picture as a whole stays within 12 steps of 255.
        EXPECT_LT(difference / (draft.width * draft.height * 4.0), 12.0);
    }
}

// Cairo keeps its pixels premultiplied; the sprites must come out straight, or every soft edge
// and translucent highlight would be drawn too dark.
TEST(ArtTest, PainterHandsOverStraightAlpha) {
    Painter painter(4, 4);
    // Half-transparent orange tells the two forms apart: straight alpha keeps red at 255 and green
    // at 128, while premultiplied values would be about 128 and 64.
    painter.PaintAll(engine::Color{1.0f, 0.5f, 0.0f, 0.5f});
    engine::Bitmap bitmap;
    painter.CopyTo(bitmap);
    ASSERT_EQ(bitmap.pixels.size(), 16u);
    const std::uint32_t p = bitmap.pixels[5];
    // The small tolerances allow for rounding when 8-bit premultiplied values are divided by alpha
    // again. Blue is 0 in both forms and must match exactly.
    EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 255, 2);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 128, 2);
    EXPECT_EQ(p & 0xFF, 0u);
}

TEST(ArtTest, EveryClipIsAudibleWithinRangeAndTheMusicLoopsWithoutAJump) {
    engine::Audio audio;
    RegisterSounds(audio);
    for (const char* name : {"bgmMain", "effBtnClick", "effError", "effReward", "effSell"}) {
        SCOPED_TRACE(name);
        const engine::AudioClipId id = audio.FindClip(name);
        // A missing clip ends the test here, before its id is used to fetch a recipe.
        ASSERT_NE(id, 0);
        const std::vector<float> samples = audio.clip(id).synthesise();
        ASSERT_FALSE(samples.empty());
        float peak = 0;
        for (const float s : samples) {
            // std::max would pass over a NaN, because comparisons with it are false, so the peak
            // alone could not reveal one.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        // The lower bound catches a clip that is nearly silent, the upper one a clip that leaves
        // the range of -1 to 1.
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
        if (std::string(name) == "bgmMain") {
            const double seconds = static_cast<double>(samples.size()) / engine::Audio::kSampleRate;
            EXPECT_GE(seconds, 20.0);
            EXPECT_LE(seconds, 40.0);
            // The step from the last sample back to the first is no bigger than the music's
            // ordinary steps.
            std::vector<float> steps;
            for (std::size_t i = 1; i < samples.size(); ++i) {
                steps.push_back(std::abs(samples[i] - samples[i - 1]));
            }
            // Only the step at the 99th percentile has to land in its place, so a full sort is not
            // needed: of 1000 steps it is the one at index 990. Taking the largest step instead
            // would let a single click in the music excuse a jump at the loop.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            const float usual = steps[steps.size() * 99 / 100];
            // The floor of 0.01 keeps very smooth music from failing over a step too small to
            // matter.
            EXPECT_LE(std::abs(samples.front() - samples.back()), std::max(usual, 0.01f));
        }
    }
}

}  // namespace
}  // namespace icefish

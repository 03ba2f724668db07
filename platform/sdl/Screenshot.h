#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Scene;
}

namespace platform {

// Draws the scene's current frame offscreen with SDL's software renderer, at width x height
// pixels, and writes it as a PNG. Needs no display. The scene's screen size is the picture's
// while it is drawn and is put back afterwards. Returns the reason when it fails.
std::optional<std::string> WriteScreenshot(engine::Scene& scene, const std::filesystem::path& file,
                                           int width, int height,
                                           const std::filesystem::path& font = {});

// A picture size written "WxH", such as "720x1520"; empty when the text is not one.
std::optional<std::pair<int, int>> ParsePictureSize(std::string_view text);

}  // namespace platform

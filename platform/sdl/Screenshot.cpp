/*
 * Renders one frame into a memory surface with SDL, then lends the same pixels to cairo, which
 * encodes them as a PNG. The renderer and the cairo image both borrow the surface, so it is
 * created before them and, by reverse destruction, freed after them. The size parser applies the
 * same limits as the drawing, so a size it accepts passes the check there.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <cairo.h>

#include <charconv>
#include <memory>

#include "engine/Scene.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/SceneRenderer.h"

namespace platform {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererFree {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct CairoFree {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

constexpr int kLargestSide = 16384;

}  // namespace

std::optional<std::string> WriteScreenshot(engine::Scene& scene, const std::filesystem::path& file,
                                           int width, int height,
                                           const std::filesystem::path& font) {
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        return "a screenshot needs a size between 1 and " + std::to_string(kLargestSide) +
               " pixels a side";
    }
    std::string error;
    std::unique_ptr<FontSet> fonts = FontSet::Open(font, error);
    if (fonts == nullptr) return error;

    const std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface == nullptr) return std::string("cannot make the picture: ") + SDL_GetError();
    const std::unique_ptr<SDL_Renderer, RendererFree> renderer(
        SDL_CreateSoftwareRenderer(surface.get()));
    if (renderer == nullptr) return std::string("cannot draw the picture: ") + SDL_GetError();

    // Saved after the early returns above and put back before those below, so none of them leaves
    // the scene with the picture's size.
    const int screenWidth = scene.screen.width;
    const int screenHeight = scene.screen.height;
    {
        SceneRenderer sceneRenderer(renderer.get(), *fonts, scene.log);
        scene.PreRender();
        sceneRenderer.Draw(scene);
        // Presenting flushes drawing commands SDL may still hold in its batch, so the surface has
        // the whole frame before its pixels are read.
        SDL_RenderPresent(renderer.get());
    }
    scene.screen.width = screenWidth;
    scene.screen.height = screenHeight;

    // Every pixel is opaque over the black clear, so the straight pixels are also the
    // premultiplied ones the PNG writer expects; the alpha is set to make sure.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    // Both formats are 32-bit words with alpha on top, so with equal row lengths cairo reads SDL's
    // memory as it is.
    if (stride != surface->pitch) return "the picture's rows do not match the PNG writer's";
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        pixels[i] |= 0xFF000000u;
    }
    const std::unique_ptr<cairo_surface_t, CairoFree> image(cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(surface->pixels), CAIRO_FORMAT_ARGB32, width, height, stride));
    // Cairo reports a failed creation through an error surface, not null, and writing that yields
    // its status, so this check covers both steps.
    const cairo_status_t status = cairo_surface_write_to_png(image.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        return "cannot write " + file.string() + ": " + cairo_status_to_string(status);
    }
    return std::nullopt;
}

// Each number must fill its whole side of the first 'x': "720x1520" gives 720 and 1520, while
// "720x1520x2" stops at the second 'x', short of the end, and is refused.
std::optional<std::pair<int, int>> ParsePictureSize(std::string_view text) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    int width = 0;
    int height = 0;
    const char* end = text.data() + text.size();
    const auto first = std::from_chars(text.data(), text.data() + cross, width);
    const auto second = std::from_chars(text.data() + cross + 1, end, height);
    if (first.ec != std::errc() || first.ptr != text.data() + cross || second.ec != std::errc() ||
        second.ptr != end || width <= 0 || height <= 0 || width > kLargestSide ||
        height > kLargestSide) {
        return std::nullopt;
    }
    return std::pair{width, height};
}

}  // namespace platform

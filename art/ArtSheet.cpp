// art_sheet: paints every sprite onto one PNG contact sheet with its name, so the art can be
// reviewed as a whole. Nine-slice sprites are also shown stretched. With a second argument,
// writes each sound clip there as a 16-bit WAV file and prints its peak. `--only PREFIX` limits
// the sheet to the sprites whose names start with PREFIX, for a closer look.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/Art.h"
#include "audio/Sounds.h"
#include "engine/Audio.h"
#include "engine/SpriteLibrary.h"

namespace {

// A cairo surface (premultiplied) holding a painted sprite.
cairo_surface_t* ToSurface(const engine::Bitmap& bitmap) {
    // Repacks straight-alpha pixels, with alpha in the top byte, into cairo's premultiplied 32-bit
    // layout. The caller owns the returned surface and must destroy it, as main does once per
    // sprite.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height);
    // Direct pixel access has to sit between a flush and a mark_dirty call; without the second,
    // cairo may go on using an older cached state of the surface.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint32_t p = bitmap.pixels[static_cast<std::size_t>(y * bitmap.width + x)];
            const std::uint32_t a = p >> 24;
            // Adding 127 before dividing rounds to the nearest value: a channel of 200 at alpha
            // 128 gives 25727 / 255, stored as 100. Alpha 0 turns the channel into 0, as
            // premultiplied data requires.
            const auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) |
                     mul(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

void DrawPart(cairo_t* cr, cairo_surface_t* s, double sx, double sy, double sw, double sh,
              double dx, double dy, double dw, double dh) {
    // An empty side would make the scale zero or divide by zero. A matrix without an inverse puts
    // a cairo context into a lasting error state, and everything drawn after it would be dropped.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, dx, dy, dw, dh);
    cairo_clip(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, dw / sw, dh / sh);
    // The source is set after the scale, so the offsets are in sprite pixels: they bring the point
    // (sx, sy) to the corner of the destination.
    cairo_set_source_surface(cr, s, -sx, -sy);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Draws a sprite as a nine-slice panel of the given size, the way the platform stretches it.
void DrawNineSlice(cairo_t* cr, cairo_surface_t* s, int w, int h, int b, double x, double y,
                   double dw, double dh) {
    // Corners keep their b by b size, edges stretch along one axis and the centre along both. With
    // w 64, b 20 and dw 400 the middle column goes from 24 to 360 wide. When the borders use up
    // the whole sprite the middle is 0 and DrawPart skips it.
    const double sx[] = {0, static_cast<double>(b), static_cast<double>(w - b)};
    const double sw[] = {static_cast<double>(b), static_cast<double>(w - 2 * b),
                         static_cast<double>(b)};
    const double sy[] = {0, static_cast<double>(b), static_cast<double>(h - b)};
    const double sh[] = {static_cast<double>(b), static_cast<double>(h - 2 * b),
                         static_cast<double>(b)};
    const double dxs[] = {x, x + b, x + dw - b};
    const double dws[] = {static_cast<double>(b), dw - 2 * b, static_cast<double>(b)};
    const double dys[] = {y, y + b, y + dh - b};
    const double dhs[] = {static_cast<double>(b), dh - 2 * b, static_cast<double>(b)};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            DrawPart(cr, s, sx[c], sy[r], sw[c], sh[r], dxs[c], dys[r], dws[c], dhs[r]);
        }
    }
}

void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    // Integers go out in the host's byte order, while WAV is little-endian, so this relies on a
    // little-endian host.
    const auto put32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes per mono sample. The RIFF size leaves out the first 8 bytes of the file, hence 36
    // header bytes plus the data: 3 samples give 6 data bytes and a size of 42.
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(engine::Audio::kSampleRate);
    put32(engine::Audio::kSampleRate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    for (const float s : samples) {
        // Clamping comes first because a sample of 1.2 would round to 39320, outside the 16-bit
        // range. Full scale maps to 32767 and -32767.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        put16(
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string only;
    // Dropping the two option words lets the rest read argv[1] as the sheet and argv[2] as the
    // sound folder, with or without a prefix. `--only empl s.png` leaves argc at 2.
    if (argc > 2 && std::string(argv[1]) == "--only") {
        only = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: art_sheet [--only PREFIX] SHEET.png [WAV_FOLDER]\n");
        return 2;
    }
    engine::SpriteLibrary all;
    icefish::RegisterArt(all);
    engine::SpriteLibrary sprites;
    // Ids start at 1, and size() is one more than the last id. Copying the matches into a second
    // library numbers them without gaps, so the grid has no holes; an empty prefix matches every
    // name.
    for (int id = 1; static_cast<std::size_t>(id) < all.size(); ++id) {
        if (all.Get(id).name.starts_with(only)) sprites.Add(all.Get(id));
    }

    // A close look shows the sprites at their own size.
    const int kColumns = only.empty() ? 10 : 4;
    const int kCell = only.empty() ? 180 : 540;
    constexpr int kLabel = 22;
    const int count = static_cast<int>(sprites.size()) - 1;
    int nineSlices = 0;
    for (int id = 1; id <= count; ++id) nineSlices += sprites.Get(id).border > 0 ? 1 : 0;
    // Rounds up: 25 sprites in 10 columns take 3 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    const int stretchedRows = (nineSlices + 3) / 4;
    const int width = kColumns * kCell;
    const int height = rows * (kCell + kLabel) + stretchedRows * 150 + 20;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_pattern_t* back = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(back, 0, 0.55, 0.75, 0.9);
    cairo_pattern_add_color_stop_rgb(back, 1, 0.80, 0.90, 0.97);
    cairo_set_source(cr, back);
    cairo_paint(cr);
    cairo_pattern_destroy(back);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);

    int stretched = 0;
    for (int id = 1; id <= count; ++id) {
        const engine::SpriteRecipe& recipe = sprites.Get(id);
        engine::Bitmap bitmap;
        recipe.paint(bitmap);
        cairo_surface_t* s = ToSurface(bitmap);
        const int col = (id - 1) % kColumns;
        const int row = (id - 1) / kColumns;
        const double cx = col * kCell;
        const double cy = row * (kCell + kLabel);
        // Shrinks to leave a margin of 10 on each side, but never enlarges: a 160 by 200 sprite in
        // a 180 cell gets 160 / 200 = 0.8, and in a 540 cell it stays at 1.
        const double fit =
            std::min({1.0, (kCell - 20.0) / recipe.width, (kCell - 20.0) / recipe.height});
        cairo_save(cr);
        cairo_translate(cr, cx + (kCell - recipe.width * fit) / 2,
                        cy + (kCell - recipe.height * fit) / 2);
        cairo_scale(cr, fit, fit);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        const std::string label =
            recipe.name + " " + std::to_string(recipe.width) + "x" + std::to_string(recipe.height);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, label.c_str(), &ext);
        cairo_set_source_rgb(cr, 0.12, 0.21, 0.34);
        cairo_move_to(cr, cx + (kCell - ext.width) / 2, cy + kCell + 14);
        cairo_show_text(cr, label.c_str());
        if (recipe.border > 0) {
            // Panels are 400 by 120 on a 440 by 150 pitch, four to a row, so the fifth one (index
            // 4) wraps to the start of the second row.
            const double x = 20 + (stretched % 4) * 440;
            const double y = rows * (kCell + kLabel) + 10 + (stretched / 4) * 150;
            DrawNineSlice(cr, s, recipe.width, recipe.height, recipe.border, x, y, 400, 120);
            ++stretched;
        }
        cairo_surface_destroy(s);
    }
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(sheet, argv[1]);
    // The sheet must be gone before cairo's static data is reset, which is allowed only when no
    // cairo objects remain. The status was saved above for the check that follows.
    cairo_surface_destroy(sheet);
    // The labels' font caches live for the whole process; free them so leak checks stay quiet.
    cairo_debug_reset_static_data();
    FcFini();
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "art_sheet: cannot write %s: %s\n", argv[1],
                     cairo_status_to_string(status));
        return 1;
    }

    if (argc > 2) {
        engine::Audio audio;
        icefish::RegisterSounds(audio);
        const std::filesystem::path folder = argv[2];
        std::filesystem::create_directories(folder);
        for (engine::AudioClipId id = 1; static_cast<std::size_t>(id) < audio.clipCount(); ++id) {
            const auto& clip = audio.clip(id);
            const std::vector<float> samples = clip.synthesise();
            float peak = 0;
            // The peak is taken before WriteWav clamps, so a printed value above 1 means the file
            // was clipped.
            for (const float v : samples) peak = std::max(peak, std::abs(v));
            WriteWav(folder / (clip.name + ".wav"), samples);
            std::printf("%s: %.2f s, peak %.3f\n", clip.name.c_str(),
                        static_cast<double>(samples.size()) / engine::Audio::kSampleRate,
                        static_cast<double>(peak));
        }
    }
    return 0;
}

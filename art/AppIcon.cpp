// app_icon: paints the game's icon with the game's own painter: a fish jumping out of a hole in
// the ice under a winter sky.
//   app_icon FILE.png SIZE          the browser build's home-screen icon: the picture fills the
//                                   square and keeps its motif to the middle four fifths, so a
//                                   launcher may cut the corners into any shape
//   app_icon FILE.png SIZE --tile   the desktop menu's icon: a rounded tile with clear corners,
//                                   outlined so it stands on a light menu too, the motif larger
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "art/FishArt.h"
#include "art/Painter.h"
#include "art/Palette.h"

namespace {

using namespace icefish;

// The picture on a 512 grid.
void PaintMotif(Painter& p) {
    p.PaintAll(Brush::Vertical(0, 512, Palette::kSkyTop, Palette::kSkyBottom));
    p.Ellipse(256, 420, 300, 130);
    p.Fill(Palette::kSnow);
    p.Ellipse(256, 380, 120, 40);
    p.FillStroke(Brush::Vertical(340, 420, Palette::kWater, Palette::kWaterDeep), Palette::kIceDeep,
                 10);
    p.Save();
    p.Translate(256, 250);
    p.Rotate(-30);
    p.Scale(2.4, 2.4);
    p.Translate(-64, -48);
    FishArt::Paint(p, 1);
    p.Restore();
}

void PaintTile(Painter& p) {
    constexpr double kMargin = 24;  // the menu's own spacing does the rest
    constexpr double kRadius = 96;
    constexpr double kSide = 512 - 2 * kMargin;
    p.Save();
    p.RoundedRect(kMargin, kMargin, kSide, kSide, kRadius);
    p.Clip();
    // The motif's middle four fifths fill the tile.
    p.Translate(256, 256);
    p.Scale(1.2, 1.2);
    p.Translate(-256, -262);
    PaintMotif(p);
    p.Restore();
    p.RoundedRect(kMargin, kMargin, kSide, kSide, kRadius);
    p.Stroke(Palette::kInk, 12);
}

}  // namespace

int main(int argc, char** argv) {
    const bool tile = argc == 4 && std::strcmp(argv[3], "--tile") == 0;
    const int size = (argc == 3 || tile) ? std::atoi(argv[2]) : 0;
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "usage: app_icon FILE.png SIZE [--tile] (SIZE from 16 to 4096)\n");
        return 2;
    }
    Painter p(size, size);
    const double s = size / 512.0;
    p.Scale(s, s);
    if (tile) {
        PaintTile(p);
    } else {
        PaintMotif(p);
    }

    cairo_surface_t* surface = cairo_get_target(p.context());
    cairo_surface_flush(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "app_icon: cannot write %s: %s\n", argv[1],
                     cairo_status_to_string(status));
        return 1;
    }
    return 0;
}

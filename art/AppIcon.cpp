// app_icon: paints the game's icon (the browser build's home-screen icon) with the game's own
// painter: a fish jumping out of a hole in the ice under a winter sky. The motif keeps to the
// middle four fifths, so a launcher may cut the corners into any shape.
//   app_icon FILE.png SIZE
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/FishArt.h"
#include "art/Painter.h"
#include "art/Palette.h"

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "usage: app_icon FILE.png SIZE (16 to 4096)\n");
        return 2;
    }
    using namespace icefish;
    Painter p(size, size);
    const double s = size / 512.0;  // drawn on a 512 grid
    p.Scale(s, s);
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

/*
 * Draws vector shapes with cairo onto an image surface and hands them over as straight-alpha
 * pixels. Shape calls append to the context's current path, which Fill, Stroke and Clip then
 * consume. Save and Restore cover transform, clip and source but not the path, so shapes built
 * under a temporary transform survive it. AddPainted ties this together: its recipe builds a fresh
 * Painter, runs the paint callback and copies the result out.
 */
#include "art/Painter.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace icefish {

namespace {

constexpr double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

Brush Brush::Linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    Brush b;
    b.kind = Kind::Linear;
    b.x0 = x0;
    b.y0 = y0;
    b.x1 = x1;
    b.y1 = y1;
    b.stops = stops;
    return b;
}

Brush Brush::Vertical(double top, double bottom, engine::Color a, engine::Color b) {
    return Linear(0, top, 0, bottom, {{0.0, a}, {1.0, b}});
}

Brush Brush::Radial(double cx, double cy, double radius, std::initializer_list<Stop> stops) {
    return Radial(cx, cy, cx, cy, radius, stops);
}

// Stop 0 sits at the point (fx, fy) and stop 1 on the circle of `radius` around (cx, cy); beyond
// that circle cairo carries on the last colour.
Brush Brush::Radial(double fx, double fy, double cx, double cy, double radius,
                    std::initializer_list<Stop> stops) {
    Brush b;
    b.kind = Kind::Radial;
    b.x0 = fx;
    b.y0 = fy;
    b.r0 = 0;
    b.x1 = cx;
    b.y1 = cy;
    b.r1 = radius;
    b.stops = stops;
    return b;
}

Painter::Painter(int width, int height) : Painter(width, height, width, height) {}

// Members initialise in declaration order, so surface_ must stay declared before cr_, which is
// created from it.
Painter::Painter(int width, int height, int pixelWidth, int pixelHeight)
    : width_(width),
      height_(height),
      pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    if (width > 0 && height > 0 && (pixelWidth != width || pixelHeight != height)) {
        // A draft is soon painted again, sharp: its edges take cairo's quicker antialiasing.
        if (pixelWidth < width && pixelHeight < height) {
            cairo_set_antialias(cr_, CAIRO_ANTIALIAS_FAST);
        }
        // A 128 x 96 picture on 64 x 48 pixels scales by 0.5, so x = 128 still lands on the right
        // edge.
        cairo_scale(cr_, static_cast<double>(pixelWidth) / width,
                    static_cast<double>(pixelHeight) / height);
    }
}

Painter::~Painter() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Painter::MoveTo(double x, double y) {
    cairo_move_to(cr_, x, y);
}
void Painter::LineTo(double x, double y) {
    cairo_line_to(cr_, x, y);
}
void Painter::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_curve_to(cr_, x1, y1, x2, y2, x3, y3);
}
void Painter::ClosePath() {
    cairo_close_path(cr_);
}
void Painter::NewPath() {
    cairo_new_path(cr_);
}

void Painter::RoundedRect(double x, double y, double w, double h, double radius) {
    // Limits the corners to half the shorter side: a 100 x 20 box with radius 30 gets 10, making
    // its ends half circles.
    const double r = std::fmin(radius, std::fmin(w, h) / 2.0);
    // Without a new sub-path, cairo would draw a line from the previous shape to the first arc.
    // The straight sides come from cairo joining each arc to the next.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, Radians(-90), 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, Radians(90));
    cairo_arc(cr_, x + r, y + h - r, r, Radians(90), Radians(180));
    cairo_arc(cr_, x + r, y + r, r, Radians(180), Radians(270));
    cairo_close_path(cr_);
}

void Painter::Circle(double cx, double cy, double radius) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
}

// Adds a unit circle under a scaled transform. The points are transformed as they are added, so
// restoring before any stroke keeps the line width even all round. Neither radius may be zero, as
// cairo rejects a matrix that cannot be inverted.
void Painter::Ellipse(double cx, double cy, double rx, double ry) {
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
    cairo_restore(cr_);
}

// Starts no sub-path, so an existing current point is joined to the arc by a line. Angles grow
// clockwise on screen, and a toDeg below fromDeg is raised by full turns.
void Painter::Arc(double cx, double cy, double radius, double fromDeg, double toDeg) {
    cairo_arc(cr_, cx, cy, radius, Radians(fromDeg), Radians(toDeg));
}

void Painter::Star(double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Tips and notches alternate every 180 / points degrees: with 5 points, a tip at -90, a
        // notch at -54, a tip at -18.
        const double a = Radians(-90.0 + 180.0 * i / points);
        cairo_line_to(cr_, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr_);
}

void Painter::Polygon(std::initializer_list<engine::Vector2> points) {
    cairo_new_sub_path(cr_);
    for (const auto& p : points) cairo_line_to(cr_, p.x, p.y);
    cairo_close_path(cr_);
}

void Painter::SetSource(const Brush& brush) {
    if (brush.kind == Brush::Kind::Solid) {
        const auto& c = brush.color;
        cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
        return;
    }
    cairo_pattern_t* pattern =
        brush.kind == Brush::Kind::Linear
            ? cairo_pattern_create_linear(brush.x0, brush.y0, brush.x1, brush.y1)
            : cairo_pattern_create_radial(brush.x0, brush.y0, brush.r0, brush.x1, brush.y1,
                                          brush.r1);
    for (const auto& stop : brush.stops) {
        const auto& c = stop.color;
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, c.r, c.g, c.b, c.a);
    }
    // The gradient is fixed to the transform in force here, so its coordinates are those of the
    // caller's current space. The context takes its own reference, which lets ours be dropped
    // straight away.
    cairo_set_source(cr_, pattern);
    cairo_pattern_destroy(pattern);
}

void Painter::Fill(const Brush& brush, bool keepPath) {
    SetSource(brush);
    keepPath ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

void Painter::Stroke(const Brush& brush, double width, bool keepPath) {
    SetSource(brush);
    cairo_set_line_width(cr_, width);
    keepPath ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

void Painter::FillStroke(const Brush& fill, engine::Color outline, double width) {
    // A stroke is centred on the path, so half of it falls inside: width 3 strokes 6, and the fill
    // painted afterwards covers the inner 3. A translucent fill would let that inner half show
    // through.
    Stroke(outline, width * 2, true);
    Fill(fill);
}

// Works in a space where the shadow is the unit circle, so one round gradient stretches to rx by
// ry: even out to 0.6 of the radius, then fading to clear. The fill has to come before Restore for
// the gradient to stretch too.
void Painter::SoftShadow(double cx, double cy, double rx, double ry, float alpha) {
    Save();
    Translate(cx, cy);
    Scale(rx, ry);
    Circle(0, 0, 1);
    const engine::Color dark{0.04f, 0.12f, 0.22f, alpha};
    Fill(Brush::Radial(0, 0, 1, {{0.0, dark}, {0.6, dark}, {1.0, {dark.r, dark.g, dark.b, 0}}}));
    Restore();
}

void Painter::Gloss(double x, double y, double w, double h, double radius, float alpha) {
    RoundedRect(x, y, w, h, radius);
    Fill(Brush::Vertical(y, y + h, {1, 1, 1, alpha}, {1, 1, 1, alpha * 0.15f}));
}

// Ignores the current path and leaves it pending for the next Fill or Stroke.
void Painter::PaintAll(const Brush& brush) {
    SetSource(brush);
    cairo_paint(cr_);
}

void Painter::Clip() {
    // Intersects with the clip already in force, so it can only shrink; wrap it in Save and
    // Restore to get the larger area back.
    cairo_clip(cr_);
}
void Painter::Save() {
    cairo_save(cr_);
}
void Painter::Restore() {
    cairo_restore(cr_);
}
void Painter::Translate(double x, double y) {
    cairo_translate(cr_, x, y);
}
void Painter::Rotate(double degrees) {
    cairo_rotate(cr_, Radians(degrees));
}
void Painter::Scale(double sx, double sy) {
    cairo_scale(cr_, sx, sy);
}

void Painter::CopyTo(engine::Bitmap& bitmap) {
    // Finishes pending drawing before the pixels are read directly from memory.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    bitmap.width = pixelWidth_;
    bitmap.height = pixelHeight_;
    bitmap.pixels.assign(
        static_cast<std::size_t>(pixelWidth_) * static_cast<std::size_t>(pixelHeight_), 0);
    for (int y = 0; y < pixelHeight_; ++y) {
        // Rows are stepped by the stride in bytes, since cairo may pad them beyond the pixel
        // width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < pixelWidth_; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint32_t out = 0;
            // Opaque pixels are the same in both forms, and fully clear ones stay 0, which also
            // avoids dividing by a zero alpha.
            if (a == 255) {
                out = p;
            } else if (a != 0) {
                // Undo the premultiplication, rounding to the nearest value.
                const auto unmul = [a](std::uint32_t c) { return (c * 255 + a / 2) / a; };
                // With alpha 128, a stored 64 becomes (64 * 255 + 64) / 128 = 128. A premultiplied
                // channel never exceeds its alpha, so the result stays within 255 and cannot spill
                // into the next channel.
                out = (a << 24) | (unmul((p >> 16) & 0xFF) << 16) | (unmul((p >> 8) & 0xFF) << 8) |
                      unmul(p & 0xFF);
            }
            bitmap.pixels[static_cast<std::size_t>(y * pixelWidth_ + x)] = out;
        }
    }
}

engine::SpriteId AddPainted(engine::SpriteLibrary& sprites, std::string name, int width, int height,
                            int border, std::function<void(Painter&)> paint) {
    engine::SpriteRecipe recipe;
    recipe.name = std::move(name);
    recipe.width = width;
    recipe.height = height;
    recipe.border = border;
    // The lambda owns its captures, so it does not depend on this call's arguments staying alive.
    // A bitmap with no size yet is painted at the recipe's own size.
    recipe.paint = [width, height, paint = std::move(paint)](engine::Bitmap& bitmap) {
        // At the size asked for, the shapes scaled to fit.
        Painter painter(width, height, bitmap.width > 0 ? bitmap.width : width,
                        bitmap.height > 0 ? bitmap.height : height);
        paint(painter);
        painter.CopyTo(bitmap);
    };
    return sprites.Add(std::move(recipe));
}

}  // namespace icefish

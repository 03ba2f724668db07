#pragma once

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/SpriteLibrary.h"

namespace icefish {

// What a shape is filled with: one colour, or a linear or radial gradient.
struct Brush {
    struct Stop {
        double offset;
        engine::Color color;
    };
    enum class Kind { Solid, Linear, Radial };

    Kind kind = Kind::Solid;
    engine::Color color;
    double x0 = 0, y0 = 0, r0 = 0, x1 = 0, y1 = 0, r1 = 0;
    std::vector<Stop> stops;

    Brush(engine::Color solid) : color(solid) {}  // NOLINT: a colour is a brush
    static Brush Linear(double x0, double y0, double x1, double y1,
                        std::initializer_list<Stop> stops);
    // Top to bottom over [top, bottom].
    static Brush Vertical(double top, double bottom, engine::Color a, engine::Color b);
    static Brush Radial(double cx, double cy, double radius, std::initializer_list<Stop> stops);
    // A radial gradient whose light centre sits off the middle, for round shaded bodies.
    static Brush Radial(double fx, double fy, double cx, double cy, double radius,
                        std::initializer_list<Stop> stops);

private:
    Brush() = default;
};

// Paints vector shapes into a sprite bitmap with cairo. Coordinates are pixels with y down.
// Shapes add to the current path; Fill and Stroke use it up unless told to keep it.
class Painter {
public:
    Painter(int width, int height);
    // A picture of width x height drawn onto pixelWidth x pixelHeight pixels (a quick draft,
    // whose edges are antialiased more coarsely where it has fewer pixels): its coordinates stay
    // those of the full size.
    Painter(int width, int height, int pixelWidth, int pixelHeight);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int width() const { return width_; }  // the picture's size, not its pixels'
    int height() const { return height_; }
    cairo_t* context() { return cr_; }

    // Path building.
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void ClosePath();
    void NewPath();
    void RoundedRect(double x, double y, double w, double h, double radius);
    void Circle(double cx, double cy, double radius);
    void Ellipse(double cx, double cy, double rx, double ry);
    void Arc(double cx, double cy, double radius, double fromDeg, double toDeg);
    // A star of `points` tips; the first tip points up.
    void Star(double cx, double cy, double outer, double inner, int points);
    void Polygon(std::initializer_list<engine::Vector2> points);

    // Painting the path.
    void Fill(const Brush& brush, bool keepPath = false);
    void Stroke(const Brush& brush, double width, bool keepPath = false);
    // An outline of `width` around the outside of the path, then its fill: the look of every
    // cartoon shape here. Overlapping sub-paths get one outline around their union.
    void FillStroke(const Brush& fill, engine::Color outline, double width);
    // A soft round shadow, e.g. under a figure standing on the ice.
    void SoftShadow(double cx, double cy, double rx, double ry, float alpha);
    // A translucent white sheen across the top of a shape.
    void Gloss(double x, double y, double w, double h, double radius, float alpha);
    // Paints the whole picture (within the clip).
    void PaintAll(const Brush& brush);
    // Restricts painting to the current path (until Restore).
    void Clip();

    // The transform and clip stack.
    void Save();
    void Restore();
    void Translate(double x, double y);
    void Rotate(double degrees);
    void Scale(double sx, double sy);

    // The painted pixels as straight alpha (cairo keeps them premultiplied).
    void CopyTo(engine::Bitmap& bitmap);

private:
    void SetSource(const Brush& brush);

    int width_;
    int height_;
    int pixelWidth_;
    int pixelHeight_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Registers a sprite that is painted by `paint` onto a clear picture of the given size.
engine::SpriteId AddPainted(engine::SpriteLibrary& sprites, std::string name, int width, int height,
                            int border, std::function<void(Painter&)> paint);

}  // namespace icefish

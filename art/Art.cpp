/*
 * Paints the sprites of the interface, the currencies, the weather, the outdoor scene, the icons
 * and the small games as vector shapes, in the pixel coordinates of each picture. RegisterArt is
 * the only way in: it gives the sprite library a name, a size, a nine-slice border and a painter.
 * A painter builds a path and then fills or strokes it, which uses the path up unless a last
 * argument of true keeps it. Later shapes cover earlier ones, so the order of calls is the
 * stacking order. Clips and transforms stay between Save and Restore.
 */
#include "art/Art.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "art/FigureArt.h"
#include "art/FishArt.h"
#include "art/Painter.h"
#include "art/Palette.h"
#include "engine/SpriteLibrary.h"

namespace icefish {

namespace {

namespace P = Palette;
using engine::Color;

constexpr double kIconLine = 5.0;  // outline width of the 128 px icons

// For std::cos and std::sin, which take radians; the painter's own Arc and Rotate are given
// degrees.
double Rad(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// ---- Interface pieces ---------------------------------------------------------------------

// A rounded panel of the nine-slice kind: a darker lip under a shaded face.
void PaintPanel(Painter& p, Color face, Color rim, Color lip) {
    // The lip reaches down to h - 2 and the face only to h - 8, so 6 pixels of lip show below it.
    // The rim's corners end 28 pixels in (2 + 26), inside the 32 pixel border of the registration,
    // so stretching leaves them round.
    const double w = p.width();
    const double h = p.height();
    p.RoundedRect(2, 4, w - 4, h - 6, 26);
    p.Fill(lip);
    p.RoundedRect(2, 2, w - 4, h - 10, 26);
    p.Fill(Brush::Vertical(2, h - 8, P::Lighten(face, 0.35f), face));
    p.RoundedRect(2, 2, w - 4, h - 6, 26);
    p.Stroke(rim, 3);
    p.RoundedRect(7, 6, w - 14, h - 20, 21);
    p.Stroke(Color{1, 1, 1, 0.55f}, 2);
}

// A bevelled button face of the nine-slice kind in one colour.
void PaintButton(Painter& p, Color face, Color dark) {
    // The dark body reaches to h - 3 and the face to h - 13, which leaves a 10 pixel edge below,
    // as if the button stood up. The outline's corners end at 3 + 28 = 31, just within the border
    // of 32: a larger radius would be stretched.
    const double w = p.width();
    const double h = p.height();
    p.RoundedRect(3, 3, w - 6, h - 6, 28);
    p.FillStroke(dark, P::kInk, 2.5);
    p.RoundedRect(3, 3, w - 6, h - 16, 28);
    p.Fill(Brush::Vertical(3, h - 13, P::Lighten(face, 0.25f), face));
    p.Gloss(11, 8, w - 22, (h - 16) * 0.42, 16, 0.55f);
    // The face and the gloss have covered the inner half of the first outline, so it is drawn
    // again on top.
    p.RoundedRect(3, 3, w - 6, h - 6, 28);
    p.Stroke(P::kInk, 3);
}

void PaintClose(Painter& p) {
    // The dark disc ends at y 90 and the red one at 83, so a 7 pixel crescent stays visible as the
    // button's thickness.
    p.Circle(48, 50, 40);
    p.FillStroke(P::kRedDark, P::kInk, 2.5);
    p.Circle(48, 45, 38);
    p.Fill(Brush::Radial(40, 30, 48, 45, 40, {{0, P::Lighten(P::kRed, 0.3f)}, {1, P::kRed}}));
    p.Gloss(24, 14, 48, 22, 11, 0.45f);
    p.MoveTo(34, 31);
    p.LineTo(62, 59);
    p.MoveTo(62, 31);
    p.LineTo(34, 59);
    // The cross is stroked twice, 15 wide and then 10, which leaves a dark edge of 2.5 pixels on
    // each side. The first stroke uses up the path, so it is built again.
    p.Stroke(P::kRedDark, 15);
    p.MoveTo(34, 31);
    p.LineTo(62, 59);
    p.MoveTo(62, 31);
    p.LineTo(34, 59);
    p.Stroke(P::kSnow, 10);
    p.Circle(48, 50, 40);
    p.Stroke(P::kInk, 3);
}

void PaintDot(Painter& p) {
    p.Circle(24, 24, 20);
    p.FillStroke(P::kSnow, P::kInk, 1.5);
    p.Circle(24, 24, 16);
    p.Fill(Brush::Radial(19, 18, 24, 24, 16, {{0, P::Lighten(P::kRed, 0.35f)}, {1, P::kRed}}));
    p.Ellipse(20, 17, 6, 3.5);
    p.Fill(Color{1, 1, 1, 0.7f});
}

void PaintArrow(Painter& p) {
    // A chunky arrow pointing down, with a soft glow so it reads on any background.
    p.Polygon({{44, 8}, {84, 8}, {84, 58}, {112, 58}, {64, 118}, {16, 58}, {44, 58}});
    // The last argument keeps the path for the next line. The glow is 22 wide and centred on the
    // edge, so 11 pixels of it lie outside the arrow; its inner half is covered by the fill.
    p.Stroke(Color{1, 1, 1, 0.6f}, 22, true);
    p.FillStroke(Brush::Vertical(8, 118, P::kGoldLight, P::kOrange), P::kInk, 4);
    p.Polygon({{52, 16}, {64, 16}, {64, 66}, {40, 66}, {52, 66}});
    p.Fill(Color{1, 1, 1, 0.45f});
}

// The width comes from the picture but the height is fixed, as the registered size is 32 pixels
// high.
void PaintGaugeBack(Painter& p) {
    const double w = p.width();
    p.RoundedRect(1, 1, w - 2, 30, 14);
    p.Fill(P::kInk);
    p.RoundedRect(4, 4, w - 8, 24, 11);
    p.Fill(Brush::Vertical(4, 28, P::Darken(P::kWater, 0.3f), P::kWater));
}

void PaintGaugeFill(Painter& p) {
    const double w = p.width();
    // The same rectangle as the trough in PaintGaugeBack, so the fill laid over it leaves the ink
    // rim free.
    p.RoundedRect(4, 4, w - 8, 24, 11);
    p.Fill(Brush::Vertical(4, 28, Color::Hex(0xFFFFFF), Color::Hex(0xC9CED6)));
    p.Gloss(9, 6, w - 18, 8, 4, 0.8f);
}

void PaintBadge(Painter& p) {
    // The two radii, 60 and 50, are close together, so the twelve points read as a notched rim
    // around the blue disc of radius 44.
    p.Star(64, 66, 60, 50, 12);
    p.FillStroke(Brush::Vertical(6, 126, P::kGoldLight, P::kGoldDark), P::kInk, 2.5);
    p.Circle(64, 66, 44);
    p.FillStroke(
        Brush::Radial(52, 46, 64, 66, 46, {{0, P::Lighten(P::kBlue, 0.3f)}, {1, P::kBlueDark}}),
        P::kGoldDark, 2);
    p.Gloss(34, 28, 60, 24, 12, 0.35f);
}

void PaintPortraitFrame(Painter& p) {
    // A ring only: the portrait shows through the middle whichever is drawn on top.
    p.Circle(80, 80, 74);
    // The second circle is the hole. Both circles are one path, and the even-odd rule set next
    // leaves out what lies inside both; with the winding rule the middle would be filled and hide
    // the portrait.
    p.Circle(80, 80, 62);
    cairo_set_fill_rule(p.context(), CAIRO_FILL_RULE_EVEN_ODD);
    p.Stroke(P::kInk, 5, true);
    p.Fill(
        Brush::Linear(20, 10, 140, 150, {{0, P::kGoldLight}, {0.5, P::kGold}, {1, P::kGoldDark}}));
    // The fill rule stays set in the drawing context, so it goes back to the usual one before the
    // next shapes.
    cairo_set_fill_rule(p.context(), CAIRO_FILL_RULE_WINDING);
    p.Circle(80, 80, 68);
    p.Stroke(Color{1, 1, 1, 0.35f}, 2);
    for (int i = 0; i < 4; ++i) {
        // The studs sit at 45, 135, 225 and 315 degrees, on radius 68, midway between the ring's
        // edges at 62 and 74. The first lands near (128, 128).
        const double a = Rad(45 + 90 * i);
        p.Star(80 + 68 * std::cos(a), 80 + 68 * std::sin(a), 9, 4, 4);
        p.FillStroke(P::kSnow, P::kGoldDark, 1);
    }
}

void PaintPortraitBack(Painter& p) {
    // Radius 66 lies between the frame's 62 and 74, so the edge of this disc disappears under the
    // ring.
    p.Circle(80, 80, 66);
    p.Fill(Brush::Radial(70, 55, 80, 80, 70, {{0, P::kIceLight}, {1, P::kIceBlue}}));
}

void PaintBubble(Painter& p) {
    // The tail sits in the lower-left corner so the nine-slice never stretches it.
    const auto shape = [&p] {
        // The tail's points span x 8 to 46 and y 90 to 124. With the registered border of 48 the
        // fixed corner covers x below 48 and y above 80, so a tail moved or made longer must stay
        // in there.
        p.RoundedRect(4, 4, 120, 98, 30);
        p.MoveTo(18, 90);
        p.CurveTo(20, 108, 14, 118, 8, 124);
        p.CurveTo(26, 122, 40, 112, 46, 98);
        p.ClosePath();
    };
    shape();
    // Stroked before it is filled: the white then covers the inner half of the line, and with it
    // any line where the tail meets the body. 3 pixels of ink remain outside.
    p.Stroke(P::kInk, 6, true);
    p.Fill(P::kSnow);
    p.Save();
    shape();
    // Holds the blue shade inside the bubble; its rectangle is as wide as the picture and would
    // otherwise spill past the rounded corners. Restore lifts the clip again.
    p.Clip();
    p.RoundedRect(0, 70, 128, 40, 0);
    p.Fill(Color{0.76f, 0.88f, 0.97f, 0.5f});
    p.Restore();
}

void PaintTab(Painter& p) {
    const double w = p.width();
    const double h = p.height();
    // Both upper corners are arcs of radius 22 that end 25 pixels in from the side and 24 from the
    // top, within the border of 26.
    const auto shape = [&] {
        p.MoveTo(3, h);
        p.LineTo(3, 24);
        p.Arc(25, 24, 22, 180, 270);
        p.Arc(w - 25, 24, 22, 270, 360);
        p.LineTo(w - 3, h);
        p.ClosePath();
    };
    shape();
    p.Fill(Brush::Vertical(2, h, P::Lighten(P::kIceBlue, 0.4f), P::kIceBlue));
    // The outline repeats the shape but does not close it: no line runs along the bottom, so the
    // tab can join what lies below it.
    p.MoveTo(3, h);
    p.LineTo(3, 24);
    p.Arc(25, 24, 22, 180, 270);
    p.Arc(w - 25, 24, 22, 270, 360);
    p.LineTo(w - 3, h);
    p.Stroke(P::kInk, 3);
    p.Gloss(10, 6, w - 20, 18, 9, 0.6f);
}

void PaintCheck(Painter& p) {
    p.MoveTo(18, 52);
    p.LineTo(40, 74);
    p.LineTo(80, 24);
    // Ink 24 wide under green 14 wide leaves an edge of 5 pixels all round, the ends included.
    p.Stroke(P::kInk, 24);
    p.MoveTo(18, 52);
    p.LineTo(40, 74);
    p.LineTo(80, 24);
    p.Stroke(Brush::Vertical(20, 78, P::Lighten(P::kGreen, 0.3f), P::kGreen), 14);
}

// One shape for two sprites: "star" in gold and "exp" in blue differ only in the three colours of
// the gradient.
void PaintStar(Painter& p, Color light, Color face, Color dark) {
    p.Star(64, 68, 58, 27, 5);
    p.FillStroke(Brush::Radial(54, 46, 64, 68, 60, {{0, light}, {0.6, face}, {1, dark}}), P::kInk,
                 kIconLine * 0.8);
    p.Star(64, 68, 40, 19, 5);
    p.Stroke(Color{1, 1, 1, 0.35f}, 3);
    p.Ellipse(50, 46, 10, 6);
    p.Fill(Color{1, 1, 1, 0.7f});
}

// ---- Currencies ---------------------------------------------------------------------------

void PaintCoin(Painter& p) {
    // The dark disc sits 6 pixels lower than the face, which gives the coin its thick lower edge.
    p.Circle(64, 68, 54);
    p.FillStroke(P::kGoldDark, P::kInk, kIconLine * 0.8);
    p.Circle(64, 62, 54);
    p.Fill(Brush::Radial(
        48, 40, 64, 62, 58,
        {{0, P::kGoldLight}, {0.55, P::kGold}, {1, P::Mix(P::kGold, P::kGoldDark, 0.6f)}}));
    p.Circle(64, 62, 40);
    p.Stroke(P::Mix(P::kGoldDark, P::kGold, 0.3f), 4);
    // The star is painted twice, first dark and moved by (2, 3), then bright, so it looks raised.
    p.Star(66, 65, 24, 11, 5);
    p.Fill(P::kGoldDark);
    p.Star(64, 62, 24, 11, 5);
    p.Fill(Brush::Vertical(38, 86, P::kGoldLight, P::kGold));
    p.Ellipse(44, 36, 14, 7);
    p.Fill(Color{1, 1, 1, 0.6f});
    p.Circle(64, 64, 54);
    p.Circle(64, 62, 54);
    p.Stroke(P::kInk, kIconLine * 0.8);
}

void PaintGem(Painter& p) {
    const Color light = Color::Hex(0xB8F3FF);
    const Color mid = Color::Hex(0x4FCBF2);
    const Color deep = Color::Hex(0x1F86D6);
    p.Polygon({{22, 46}, {42, 20}, {86, 20}, {106, 46}, {64, 112}});
    // The whole outline is filled first, so the thin seams between the facets, whose edges are
    // smoothed, show this blue and not the background.
    p.FillStroke(mid, P::kInk, kIconLine * 0.8);
    // The facets share their corners: the top row at y 20, the girdle at y 46 and the point at
    // (64, 112). A corner that moves must move in every facet that uses it, and in the outline.
    p.Polygon({{42, 20}, {86, 20}, {76, 46}, {52, 46}});
    p.Fill(light);
    p.Polygon({{22, 46}, {42, 20}, {52, 46}});
    p.Fill(P::Lighten(mid, 0.3f));
    p.Polygon({{86, 20}, {106, 46}, {76, 46}});
    p.Fill(mid);
    p.Polygon({{22, 46}, {52, 46}, {64, 112}});
    p.Fill(P::Lighten(mid, 0.1f));
    p.Polygon({{52, 46}, {76, 46}, {64, 112}});
    p.Fill(Brush::Vertical(46, 112, P::Lighten(mid, 0.4f), mid));
    p.Polygon({{76, 46}, {106, 46}, {64, 112}});
    p.Fill(deep);
    p.MoveTo(22, 46);
    p.LineTo(106, 46);
    p.Stroke(Color{1, 1, 1, 0.6f}, 2);
    // Once more on top, as the facets have painted over the inner half of the line.
    p.Polygon({{22, 46}, {42, 20}, {86, 20}, {106, 46}, {64, 112}});
    p.Stroke(P::kInk, kIconLine * 0.8);
    p.Star(40, 32, 11, 3, 4);
    p.Fill(P::kSnow);
    p.Star(98, 86, 8, 2, 4);
    p.Fill(P::kSnow);
}

void PaintIceCube(Painter& p) {
    const Color top = Color::Hex(0xE9FAFF);
    const Color left = Color::Hex(0xA6E2F8);
    const Color right = Color::Hex(0x6CC1EA);
    // The outline of the cube; its three faces below meet at (64, 60), the corner nearest to the
    // viewer.
    p.Polygon({{64, 12}, {110, 36}, {110, 90}, {64, 116}, {18, 90}, {18, 36}});
    p.FillStroke(left, P::kInk, kIconLine * 0.8);
    p.Polygon({{64, 12}, {110, 36}, {64, 60}, {18, 36}});
    p.Fill(top);
    p.Polygon({{64, 60}, {110, 36}, {110, 90}, {64, 116}});
    p.Fill(Brush::Vertical(36, 116, right, P::Darken(right, 0.12f)));
    p.Polygon({{18, 36}, {64, 60}, {64, 116}, {18, 90}});
    p.Fill(Brush::Vertical(36, 116, left, P::Mix(left, right, 0.5f)));
    // Frosty shine and edges.
    p.MoveTo(26, 46);
    p.LineTo(26, 74);
    p.MoveTo(34, 52);
    p.LineTo(34, 64);
    p.Stroke(Color{1, 1, 1, 0.8f}, 5);
    // The three inner edges, all ending in that corner. They are painted after the faces, and the
    // ink outline after them, so the light lines do not run over the border.
    p.MoveTo(18, 36);
    p.LineTo(64, 60);
    p.LineTo(110, 36);
    p.MoveTo(64, 60);
    p.LineTo(64, 116);
    p.Stroke(Color{1, 1, 1, 0.75f}, 3);
    p.Polygon({{64, 12}, {110, 36}, {110, 90}, {64, 116}, {18, 90}, {18, 36}});
    p.Stroke(P::kInk, kIconLine * 0.8);
    p.Star(88, 28, 9, 2.5, 4);
    p.Fill(P::kSnow);
}

// ---- Weather ------------------------------------------------------------------------------

void Cloud(Painter& p, double cx, double cy, double s, Color top, Color bottom) {
    // The cloud is drawn around its own origin, about 80 wide, then moved and scaled.
    p.Save();
    p.Translate(cx, cy);
    p.Scale(s, s);
    p.Circle(-22, 6, 18);
    p.Circle(0, -6, 24);
    p.Circle(22, 4, 18);
    p.RoundedRect(-40, 2, 80, 22, 11);
    // The line width is scaled with the drawing, so it is divided by the scale first: at 1.2 a
    // width of 2.92 comes out as 3.5 pixels, the same as at 0.6.
    p.FillStroke(Brush::Vertical(-30, 24, top, bottom), P::kInk, kIconLine * 0.7 / s);
    p.Ellipse(-6, -16, 10, 5);
    p.Fill(Color{1, 1, 1, 0.8f});
    p.Restore();
}

// Three lines through the centre, at 90, 150 and 210 degrees, make the six arms. All of them get
// their ink before any gets its colour, so no dark edge cuts through the middle.
void Snowflake(Painter& p, double cx, double cy, double r, Color c) {
    for (int i = 0; i < 3; ++i) {
        const double a = Rad(90 + 60 * i);
        p.MoveTo(cx - r * std::cos(a), cy - r * std::sin(a));
        p.LineTo(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    // The ink is 3 wider than the colour: with a radius of 10 it is 8.5 against 5.5, an edge of
    // 1.5 on each side.
    p.Stroke(P::kInk, r * 0.55 + 3);
    for (int i = 0; i < 3; ++i) {
        const double a = Rad(90 + 60 * i);
        p.MoveTo(cx - r * std::cos(a), cy - r * std::sin(a));
        p.LineTo(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    p.Stroke(c, r * 0.55);
}

void Sun(Painter& p, double cx, double cy, double r) {
    // Ten rays, one every 36 degrees, each a triangle 20 degrees wide at its foot. The foot is at
    // 1.05 times the radius and the tip at 1.5 times: a radius of 34 around (64, 64) reaches 51
    // pixels out, inside the 128 pixel picture.
    for (int i = 0; i < 10; ++i) {
        const double a = Rad(36 * i);
        const double a1 = a - Rad(10);
        const double a2 = a + Rad(10);
        // The casts are needed because a braced point of floats does not accept a double.
        p.Polygon({{static_cast<float>(cx + r * 1.05 * std::cos(a1)),
                    static_cast<float>(cy + r * 1.05 * std::sin(a1))},
                   {static_cast<float>(cx + r * 1.5 * std::cos(a)),
                    static_cast<float>(cy + r * 1.5 * std::sin(a))},
                   {static_cast<float>(cx + r * 1.05 * std::cos(a2)),
                    static_cast<float>(cy + r * 1.05 * std::sin(a2))}});
    }
    p.FillStroke(P::kOrange, P::kInk, 3);
    p.Circle(cx, cy, r);
    p.FillStroke(Brush::Radial(cx - r * 0.3, cy - r * 0.4, cx, cy, r * 1.1,
                               {{0, P::kGoldLight}, {0.6, P::kGold}, {1, P::kOrange}}),
                 P::kInk, 3.5);
    // A friendly face.
    p.Circle(cx - r * 0.33, cy - r * 0.05, r * 0.09);
    p.Circle(cx + r * 0.33, cy - r * 0.05, r * 0.09);
    p.Fill(P::kInk);
    // Angles grow clockwise here since y points down, so 30 to 150 degrees is the lower part of
    // the circle: a smile.
    p.Arc(cx, cy + r * 0.05, r * 0.35, 30, 150);
    p.Stroke(P::kInk, r * 0.08);
    p.Circle(cx - r * 0.55, cy + r * 0.25, r * 0.13);
    p.Circle(cx + r * 0.55, cy + r * 0.25, r * 0.13);
    p.Fill(Color{1.0f, 0.45f, 0.4f, 0.45f});
}

void RainbowArc(Painter& p, double cx, double cy, double r, double band) {
    p.Arc(cx, cy, r + band * 0.5, 180, 360);
    p.Arc(cx, cy, r - band * 5.5, 360, 180);
    p.Stroke(P::kInk, kIconLine * 1.6, true);
    // The ink stroke kept its path; without this the first band would be stroked along it too.
    p.NewPath();
    for (std::size_t i = 0; i < P::kRainbow.size(); ++i) {
        // Each band lies one width further in: with radius 54 and width 7.5 the first two run at
        // 54 and 46.5. The strokes are 0.6 wider than the spacing, so no gap shows between
        // neighbours.
        p.Arc(cx, cy, r - band * static_cast<double>(i), 180, 360);
        p.Stroke(P::kRainbow[i], band + 0.6);
    }
}

// The number is the one in the sprite's name, "weather0" to "weather4". The last case is the
// default, so 4 and any number without a case of its own give the rainbow.
void PaintWeather(Painter& p, int weather) {
    switch (weather) {
        case 0:
            Sun(p, 64, 64, 34);
            break;
        case 1:
            Cloud(p, 64, 48, 1.15, P::kSnow, P::kFrost);
            Snowflake(p, 40, 100, 10, P::kSnow);
            Snowflake(p, 66, 112, 8, P::kSnow);
            Snowflake(p, 90, 98, 10, P::kSnow);
            break;
        case 2:
            Sun(p, 84, 42, 22);
            Cloud(p, 58, 78, 1.2, P::kSnow, Color::Hex(0xB9CCDD));
            break;
        case 3: {
            Cloud(p, 62, 46, 1.1, Color::Hex(0xD5E0EB), Color::Hex(0x8DA2B8));
            // Kept as a function because the gusts are stroked twice, ink and then light, and each
            // stroke uses up the path.
            const auto gusts = [&p] {
                p.MoveTo(16, 92);
                p.CurveTo(40, 84, 70, 96, 92, 88);
                p.CurveTo(110, 82, 108, 66, 96, 70);
                p.MoveTo(26, 110);
                p.CurveTo(46, 104, 66, 114, 84, 108);
            };
            gusts();
            p.Stroke(P::kInk, 10);
            gusts();
            p.Stroke(P::kIceLight, 5);
            Snowflake(p, 104, 104, 7, P::kSnow);
            Snowflake(p, 20, 72, 6, P::kSnow);
            break;
        }
        default:
            // The arc goes first, so the two small clouds cover its feet.
            RainbowArc(p, 64, 92, 54, 7.5);
            Cloud(p, 26, 94, 0.6, P::kSnow, P::kFrost);
            Cloud(p, 102, 94, 0.6, P::kSnow, P::kFrost);
            p.Star(64, 22, 10, 3, 4);
            p.Fill(P::kSnow);
            p.Star(96, 36, 6, 2, 4);
            p.Fill(P::kSnow);
            break;
    }
}

// ---- The world ----------------------------------------------------------------------------

void PaintHole(Painter& p) {
    // The shadow, the snow rim and the edge of the ice have the same places and sizes as in
    // PaintHoleLocked, so swapping one sprite for the other does not make the hole jump.
    p.SoftShadow(96, 70, 92, 56, 0.18f);
    p.Ellipse(96, 62, 86, 50);
    p.FillStroke(Brush::Vertical(12, 112, P::kSnow, P::kFrost), Color::Hex(0x7FB2D6), 2);
    p.Ellipse(96, 64, 70, 38);
    p.Fill(Brush::Vertical(26, 102, Color::Hex(0x9CD6F2), Color::Hex(0x5AA9DA)));
    p.Ellipse(96, 67, 62, 32);
    p.Fill(Brush::Radial(96, 78, 96, 70, 66,
                         {{0, Color::Hex(0x2A6A9C)}, {0.7, P::kWater}, {1, P::kWaterDeep}}));
    // Ripples and a glint on the water.
    p.Ellipse(96, 70, 34, 14);
    p.Stroke(Color{1, 1, 1, 0.18f}, 3);
    p.Ellipse(96, 70, 18, 7);
    p.Stroke(Color{1, 1, 1, 0.25f}, 2.5);
    p.Ellipse(70, 56, 14, 4);
    p.Fill(Color{1, 1, 1, 0.35f});
    // The same ellipse as the ice edge above, stroked last so that the water does not cover the
    // line.
    p.Ellipse(96, 64, 70, 38);
    p.Stroke(Color::Hex(0x2F77AE), 3);
}

// Draws around its own origin, so the padlock serves as a sprite and as a mark on a frozen hole or
// a crate. The outlines are scaled along with it.
void PaintLock(Painter& p, double cx, double cy, double s) {
    p.Save();
    p.Translate(cx, cy);
    p.Scale(s, s);
    // The arc is the top of the shackle and ends at its right side, where the first leg goes on
    // down; the left leg is a piece of its own. Ink 15 wide under metal 8 wide leaves 3.5 on each
    // side.
    p.Arc(0, -12, 20, 180, 360);
    p.LineTo(20, 4);
    p.MoveTo(-20, 4);
    p.LineTo(-20, -12);
    p.Stroke(P::kInk, 15);
    p.Arc(0, -12, 20, 180, 360);
    p.LineTo(20, 4);
    p.MoveTo(-20, 4);
    p.LineTo(-20, -12);
    p.Stroke(Brush::Vertical(-32, 4, Color::Hex(0xE8EEF4), Color::Hex(0x97A6B6)), 8);
    // Painted after the shackle: the body starts at y -2 and the legs end at 4, so their ends are
    // hidden in it.
    p.RoundedRect(-30, -2, 60, 46, 10);
    p.FillStroke(Brush::Vertical(-2, 44, P::kGoldLight, P::kGoldDark), P::kInk, 3);
    p.Gloss(-25, 1, 50, 14, 6, 0.5f);
    p.Circle(0, 16, 6);
    p.Polygon({{-3, 18}, {3, 18}, {4, 32}, {-4, 32}});
    p.Fill(P::kInk);
    p.Restore();
}

void PaintHoleLocked(Painter& p) {
    // A hole frozen over and half buried in snow, with a padlock on it.
    p.SoftShadow(96, 70, 92, 56, 0.18f);
    p.Ellipse(96, 62, 86, 50);
    p.FillStroke(Brush::Vertical(12, 112, P::kSnow, P::kFrost), Color::Hex(0x7FB2D6), 2);
    p.Ellipse(96, 64, 70, 38);
    p.Fill(Brush::Vertical(26, 102, Color::Hex(0xBFE6F8), Color::Hex(0x8ECDEE)));
    p.MoveTo(40, 60);
    p.LineTo(62, 70);
    p.LineTo(74, 62);
    p.MoveTo(62, 70);
    p.LineTo(66, 88);
    p.MoveTo(150, 56);
    p.LineTo(132, 68);
    p.LineTo(140, 84);
    p.Stroke(Color{1, 1, 1, 0.85f}, 2.5);
    p.Ellipse(96, 64, 70, 38);
    p.Stroke(Color::Hex(0x6FB0DA), 3);
    // The snow heap comes after the cracks and the ice edge, since it lies on them, and before the
    // padlock, which stands out against it.
    p.Circle(74, 78, 22);
    p.Circle(100, 66, 28);
    p.Circle(124, 80, 20);
    p.Ellipse(98, 88, 48, 14);
    p.FillStroke(Brush::Vertical(38, 102, P::kSnow, Color::Hex(0xD5E9F6)), Color::Hex(0x7FB2D6),
                 1.5);
    p.Ellipse(92, 46, 12, 5);
    p.Fill(Color{1, 1, 1, 0.9f});
    PaintLock(p, 98, 58, 0.72);
}

void PaintPileSlot(Painter& p) {
    p.Ellipse(48, 24, 44, 18);
    p.Fill(Brush::Radial(
        48, 24, 44, {{0, Color{0.2f, 0.45f, 0.65f, 0.28f}}, {1, Color{0.2f, 0.45f, 0.65f, 0}}}));
}

// A ice sheet that tiles: every mark is painted again one tile over where it crosses an edge.
void PaintIceField(Painter& p) {
    // The width serves for both directions, so the picture must be square to tile.
    const double size = p.width();
    p.PaintAll(Color::Hex(0xCDEBFA));
    // A fixed start gives the same ice on every run. Each call of next moves the sequence on, so a
    // call added, removed or reordered changes all the marks after it.
    unsigned seed = 7;
    const auto next = [&seed] {
        // The product overflows on purpose: unsigned numbers wrap by the rules of the language,
        // and the generator relies on it.
        seed = seed * 1103515245u + 12345u;
        // Takes 16 bits from the middle, as the lowest bits of such a generator repeat after a few
        // steps. The result runs from 0 to 1, and 1 itself can occur.
        return static_cast<double>((seed >> 8) & 0xFFFF) / 65535.0;
    };
    // A mark that lies within the box from (left, top) to (right, bottom), and its copies one
    // tile over where it crosses an edge (a copy of a mark that stays inside lands wholly off
    // the picture).
    const auto wrapped = [&](double left, double top, double right, double bottom,
                             const auto& mark) {
        const auto crosses = [&](double low, double high, int d) {
            // A copy one tile to the left is needed when the mark passes the right edge, one to
            // the right when it passes the left edge. On a 512 tile a mark from 480 to 560 is
            // painted again from -32 to 48.
            return d == 0 || (d < 0 ? high > size : low < 0);
        };
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                // Both directions must ask for the copy. The mark itself (0, 0) always passes; one
                // lying over a corner is painted four times.
                if (!crosses(left, right, dx) || !crosses(top, bottom, dy)) continue;
                p.Save();
                // The whole drawing is moved, so the mark keeps its own coordinates and its
                // gradient moves with it.
                p.Translate(dx * size, dy * size);
                mark();
                p.Restore();
            }
        }
    };
    for (int i = 0; i < 14; ++i) {  // soft snow drifts
        // The commas here separate declarations, which run from left to right, so the order of the
        // random numbers is fixed. Drifts are 40 to 110 wide from the centre and 0.35 to 0.55
        // times as high.
        const double x = next() * size, y = next() * size, rx = 40 + next() * 70;
        const double ry = rx * (0.35 + next() * 0.2);
        // The box must enclose all that the mark paints. One that is too small would miss a copy
        // and leave a seam at the tile's edge.
        wrapped(x - rx, y - ry, x + rx, y + ry, [&] {
            p.Ellipse(x, y, rx, ry);
            p.Fill(Brush::Radial(x, y, rx, {{0, Color{1, 1, 1, 0.55f}}, {1, Color{1, 1, 1, 0}}}));
        });
    }
    for (int i = 0; i < 10; ++i) {  // darker clear-ice patches
        const double x = next() * size, y = next() * size, rx = 30 + next() * 50;
        // Flatter and smaller than the drifts, and painted after them, so the blue tints the snow
        // where the two overlap.
        wrapped(x - rx, y - rx * 0.45, x + rx, y + rx * 0.45, [&] {
            p.Ellipse(x, y, rx, rx * 0.45);
            p.Fill(Brush::Radial(
                x, y, rx,
                {{0, Color{0.45f, 0.72f, 0.9f, 0.35f}}, {1, Color{0.45f, 0.72f, 0.9f, 0}}}));
        });
    }
    for (int i = 0; i < 9; ++i) {  // fine cracks
        double x = next() * size, y = next() * size;
        // Three to five points as a rule, and six when next gives exactly 1.
        const int steps = 3 + static_cast<int>(next() * 3);
        // Room for six points of two numbers each, the most that the line above can ask for; a
        // higher count there needs a larger array.
        double pts[12] = {};
        for (int k = 0; k < steps; ++k) {
            pts[2 * k] = x;
            pts[2 * k + 1] = y;
            // Each point is at most 35 to the side and 20 up or down from the one before, so the
            // cracks run more across than down.
            x += (next() - 0.5) * 70;
            y += (next() - 0.5) * 40;
        }
        // The box around the points, grown from the first one. The points may lie outside the
        // tile, and wrapped then paints the copy that brings them back.
        double left = pts[0], top = pts[1], right = pts[0], bottom = pts[1];
        for (int k = 1; k < steps; ++k) {
            left = std::min(left, pts[2 * k]);
            right = std::max(right, pts[2 * k]);
            top = std::min(top, pts[2 * k + 1]);
            bottom = std::max(bottom, pts[2 * k + 1]);
        }
        // Half the wider stroke, the second line's drop, and a pixel for the mitres.
        wrapped(left - 3, top - 3, right + 3, bottom + 4.5, [&] {
            p.MoveTo(pts[0], pts[1]);
            for (int k = 1; k < steps; ++k) p.LineTo(pts[2 * k], pts[2 * k + 1]);
            p.Stroke(Color{1, 1, 1, 0.7f}, 2.0);
            p.MoveTo(pts[0], pts[1] + 1.5);
            for (int k = 1; k < steps; ++k) p.LineTo(pts[2 * k], pts[2 * k + 1] + 1.5);
            p.Stroke(Color{0.35f, 0.62f, 0.82f, 0.35f}, 1.2);
        });
    }
    for (int i = 0; i < 40; ++i) {  // sparkles
        const double x = next() * size, y = next() * size, r = 2 + next() * 3;
        // The box uses 1.8 times r because that is the star's outer radius, at most 9 pixels.
        wrapped(x - r * 1.8, y - r * 1.8, x + r * 1.8, y + r * 1.8, [&] {
            p.Star(x, y, r * 1.8, r * 0.4, 4);
            p.Fill(Color{1, 1, 1, 0.8f});
        });
    }
}

void PaintSky(Painter& p) {
    const double h = p.height();
    // The colour changes only with the height, so a picture 16 pixels wide is enough for a sky of
    // any width.
    p.PaintAll(Brush::Linear(0, 0, 0, h,
                             {{0, P::kSkyTop}, {0.7, Color::Hex(0xB5E2FA)}, {1, P::kSkyBottom}}));
}

void Snowcap(Painter& p, double x, double y, double w, double drop) {
    // A snow layer with soft drips along its lower edge.
    p.MoveTo(x, y + drop * 0.4);
    // The path runs along the top from left to right and comes back along the lower edge in drips,
    // which is why the loop below counts down. The corners take 20 pixels at each end.
    p.CurveTo(x, y - drop * 0.4, x + 10, y - drop * 0.6, x + 20, y - drop * 0.6);
    p.LineTo(x + w - 20, y - drop * 0.6);
    p.CurveTo(x + w - 10, y - drop * 0.6, x + w, y - drop * 0.4, x + w, y + drop * 0.4);
    // One drip for about every 36 pixels: a width of 116 gives 3, and 380 gives 10. Below 36 there
    // is none; the loop is then skipped, so nothing is divided by zero.
    const int bumps = static_cast<int>(w / 36);
    for (int i = bumps; i > 0; --i) {
        const double bx = x + w * (i - 0.5) / bumps;
        // Deep and shallow drips take turns. With a drop of 10 the curves aim at 10 and 6.5 below
        // the line, and meet at 3.5 between the drips.
        const double deep = (i % 2 == 0) ? drop : drop * 0.65;
        p.CurveTo(bx + w / bumps * 0.35, y + deep, bx - w / bumps * 0.35, y + deep,
                  x + w * (i - 1.0) / bumps, y + drop * 0.35);
    }
    p.ClosePath();
    p.FillStroke(Brush::Vertical(y - drop, y + drop, P::kSnow, P::kSnowShade), Color::Hex(0x7FA9CC),
                 2);
}

void Planks(Painter& p, double x, double y, double w, double h, double plank, bool vertical) {
    p.RoundedRect(x, y, w, h, 6);
    p.FillStroke(Brush::Vertical(y, y + h, P::kWoodLight, P::kWood), P::kInk, 2.5);
    p.Save();
    p.RoundedRect(x, y, w, h, 6);
    // Keeps the seams inside the rounded board; they are drawn over its full length and would
    // stick out at the corners.
    p.Clip();
    // Whole planks only: the shop's 432 at 24 each gives 18, with the last seam on the edge; the
    // counter's 86 at 22 gives 3 and a narrower rest.
    const int count = static_cast<int>((vertical ? w : h) / plank);
    for (int i = 1; i <= count; ++i) {
        if (vertical) {
            p.MoveTo(x + i * plank, y);
            p.LineTo(x + i * plank, y + h);
        } else {
            p.MoveTo(x, y + i * plank);
            p.LineTo(x + w, y + i * plank);
        }
    }
    p.Stroke(P::kWoodDark, 2.5);
    for (int i = 0; i < count; ++i) {  // a lighter edge on each plank
        if (vertical) {
            p.MoveTo(x + i * plank + 4, y + 2);
            p.LineTo(x + i * plank + 4, y + h);
        } else {
            p.MoveTo(x, y + i * plank + 4);
            p.LineTo(x + w, y + i * plank + 4);
        }
    }
    p.Stroke(Color{1, 0.9f, 0.75f, 0.25f}, 2);
    p.Restore();
}

void PaintShop(Painter& p) {
    // The booth front: plank walls, a striped awning, a lit window and a snowy roof.
    p.SoftShadow(256, 372, 250, 14, 0.25f);
    // The walls start at y 110, behind the awning, which hangs from 86 to below 126, so their
    // upper edge is never seen.
    Planks(p, 40, 110, 432, 262, 24, true);
    // Window with warm light.
    p.RoundedRect(90, 160, 150, 110, 12);
    p.FillStroke(Brush::Vertical(160, 270, Color::Hex(0xFFE7A6), Color::Hex(0xFFB85C)),
                 P::kWoodDark, 6);
    p.MoveTo(165, 160);
    p.LineTo(165, 270);
    p.MoveTo(90, 215);
    p.LineTo(240, 215);
    p.Stroke(P::kWoodDark, 6);
    p.Polygon({{100, 168}, {130, 168}, {104, 200}});
    p.Fill(Color{1, 1, 1, 0.45f});
    Snowcap(p, 84, 272, 162, 10);
    // Door.
    p.RoundedRect(300, 170, 120, 202, 14);
    p.FillStroke(Brush::Vertical(170, 372, P::kWood, P::kWoodDark), P::kInk, 3);
    p.RoundedRect(316, 188, 88, 70, 8);
    p.RoundedRect(316, 272, 88, 84, 8);
    p.Stroke(Color{0.3f, 0.15f, 0.05f, 0.5f}, 3);
    p.Circle(400, 276, 7);
    p.FillStroke(P::kGold, P::kInk, 2);
    // Awning.
    const int stripes = 8;
    // Eight stripes of 58 pixels from x 24 to 488, red on even numbers. They have no outline of
    // their own, or ink would run between them.
    for (int i = 0; i < stripes; ++i) {
        const double x = 24 + 464.0 * i / stripes;
        const double w = 464.0 / stripes;
        p.MoveTo(x, 86);
        p.LineTo(x + w, 86);
        p.LineTo(x + w, 126);
        p.CurveTo(x + w, 146, x, 146, x, 126);
        p.ClosePath();
        p.Fill(Brush::Vertical(86, 146, i % 2 == 0 ? P::kRed : P::kSnow,
                               i % 2 == 0 ? P::kRedDark : P::kSnowShade));
    }
    p.MoveTo(24, 86);
    p.LineTo(488, 86);
    p.LineTo(488, 126);
    // Follows the same scallops from right to left, so one line goes round the whole awning. The
    // points must stay equal to those of the stripes above.
    for (int i = stripes; i > 0; --i) {
        const double x = 24 + 464.0 * i / stripes;
        const double w = 464.0 / stripes;
        p.CurveTo(x, 146, x - w, 146, x - w, 126);
    }
    p.ClosePath();
    p.Stroke(P::kInk, 3);
    // Roof: shingle rows under a thick layer of snow, and the sign board.
    const auto roof = [&p] { p.Polygon({{18, 98}, {78, 34}, {434, 34}, {494, 98}}); };
    // The roof's path is used three times: to fill it, to clip the shingles and to draw its
    // outline again over them.
    roof();
    p.FillStroke(Brush::Vertical(34, 98, Color::Hex(0x8C4A3A), Color::Hex(0x5E2E26)), P::kInk, 3);
    p.Save();
    roof();
    p.Clip();
    for (int row = 0; row < 3; ++row) {
        const double y = 56 + row * 16;
        // Every other row is moved by 10, half a shingle. The 26 arcs reach past the roof's right
        // end at 494, and the clip cuts off what is too much.
        for (int i = 0; i < 26; ++i) p.Arc(10 + i * 20 + (row % 2) * 10, y, 10, 0, 180);
        p.Stroke(Color{0.2f, 0.06f, 0.04f, 0.45f}, 2);
    }
    p.Restore();
    roof();
    p.Stroke(P::kInk, 3);
    Snowcap(p, 66, 36, 380, 14);
    // The sign comes after the roof's snow, so it stands in front of it.
    p.RoundedRect(168, 46, 176, 50, 14);
    p.FillStroke(Brush::Vertical(46, 96, P::kWoodLight, P::kWood), P::kInk, 3);
    p.RoundedRect(175, 53, 162, 36, 9);
    p.Stroke(P::kGold, 3);
    // A fish emblem on the board, so the booth reads as a fish shop even without its caption.
    FishArt::PaintEmblem(p, 256, 71, 0.62);
    p.Star(204, 71, 7, 3, 5);
    p.Star(308, 71, 7, 3, 5);
    p.Fill(P::kGold);
}

void PaintCounter(Painter& p) {
    const double w = p.width();
    // The planks go first: the top board, from y 14 to 44, then covers their upper edge at 36, and
    // the snow lies on the board.
    Planks(p, 8, 36, w - 16, 86, 22, false);
    p.RoundedRect(0, 14, w, 30, 10);
    p.FillStroke(Brush::Vertical(14, 44, P::kWoodLight, P::kWood), P::kInk, 2.5);
    p.Gloss(8, 17, w - 16, 10, 5, 0.4f);
    Snowcap(p, 4, 18, w - 8, 9);
}

void PaintSnowBank(Painter& p) {
    p.SoftShadow(128, 112, 124, 14, 0.2f);
    // The three heaps and the flat base are one path, so a single gradient runs over all of them.
    p.Circle(70, 82, 44);
    p.Circle(140, 64, 56);
    p.Circle(200, 88, 38);
    p.RoundedRect(12, 86, 232, 34, 17);
    p.FillStroke(Brush::Vertical(8, 120, P::kSnow, Color::Hex(0xC7E1F3)), Color::Hex(0x7FA9CC), 2);
    p.Ellipse(120, 28, 30, 10);
    p.Fill(Color{1, 1, 1, 0.9f});
    p.Ellipse(56, 62, 16, 6);
    p.Fill(Color{1, 1, 1, 0.8f});
}

void PaintTree(Painter& p) {
    p.SoftShadow(80, 228, 56, 10, 0.25f);
    p.RoundedRect(68, 186, 24, 44, 5);
    p.FillStroke(Brush::Vertical(186, 230, P::kWood, P::kWoodDark), P::kInk, 2.5);
    const Color dark = Color::Hex(0x1E6B5C);
    const Color light = Color::Hex(0x3FA37F);
    // From the top down, as each lower tier covers the hem of the one above. The tops are 40 apart
    // and a tier is 66 high, so they overlap by 26; half the width grows from 26 to 68.
    for (int tier = 0; tier < 4; ++tier) {
        const double top = 10 + tier * 40;
        const double half = 26 + tier * 14;
        const double bottom = top + 66;
        p.MoveTo(80, top);
        p.CurveTo(80 + half * 0.4, top + 30, 80 + half, bottom - 12, 80 + half, bottom - 4);
        p.CurveTo(80 + half * 0.4, bottom + 6, 80 - half * 0.4, bottom + 6, 80 - half, bottom - 4);
        p.CurveTo(80 - half, bottom - 12, 80 - half * 0.4, top + 30, 80, top);
        p.ClosePath();
        // Light on the left, dark on the right, measured over the tier's own width so that each
        // one is shaded alike.
        p.FillStroke(Brush::Linear(80 - half, 0, 80 + half, 0, {{0, light}, {1, dark}}), P::kInk,
                     2.5);
        // Snow resting on the tier.
        p.MoveTo(80, top + 2);
        p.CurveTo(80 + half * 0.3, top + 22, 80 + half * 0.7, top + 34, 80 + half * 0.75, top + 40);
        p.CurveTo(80 + half * 0.4, top + 34, 80 + half * 0.2, top + 44, 80, top + 36);
        p.CurveTo(80 - half * 0.2, top + 46, 80 - half * 0.5, top + 36, 80 - half * 0.75, top + 42);
        p.CurveTo(80 - half * 0.7, top + 34, 80 - half * 0.3, top + 22, 80, top + 2);
        p.ClosePath();
        p.Fill(Brush::Vertical(top, top + 46, P::kSnow, P::kSnowShade));
    }
    p.Star(80, 12, 9, 4, 5);
    p.FillStroke(P::kGold, P::kInk, 1.5);
}

// The one crate behind the plain box, the locked box and the store icon. The snow on top is
// optional because the icon puts its own on at another size.
void Crate(Painter& p, Color wood, Color woodDark, bool frosty) {
    p.RoundedRect(10, 20, 108, 98, 12);
    p.FillStroke(Brush::Vertical(20, 118, wood, woodDark), P::kInk, 3);
    p.Save();
    p.RoundedRect(10, 20, 108, 98, 12);
    p.Clip();
    for (int i = 1; i < 4; ++i) {
        // Seams at quarters of the height: 98 / 4 = 24.5.
        p.MoveTo(10, 20 + i * 24.5);
        p.LineTo(118, 20 + i * 24.5);
    }
    p.Stroke(P::Darken(woodDark, 0.25f), 2.5);
    p.Restore();
    // Corner posts and a cross brace.
    p.RoundedRect(10, 20, 16, 98, 6);
    p.RoundedRect(102, 20, 16, 98, 6);
    p.FillStroke(Brush::Vertical(20, 118, P::Lighten(wood, 0.15f), woodDark), P::kInk, 2);
    p.MoveTo(30, 108);
    p.LineTo(98, 30);
    p.Stroke(P::kInk, 14);
    p.MoveTo(30, 108);
    p.LineTo(98, 30);
    p.Stroke(P::Lighten(wood, 0.1f), 9);
    if (frosty) Snowcap(p, 6, 22, 116, 10);
}

void PaintBox(Painter& p, bool selected) {
    // The gold ring goes under the crate and shows only around it. The crate stays in the same
    // place in both states, so selecting a box does not move it.
    if (selected) {
        p.RoundedRect(2, 10, 124, 114, 18);
        p.Stroke(P::kGold, 7);
    }
    Crate(p, P::kWoodLight, P::kWood, true);
}

void PaintBoxLocked(Painter& p, bool selected) {
    if (selected) {
        p.RoundedRect(2, 10, 124, 114, 18);
        p.Stroke(P::kGold, 7);
    }
    // The same crate in cold greys, with the padlock in front of the brace.
    Crate(p, Color::Hex(0xA9B8C8), Color::Hex(0x7C8DA1), true);
    PaintLock(p, 64, 70, 0.8);
}

// ---- Menu icons ---------------------------------------------------------------------------

void Gear(Painter& p, double cx, double cy, double r, Color face) {
    const int teeth = 8;
    // Drops any path left over, because the first LineTo has to start the gear's outline.
    p.NewPath();
    for (int i = 0; i < teeth * 4; ++i) {
        // Four points a tooth, 32 in all, 11.25 degrees apart. The turn by -90 puts the start at
        // the top.
        const double a = Rad(360.0 * i / (teeth * 4) - 90 + 360.0 / teeth / 8);
        // Two points on the outer radius and two on the inner one, in turn: with 52 the gaps lie
        // at 40.6. The steps between them are the flanks of the teeth.
        const double rr = (i % 4 < 2) ? r : r * 0.78;
        p.LineTo(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    p.ClosePath();
    p.FillStroke(Brush::Radial(cx - r * 0.3, cy - r * 0.3, cx, cy, r,
                               {{0, P::Lighten(face, 0.4f)}, {1, face}}),
                 P::kInk, kIconLine * 0.8);
    p.Circle(cx, cy, r * 0.32);
    p.FillStroke(P::kIceLight, P::kInk, 2.5);
}

void PaintIconStore(Painter& p) {
    p.Save();
    // Shrinks the crate to 0.88 and moves it down, which makes room for the fish. Restore comes
    // before the snow and the fish, as their numbers are in the icon's own pixels.
    p.Translate(8, 10);
    p.Scale(0.88, 0.88);
    Crate(p, P::kWoodLight, P::kWood, false);
    p.Restore();
    Snowcap(p, 12, 30, 104, 8);
    FishArt::PaintEmblem(p, 60, 22, 0.6);
}

void PaintIconEmpl(Painter& p) {
    FigureArt::PaintHeadIcon(p);
}

void PaintIconUpgrade(Painter& p) {
    // A fishing rod with a bobber and a green plus.
    p.MoveTo(22, 110);
    p.CurveTo(50, 70, 80, 34, 104, 16);
    p.Stroke(P::kInk, 12);
    p.MoveTo(22, 110);
    p.CurveTo(50, 70, 80, 34, 104, 16);
    p.Stroke(
        Brush::Linear(22, 110, 104, 16, {{0, P::kWoodDark}, {0.4, P::kWood}, {1, P::kWoodLight}}),
        6);
    p.MoveTo(104, 16);
    p.LineTo(104, 70);
    p.Stroke(P::kInk, 2);
    p.Circle(104, 76, 10);
    p.FillStroke(P::kSnow, P::kInk, 2.5);
    p.Save();
    p.Circle(104, 76, 10);
    // The clip to the bobber's circle turns a plain rectangle into a red upper half: it ends at y
    // 76, the circle's centre.
    p.Clip();
    p.RoundedRect(90, 62, 30, 14, 0);
    p.Fill(P::kRed);
    p.Restore();
    p.Circle(34, 82, 8);
    p.FillStroke(P::kGold, P::kInk, 2);
    p.Circle(40, 38, 24);
    p.FillStroke(Brush::Vertical(14, 62, P::Lighten(P::kGreen, 0.3f), P::kGreenDark), P::kInk, 3);
    // An arrow pointing up: the tip at (40, 22), a head 28 wide and a shaft 12 wide.
    p.Polygon({{40, 22}, {54, 38}, {46, 38}, {46, 52}, {34, 52}, {34, 38}, {26, 38}});
    p.Fill(P::kSnow);
}

void PaintIconDogam(Painter& p) {
    p.RoundedRect(20, 14, 92, 104, 10);
    p.FillStroke(Brush::Vertical(14, 118, P::kBlue, P::kBlueDark), P::kInk, kIconLine * 0.8);
    p.RoundedRect(20, 14, 18, 104, 8);
    p.Fill(P::Darken(P::kBlueDark, 0.2f));
    p.RoundedRect(100, 20, 14, 94, 4);
    p.FillStroke(P::kSnowShade, P::kInk, 1.5);
    p.RoundedRect(46, 30, 56, 60, 8);
    p.FillStroke(P::kIceLight, P::kGold, 2);
    FishArt::PaintEmblem(p, 74, 60, 0.5);
    p.Star(74, 104, 7, 3, 5);
    p.Fill(P::kGold);
    // The spine and the page edges lie over the cover's outline, so it is drawn once more.
    p.RoundedRect(20, 14, 92, 104, 10);
    p.Stroke(P::kInk, kIconLine * 0.8);
}

void PaintIconShop(Painter& p) {
    // The handle is painted before the bag, whose upper edge at y 38 hides its ends.
    p.MoveTo(44, 44);
    p.CurveTo(44, 10, 84, 10, 84, 44);
    p.Stroke(P::kInk, 10);
    p.MoveTo(44, 44);
    p.CurveTo(44, 10, 84, 10, 84, 44);
    p.Stroke(P::kPink, 5);
    p.Polygon({{22, 38}, {106, 38}, {112, 116}, {16, 116}});
    p.FillStroke(Brush::Vertical(38, 116, P::Lighten(P::kPink, 0.2f), Color::Hex(0xE2548F)),
                 P::kInk, kIconLine * 0.8);
    p.Circle(44, 48, 4);
    p.Circle(84, 48, 4);
    p.Fill(P::kInk);
    p.Save();
    // Read from the last step back: the gem's middle (64, 64) goes to the origin, is shrunk to
    // 0.42 and then set at (64, 84). Its outline shrinks too, from 4 to about 1.7.
    p.Translate(64, 84);
    p.Scale(0.42, 0.42);
    p.Translate(-64, -64);
    PaintGem(p);
    p.Restore();
}

void PaintIconSettings(Painter& p) {
    Gear(p, 64, 64, 52, Color::Hex(0x8FA6BF));
}

void PaintIconAttend(Painter& p) {
    p.RoundedRect(14, 20, 100, 96, 14);
    p.FillStroke(P::kSnow, P::kInk, kIconLine * 0.8);
    p.Save();
    p.RoundedRect(14, 20, 100, 96, 14);
    // Gives the red band the sheet's rounded upper corners while its lower edge stays straight.
    p.Clip();
    p.RoundedRect(14, 20, 100, 30, 0);
    p.Fill(Brush::Vertical(20, 50, P::Lighten(P::kRed, 0.2f), P::kRed));
    p.Restore();
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Four by two days at x 24, 46, 68 and 90 and at y 60 and 84, gathered in one path and
            // filled together after the loops.
            p.RoundedRect(24 + c * 22, 60 + r * 24, 15, 15, 4);
        }
    }
    p.Fill(P::kFrost);
    p.RoundedRect(34, 10, 10, 22, 5);
    p.RoundedRect(84, 10, 10, 22, 5);
    p.FillStroke(Color::Hex(0xD5DDE6), P::kInk, 2);
    p.MoveTo(54, 88);
    p.LineTo(70, 104);
    p.LineTo(104, 64);
    p.Stroke(P::kInk, 16);
    p.MoveTo(54, 88);
    p.LineTo(70, 104);
    p.LineTo(104, 64);
    p.Stroke(P::kGreen, 9);
    p.RoundedRect(14, 20, 100, 96, 14);
    p.Stroke(P::kInk, kIconLine * 0.8);
}

void PaintIconRoulette(Painter& p) {
    p.Circle(64, 68, 52);
    p.FillStroke(P::kRed, P::kInk, kIconLine * 0.8);
    for (int i = 0; i < 6; ++i) {
        p.MoveTo(64, 68);
        // Each slice goes from the centre along an arc of 60 degrees and back; the first starts at
        // the top, at -90.
        p.Arc(64, 68, 44, -90 + 60 * i, -30 + 60 * i);
        p.ClosePath();
        // Uses entries 0 to 5, so the rainbow must have at least six colours.
        p.Fill(P::kRainbow[static_cast<std::size_t>(i)]);
    }
    p.Circle(64, 68, 44);
    p.Stroke(P::kInk, 2.5);
    for (int i = 0; i < 12; ++i) {
        const double a = Rad(30 * i);
        // The lamps run on radius 48, the middle of the red rim between 44 and 52.
        p.Circle(64 + 48 * std::cos(a), 68 + 48 * std::sin(a), 2.5);
    }
    p.Fill(P::kGoldLight);
    p.Circle(64, 68, 10);
    p.FillStroke(P::kGold, P::kInk, 2.5);
    p.Polygon({{52, 6}, {76, 6}, {64, 28}});
    p.FillStroke(P::kGold, P::kInk, 2.5);
}

void PaintIconRainbow(Painter& p) {
    // The same picture as "weather4"; a change to that case changes this icon too.
    PaintWeather(p, 4);
}

void PaintIconGame(Painter& p) {
    p.MoveTo(30, 40);
    p.LineTo(98, 40);
    p.CurveTo(124, 40, 126, 110, 104, 108);
    p.CurveTo(92, 106, 88, 88, 76, 88);
    p.LineTo(52, 88);
    p.CurveTo(40, 88, 36, 106, 24, 108);
    p.CurveTo(2, 110, 4, 40, 30, 40);
    p.ClosePath();
    p.FillStroke(Brush::Vertical(40, 110, Color::Hex(0xB08AF0), P::kPurple), P::kInk,
                 kIconLine * 0.8);
    // The two bars cross at (40, 62.5), the centre of both, and form the direction pad.
    p.RoundedRect(26, 58, 28, 9, 3);
    p.RoundedRect(35.5, 48.5, 9, 28, 3);
    p.Fill(P::kSnow);
    p.Circle(88, 54, 6);
    p.Fill(P::kGold);
    p.Circle(100, 66, 6);
    p.Fill(P::kGreen);
    p.Circle(76, 66, 6);
    p.Fill(P::kRed);
    p.Gloss(24, 43, 80, 12, 6, 0.35f);
}

void PaintIconBait(Painter& p) {
    // A cheerful worm.
    p.MoveTo(18, 96);
    p.CurveTo(24, 60, 50, 110, 62, 78);
    p.CurveTo(72, 50, 96, 76, 100, 44);
    p.Stroke(P::kInk, 28);
    p.MoveTo(18, 96);
    p.CurveTo(24, 60, 50, 110, 62, 78);
    p.CurveTo(72, 50, 96, 76, 100, 44);
    p.Stroke(Brush::Vertical(30, 110, Color::Hex(0xFFB3C7), Color::Hex(0xF07C9C)), 19);
    // The head is a disc laid over the front end of the body in the lighter of its two pinks,
    // without an outline.
    p.Circle(100, 40, 14);
    p.Fill(Color::Hex(0xFFB3C7));
    p.Circle(95, 36, 3.5);
    p.Circle(106, 38, 3.5);
    p.Fill(P::kInk);
    p.Arc(101, 44, 5, 20, 160);
    p.Stroke(P::kInk, 2);
    for (int i = 0; i < 3; ++i) {
        p.MoveTo(36 + i * 18, 80 + (i % 2) * 6);
        p.LineTo(42 + i * 18, 92 - (i % 2) * 10);
    }
    p.Stroke(Color::Hex(0xD9587C), 2.5);
}

void PaintIconTimer(Painter& p) {
    p.RoundedRect(54, 6, 20, 16, 4);
    p.FillStroke(P::kGold, P::kInk, 2.5);
    p.Circle(64, 72, 48);
    p.FillStroke(Brush::Vertical(24, 120, P::kBlue, P::kBlueDark), P::kInk, kIconLine * 0.8);
    p.Circle(64, 72, 38);
    p.FillStroke(P::kSnow, P::kInk, 2);
    p.MoveTo(64, 72);
    p.LineTo(64, 44);
    p.MoveTo(64, 72);
    p.LineTo(82, 82);
    p.Stroke(P::kInk, 6);
    // The red pin goes on last and covers the point where the two hands meet.
    p.Circle(64, 72, 5);
    p.Fill(P::kRed);
}

void PaintIconLevelUp(Painter& p) {
    p.Polygon({{64, 8}, {116, 62}, {86, 62}, {86, 118}, {42, 118}, {42, 62}, {12, 62}});
    p.FillStroke(Brush::Vertical(8, 118, P::Lighten(P::kGreen, 0.35f), P::kGreenDark), P::kInk,
                 kIconLine * 0.8);
    p.Polygon({{64, 20}, {90, 48}, {64, 48}, {64, 80}, {52, 80}, {52, 48}, {36, 48}});
    p.Fill(Color{1, 1, 1, 0.35f});
}

void PaintIconMusic(Painter& p) {
    p.MoveTo(46, 96);
    p.LineTo(46, 26);
    p.LineTo(102, 14);
    p.LineTo(102, 84);
    p.Stroke(P::kInk, 12);
    p.Polygon({{46, 26}, {102, 14}, {102, 32}, {46, 44}});
    p.Fill(P::kInk);
    // The note heads come after the stems, so they hide the lower ends of both.
    p.Ellipse(34, 98, 18, 14);
    p.Ellipse(90, 86, 18, 14);
    p.FillStroke(Brush::Vertical(70, 112, P::Lighten(P::kBlue, 0.3f), P::kBlueDark), P::kInk, 3);
}

void PaintIconSound(Painter& p) {
    p.Polygon({{14, 48}, {38, 48}, {68, 20}, {68, 108}, {38, 80}, {14, 80}});
    p.FillStroke(Brush::Vertical(20, 108, P::Lighten(P::kBlue, 0.3f), P::kBlueDark), P::kInk,
                 kIconLine * 0.8);
    for (int i = 0; i < 2; ++i) {
        // 0 degrees points to the right, so -45 to 45 opens away from the speaker. The waves have
        // radii 22 and 40, far enough apart that the second one's ink does not touch the first.
        p.Arc(70, 64, 22 + i * 18, -45, 45);
        p.Stroke(P::kInk, 11);
        p.Arc(70, 64, 22 + i * 18, -45, 45);
        p.Stroke(P::kBlue, 5);
    }
}

// The round icons of the buttons, each by its own painter.
struct IconPainter {
    // The sprite's name, passed to the library unchanged.
    const char* name;
    // A plain function pointer, which allows the table to be a constant; a painter that needs a
    // captured value cannot go in here.
    void (*paint)(Painter&);
};
// The count must match the entries: one too many does not compile, and a missing one would leave
// an empty entry whose null name becomes a string in RegisterArt.
constexpr std::array<IconPainter, 15> kIconPainters{{
    {"iconStore", PaintIconStore},
    {"iconEmpl", PaintIconEmpl},
    {"iconUpgrade", PaintIconUpgrade},
    {"iconDogam", PaintIconDogam},
    {"iconShop", PaintIconShop},
    {"iconSettings", PaintIconSettings},
    {"iconAttend", PaintIconAttend},
    {"iconRoulette", PaintIconRoulette},
    {"iconRainbow", PaintIconRainbow},
    {"iconGame", PaintIconGame},
    {"iconBait", PaintIconBait},
    {"iconTimer", PaintIconTimer},
    {"iconLevelUp", PaintIconLevelUp},
    {"iconMusic", PaintIconMusic},
    {"iconSound", PaintIconSound},
}};

// ---- Roulette and mini game ---------------------------------------------------------------

void PaintWheel(Painter& p) {
    // Rim and hub only; the segments underneath are coloured by the roulette screen.
    const double c = p.width() / 2.0;
    p.Circle(c, c, 250);
    // The rim is the area between radii 250 and 212, cut out by the even-odd rule as in
    // PaintPortraitFrame, so the segments show through the middle.
    p.Circle(c, c, 212);
    cairo_set_fill_rule(p.context(), CAIRO_FILL_RULE_EVEN_ODD);
    p.Stroke(P::kInk, 8, true);
    // The gradient is measured from the centre, so only its outer fifth falls on the rim: dark at
    // both edges and bright near radius 227.
    p.Fill(Brush::Radial(c, c, 252, {{0.8, P::kRedDark}, {0.9, P::kRed}, {1, P::kRedDark}}));
    cairo_set_fill_rule(p.context(), CAIRO_FILL_RULE_WINDING);
    p.Circle(c, c, 214);
    p.Stroke(P::kGold, 6);
    for (int i = 0; i < 18; ++i) {
        // Eighteen lamps, 20 degrees apart, on radius 231, the middle of the rim. Eighteen is
        // even, so gold and light gold alternate all the way round.
        const double a = Rad(20 * i);
        const double x = c + 231 * std::cos(a);
        const double y = c + 231 * std::sin(a);
        p.Circle(x, y, 9);
        p.FillStroke(Brush::Radial(x - 3, y - 3, x, y, 10,
                                   {{0, P::kSnow}, {1, i % 2 ? P::kGold : P::kGoldLight}}),
                     P::kInk, 1.5);
    }
    p.Circle(c, c, 44);
    p.FillStroke(Brush::Radial(c - 14, c - 16, c, c, 46,
                               {{0, P::kGoldLight}, {0.7, P::kGold}, {1, P::kGoldDark}}),
                 P::kInk, 4);
    p.Star(c, c, 24, 11, 5);
    p.Fill(P::kSnow);
}

void PaintWheelSegment(Painter& p) {
    // A 60-degree slice with its point at the bottom centre of the picture (the wheel's centre).
    const double r = p.height();
    const double cx = p.width() / 2.0;
    p.MoveTo(cx, r);
    // Centred on -90 degrees, straight up. A 60 degree slice is as wide as its radius, here 255,
    // so it just fits the 256 pixels.
    p.Arc(cx, r, r - 1, -120, -60);
    p.ClosePath();
    // Painted in white and greys to be coloured later. The last argument keeps the path for the
    // white border on the next line.
    p.Fill(
        Brush::Radial(
            cx, r, r,
            {{0, Color::Hex(0xFFFFFF)}, {0.75, Color::Hex(0xF2F2F2)}, {1, Color::Hex(0xD6D6D6)}}),
        true);
    p.Stroke(Color{1, 1, 1, 1}, 3);
}

void PaintWheelPointer(Painter& p) {
    // The tip is at the bottom, (48, 122), and the two sides mirror each other around x 48, the
    // middle of the picture.
    p.MoveTo(48, 122);
    p.CurveTo(30, 80, 10, 60, 10, 40);
    p.Arc(48, 40, 38, 180, 360);
    p.CurveTo(86, 60, 66, 80, 48, 122);
    p.ClosePath();
    p.FillStroke(Brush::Vertical(2, 122, P::Lighten(P::kRed, 0.3f), P::kRedDark), P::kInk, 4);
    p.Circle(48, 40, 16);
    p.FillStroke(P::kGold, P::kInk, 2.5);
    p.Ellipse(34, 22, 10, 6);
    p.Fill(Color{1, 1, 1, 0.6f});
}

void PaintMiniGameBar(Painter& p) {
    const double w = p.width();
    p.RoundedRect(2, 6, w - 4, 52, 26);
    p.FillStroke(P::kWaterDeep, P::kInk, 2);
    p.RoundedRect(10, 14, w - 20, 36, 18);
    p.Fill(Brush::Vertical(14, 50, Color::Hex(0x3B78AB), Color::Hex(0x5FA8DA)));
    p.Gloss(18, 16, w - 36, 12, 6, 0.35f);
}

void PaintMarker(Painter& p) {
    // The bar runs from x 11 to 21 and the tip of the triangle is at 16, so both are centred in
    // the 32 pixels; moving one alone would put the marker off its place.
    p.RoundedRect(11, 14, 10, 78, 5);
    p.FillStroke(P::kSnow, P::kInk, 2);
    p.Polygon({{2, 2}, {30, 2}, {16, 22}});
    p.FillStroke(P::kRed, P::kInk, 2);
}

}  // namespace

// Gives every sprite its name, its size in pixels and its nine-slice border, 0 where the picture
// is not cut. The names are plain text, so a changed one has to be changed wherever the sprite is
// asked for.
void RegisterArt(engine::SpriteLibrary& sprites) {
    const auto add = [&sprites](const std::string& name, int w, int h, int border, auto paint) {
        // Painters arrive as functions or as lambdas, each of its own type; the wrapper turns them
        // into the one type that is passed on.
        AddPainted(sprites, name, w, h, border, std::function<void(Painter&)>(paint));
    };

    FishArt::Register(sprites);
    FigureArt::Register(sprites);

    add("gold", 128, 128, 0, PaintCoin);
    add("dia", 128, 128, 0, PaintGem);
    add("ice", 128, 128, 0, PaintIceCube);
    add("rainbowFish", 128, 128, 0, FishArt::PaintRainbowIcon);
    add("exp", 128, 128, 0, [](Painter& p) {
        PaintStar(p, Color::Hex(0xC8F4FF), Color::Hex(0x4FC3F0), Color::Hex(0x2C7FD0));
    });
    add("star", 128, 128, 0,
        [](Painter& p) { PaintStar(p, P::kGoldLight, P::kGold, P::kGoldDark); });
    for (int w = 0; w <= 4; ++w) {
        // The number is captured by value, so each painter keeps its own after the loop has moved
        // on.
        add("weather" + std::to_string(w), 128, 128, 0, [w](Painter& p) { PaintWeather(p, w); });
    }

    add("hole", 192, 128, 0, PaintHole);
    add("holeLocked", 192, 128, 0, PaintHoleLocked);
    // Set 4 pixels above the middle because the lock hangs lower than its origin: the ink reaches
    // from about y 4 to 90 of the 96.
    add("lock", 96, 96, 0, [](Painter& p) { PaintLock(p, 48, 44, 1.0); });
    add("pileSlot", 96, 48, 0, PaintPileSlot);
    add("iceField", 512, 512, 0, PaintIceField);
    add("sky", 16, 512, 0, PaintSky);
    add("shop", 512, 384, 0, PaintShop);
    add("counter", 512, 128, 0, PaintCounter);
    add("snowBank", 256, 128, 0, PaintSnowBank);
    add("tree", 160, 240, 0, PaintTree);
    add("box", 128, 128, 0, [](Painter& p) { PaintBox(p, false); });
    add("boxSelected", 128, 128, 0, [](Painter& p) { PaintBox(p, true); });
    add("boxLocked", 128, 128, 0, [](Painter& p) { PaintBoxLocked(p, false); });
    add("boxLockedSelected", 128, 128, 0, [](Painter& p) { PaintBoxLocked(p, true); });

    // A border of 32 on 96 pixels leaves a middle of 32 to stretch; the corners keep their size.
    add("panel", 96, 96, 32,
        [](Painter& p) { PaintPanel(p, P::kPanel, Color::Hex(0x6E9CC8), Color::Hex(0xB7D3EA)); });
    add("panelDark", 96, 96, 32, [](Painter& p) {
        PaintPanel(p, P::kPanelDark, P::kInk, Color{0.05f, 0.12f, 0.22f, 0.9f});
    });
    add("panelWood", 96, 96, 32,
        [](Painter& p) { PaintPanel(p, P::kWood, P::kInk, P::kWoodDark); });
    add("button", 96, 96, 32,
        [](Painter& p) { PaintButton(p, P::kSnowShade, Color::Hex(0x9DB9D3)); });
    add("buttonGreen", 96, 96, 32, [](Painter& p) { PaintButton(p, P::kGreen, P::kGreenDark); });
    add("buttonBlue", 96, 96, 32, [](Painter& p) { PaintButton(p, P::kBlue, P::kBlueDark); });
    add("buttonRed", 96, 96, 32, [](Painter& p) { PaintButton(p, P::kRed, P::kRedDark); });
    add("buttonGold", 96, 96, 32, [](Painter& p) { PaintButton(p, P::kGold, P::kGoldDark); });
    // A price button whose price cannot be paid: the greys of a switched-off green button.
    add("buttonGrey", 96, 96, 32,
        [](Painter& p) { PaintButton(p, Color::Hex(0xAFAFAF), Color::Hex(0x929292)); });
    add("close", 96, 96, 0, PaintClose);
    add("dot", 48, 48, 0, PaintDot);
    add("arrow", 128, 128, 0, PaintArrow);
    add("gaugeBack", 96, 32, 14, PaintGaugeBack);
    add("gaugeFill", 96, 32, 14, PaintGaugeFill);
    add("badge", 128, 128, 0, PaintBadge);
    add("portraitFrame", 160, 160, 0, PaintPortraitFrame);
    add("portraitBack", 160, 160, 0, PaintPortraitBack);
    add("bubble", 128, 128, 48, PaintBubble);
    add("tab", 96, 64, 26, PaintTab);
    add("check", 96, 96, 0, PaintCheck);

    // The icons share one size and are not cut, so a new one needs only its painter and a line in
    // the table.
    for (const IconPainter& icon : kIconPainters) add(icon.name, 128, 128, 0, icon.paint);

    add("wheel", 512, 512, 0, PaintWheel);
    add("wheelSegment", 256, 256, 0, PaintWheelSegment);
    add("wheelPointer", 96, 128, 0, PaintWheelPointer);
    add("miniGameBar", 512, 64, 0, PaintMiniGameBar);
    add("marker", 32, 96, 0, PaintMarker);
}

}  // namespace icefish

/*
 * Draws each fish as vector shapes laid out around one horizontal centre line, nose to the left
 * and tail to the right. A kind number is first turned into a Look, a plain record of shape,
 * colours and flags, and the painting helpers read that record and hold no state of their own. The
 * picture is built from back to front: halo, tail, fins, body, markings clipped to the body,
 * outline, then the head. Register ties the kinds to sprite names, while the emblem and the
 * rainbow icon are separate pictures, of which only the icon reuses the fish helpers.
 */
#include "art/FishArt.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "art/Painter.h"
#include "art/Palette.h"
#include "engine/SpriteLibrary.h"

namespace icefish::FishArt {

namespace {

namespace P = Palette;
using engine::Color;

// The shape picks the outline in BodyPath and also steers fins, tail root and head. Puffer and
// Flat are drawn around fixed centres, so their outlines ignore nose and tailBase.
enum class Body { Slim, Deep, Puffer, Flat, Diamond };
enum class Tail { Forked, Round, Square, Fan };
// A fish carries one marking. PaintMarks draws it while the body clip is active.
enum class Mark {
    None,
    Stripe,
    DarkStripe,
    Spots,
    Bars,
    Waves,
    Scales,
    Moon,
    Heart,
    Flake,
    Seeds,
    Shoulder
};

// LookOf fills the first eight fields by position, from body to markColor. Reordering them or
// inserting one among them would shift values into the wrong fields, so new fields belong at the
// end with a default.
struct Look {
    Body body = Body::Slim;
    double height = 20;  // half the body height
    Color back;
    Color belly;
    Color fin;
    Tail tail = Tail::Forked;
    Mark mark = Mark::None;
    Color markColor;
    bool spiny = false;    // a spiky dorsal fin
    bool glow = false;     // the weather fish shine a little
    bool rainbow = false;  // the rainbow kinds shimmer
    double nose = 12;      // x of the nose
    double tailBase = 94;  // x where the tail starts
};

// Kinds without a case of their own, zero and negatives included, get the default look, so an
// unknown number still paints a fish.
Look LookOf(int kind) {
    const auto c = [](unsigned hex) { return Color::Hex(hex); };
    Look k;
    switch (kind) {
        case 1:  // Anchovy
            // Assigning the whole record also resets spiny, nose and tailBase to their defaults.
            // Changes to those must therefore follow this assignment, as the nose does here.
            k = {Body::Slim,  13,           c(0x4C7FAE),  c(0xEAF2F8),
                 c(0x8DB3D3), Tail::Forked, Mark::Stripe, c(0xF4FBFF)};
            k.nose = 18;
            break;
        case 2:  // Smelt
            k = {Body::Slim,  15,           c(0x6FAE8E),  c(0xEFF8F0),
                 c(0xA9D4BC), Tail::Forked, Mark::Stripe, c(0xE4F3FA)};
            break;
        case 3:  // Minnow
            k = {Body::Slim,  18,          c(0x8C8A52),      c(0xF3E7C6),
                 c(0xB9B07A), Tail::Round, Mark::DarkStripe, c(0x4F4A2C)};
            // Moving both ends in makes a shorter fish: from 20 to 90 is 70 units, against 82 with
            // the default 12 to 94.
            k.nose = 20;
            k.tailBase = 90;
            break;
        case 4:  // Shad
            k = {Body::Deep,  26,           c(0x3D6C9E),    c(0xF1F4F9),
                 c(0x9FB7CF), Tail::Forked, Mark::Shoulder, c(0x27405E)};
            break;
        case 5:  // Mackerel
            k = {Body::Slim,  20,           c(0x2E8A8A), c(0xF1F6F4),
                 c(0x5EA6A3), Tail::Forked, Mark::Waves, c(0x1C4E57)};
            break;
        case 6:  // Trout
            k = {Body::Slim,  22,           c(0x6F8B4A), c(0xF6EBD6),
                 c(0x9EAF74), Tail::Square, Mark::Spots, c(0x3A3A24)};
            break;
        case 7:  // Rockfish
            k = {Body::Deep,  26,           c(0xE0553A), c(0xFBC09A),
                 c(0xF08A5A), Tail::Square, Mark::Bars,  c(0xB83A25)};
            k.spiny = true;
            break;
        case 8:  // Salmon
            k = {Body::Slim,  22,           c(0x5A7A9C), c(0xFF9F88),
                 c(0x8EA3B9), Tail::Forked, Mark::Spots, c(0x2B3C52)};
            break;
        case 9:  // Bluemoon
            k = {Body::Deep,  25,        c(0x2B49C4), c(0x8BBBFF),
                 c(0x5C86F2), Tail::Fan, Mark::Moon,  c(0xFFE36B)};
            break;
        case 10:  // Redscale
            k = {Body::Deep,  24,        c(0xD8343A),  c(0xFF9F7E),
                 c(0xFFC94A), Tail::Fan, Mark::Scales, c(0x9E1F2B)};
            break;
        case 11:  // Goldtail
            k = {Body::Slim,  22,        c(0xE8E4D4), c(0xFFFFFF),
                 c(0xFFC531), Tail::Fan, Mark::None,  c(0xFFC531)};
            break;
        case 12:  // Blackfin
            k = {Body::Slim,  22,           c(0x8C9BAE),  c(0xF4F7FA),
                 c(0x23272F), Tail::Forked, Mark::Stripe, c(0xDDE6F0)};
            k.spiny = true;
            break;
        case 13:  // Filefish
            k = {Body::Diamond, 32,          c(0xBFCB4C), c(0xEFF3B5),
                 c(0xE9A93A),   Tail::Round, Mark::Spots, c(0x3D7FD6)};
            break;
        case 14:  // Flatfish
            k = {Body::Flat,  30,          c(0xB79A6C), c(0xE3CFA6),
                 c(0xD1B98A), Tail::Round, Mark::Spots, c(0x7F6440)};
            break;
        case 15:  // Halibut
            k = {Body::Flat,  33,           c(0x6E6A4E), c(0xA8A27C),
                 c(0x8F8A66), Tail::Forked, Mark::Spots, c(0xD9D3AE)};
            break;
        case 16:  // Blowfish
            k = {Body::Puffer, 34,          c(0xF2C94C), c(0xFFF4C4),
                 c(0xF5A93A),  Tail::Round, Mark::Spots, c(0x9C6A2A)};
            break;
        case 17:  // Blackblow
            k = {Body::Puffer, 34,          c(0x343A46), c(0x8E97A6),
                 c(0x4D5566),  Tail::Round, Mark::Spots, c(0xF4F7FA)};
            break;
        case 18:  // Mudblow
            k = {Body::Puffer, 34,          c(0x7D5E40), c(0xD8BE98),
                 c(0xA07A52),  Tail::Round, Mark::Spots, c(0x4E3824)};
            break;
        case 19:  // Orangee
            k = {Body::Deep,  25,        c(0xFF8A1F),  c(0xFFE3A6),
                 c(0xFFB347), Tail::Fan, Mark::Stripe, c(0xFFF3D6)};
            break;
        case 20:  // Greentea
            k = {Body::Deep,  25,        c(0x5FAE52), c(0xE6F6C6),
                 c(0x9BD07E), Tail::Fan, Mark::Flake, c(0xF6FFE8)};
            break;
        case 21:  // Valentine
            k = {Body::Deep,  25,        c(0xFF5C96), c(0xFFD3E3),
                 c(0xFF8DB8), Tail::Fan, Mark::Heart, c(0xE0164F)};
            break;
        case 22:  // Snowwhite
            k = {Body::Deep,  25,        c(0xF4F9FF), c(0xFFFFFF),
                 c(0xA9DDF8), Tail::Fan, Mark::Flake, c(0x8ED3F5)};
            break;
        default:  // Raspberry
            k = {Body::Deep,  25,        c(0xCC2D66), c(0xFF9DBE),
                 c(0x8FD16A), Tail::Fan, Mark::Seeds, c(0xFFE0EC)};
            break;
    }
    // These flags are set after the switch because the assignment in each case would wipe them.
    k.glow = kind >= 9 && kind <= 18;
    k.rainbow = kind >= 19;
    return k;
}

// The y of the centre line that the fish helpers mirror their shapes around.
constexpr double kCy = 50;
// Width of the final body outline. Tails and most fins are inked at half of it, so the body stands
// out.
constexpr double kLine = 3.2;

// The body outline as a closed path.
void BodyPath(Painter& p, const Look& k) {
    // This only builds the path and paints nothing. Callers call it again before each fill, clip
    // or stroke that needs the outline.
    const double n = k.nose;
    const double t = k.tailBase;
    const double h = k.height;
    const double len = t - n;
    switch (k.body) {
        case Body::Puffer:
            // With a half height of 34 the circle covers x 24 to 92 and y 16 to 84, which leaves
            // room for the spines that PaintFins puts around it.
            p.Circle(58, kCy, h);
            return;
        case Body::Flat:
            p.Ellipse(56, kCy, 42, h);
            return;
        case Body::Diamond:
            // The path starts at the nose, runs over the back to the tail root and returns along
            // the belly. With height 32 the back peaks at y 18, and the tail root is 14 high.
            p.MoveTo(n + 4, kCy + 2);
            p.CurveTo(n + 14, kCy - h * 0.6, 46, kCy - h, 56, kCy - h);
            p.CurveTo(70, kCy - h * 0.9, t - 6, kCy - 10, t, kCy - 7);
            p.LineTo(t, kCy + 7);
            p.CurveTo(t - 6, kCy + 10, 70, kCy + h * 0.9, 56, kCy + h);
            p.CurveTo(46, kCy + h, n + 14, kCy + h * 0.5, n + 4, kCy + 2);
            p.ClosePath();
            return;
        case Body::Deep:
        case Body::Slim: {
            // Half the height of the tail root. The hump below is the share of the body length at
            // which the back peaks: a Deep fish from 12 to 94 peaks at 12 + 82 * 0.35 = 40.7.
            const double ht = k.body == Body::Deep ? 8 : 6;
            const double hump = k.body == Body::Deep ? 0.35 : 0.4;
            p.MoveTo(n, kCy + 1);
            p.CurveTo(n + 1, kCy - h * 0.7, n + len * hump * 0.5, kCy - h, n + len * hump, kCy - h);
            p.CurveTo(n + len * 0.75, kCy - h, t - 8, kCy - ht - 2, t, kCy - ht);
            p.LineTo(t, kCy + ht);
            // The belly reaches only 0.95 of the half height, so it is slightly flatter than the
            // back. PaintFins uses the same factor to place the belly fin.
            p.CurveTo(t - 8, kCy + ht + 2, n + len * 0.7, kCy + h * 0.95, n + len * 0.4,
                      kCy + h * 0.95);
            p.CurveTo(n + len * 0.15, kCy + h * 0.95, n + 1, kCy + h * 0.6, n, kCy + 1);
            p.ClosePath();
            return;
        }
    }
}

// Callers pass the top and bottom of the shape they fill, so the whole colour run falls on it. For
// rainbow kinds the fin colour plays no part here.
Brush FinBrush(const Look& k, double y0, double y1) {
    if (k.rainbow) {
        return Brush::Linear(0, y0, 0, y1,
                             {{0, P::kRainbow[0]},
                              {0.25, P::kRainbow[2]},
                              {0.5, P::kRainbow[3]},
                              {0.75, P::kRainbow[4]},
                              {1, P::kRainbow[5]}});
    }
    return Brush::Vertical(y0, y1, P::Lighten(k.fin, 0.25f), k.fin);
}

void PaintTail(Painter& p, const Look& k) {
    // The root starts 4 units inside the rear edge of the body, which is painted later and hides
    // the join. The puffer ends at 92 and the flat body at 98, hence 88 and 94.
    double t = k.tailBase - 4;
    if (k.body == Body::Puffer) t = 88;
    if (k.body == Body::Flat) t = 94;
    const double tip = 124;
    // Half the tail height. Fan is tested first, so a fan tail gets 30 whatever the body.
    const double spread = k.tail == Tail::Fan ? 30 : (k.body == Body::Slim ? 22 : 26);
    switch (k.tail) {
        case Tail::Forked:
            p.MoveTo(t, kCy - 5);
            p.CurveTo(t + 10, kCy - 12, tip - 8, kCy - spread, tip, kCy - spread - 2);
            // Control points 10 units inside the tip pull the rear edge inwards. Halfway down it
            // lies at 124 - 7.5 = 116.5, which makes the fork.
            p.CurveTo(tip - 10, kCy - 8, tip - 10, kCy + 8, tip, kCy + spread + 2);
            p.CurveTo(tip - 8, kCy + spread, t + 10, kCy + 12, t, kCy + 5);
            p.ClosePath();
            break;
        case Tail::Round:
            p.MoveTo(t, kCy - 4);
            p.CurveTo(t + 12, kCy - spread, tip, kCy - spread, tip, kCy);
            p.CurveTo(tip, kCy + spread, t + 12, kCy + spread, t, kCy + 4);
            p.ClosePath();
            break;
        case Tail::Square:
            p.MoveTo(t, kCy - 5);
            p.CurveTo(t + 10, kCy - 10, tip - 6, kCy - spread, tip - 2, kCy - spread);
            p.CurveTo(tip + 2, kCy - 8, tip + 2, kCy + 8, tip - 2, kCy + spread);
            p.CurveTo(tip - 6, kCy + spread, t + 10, kCy + 10, t, kCy + 5);
            p.ClosePath();
            break;
        case Tail::Fan:
            p.MoveTo(t, kCy - 4);
            p.CurveTo(t + 8, kCy - 14, tip - 12, kCy - spread - 4, tip, kCy - spread);
            p.CurveTo(tip - 6, kCy - 14, tip + 2, kCy - 4, tip - 4, kCy);
            p.CurveTo(tip + 2, kCy + 4, tip - 6, kCy + 14, tip, kCy + spread);
            p.CurveTo(tip - 12, kCy + spread + 4, t + 8, kCy + 14, t, kCy + 4);
            p.ClosePath();
            break;
    }
    p.FillStroke(FinBrush(k, kCy - spread, kCy + spread), P::kInk, kLine * 0.5);
    // Fin rays.
    for (int i = -2; i <= 2; ++i) {
        // The rays spread from 2 units apart at the root to a third of the tail's half height at
        // the end. They stop at x 116, just before the notch of a forked tail. One stroke after
        // the loop paints all five, so the transparent ink does not build up where they meet.
        p.MoveTo(t + 6, kCy + i * 2);
        p.LineTo(tip - 8, kCy + i * spread * 0.33);
    }
    p.Stroke(Color{0, 0, 0, 0.15f}, 1.5);
}

void PaintFins(Painter& p, const Look& k) {
    // Fins are painted before the body, so their bases may reach into it and get covered. Flat and
    // Puffer have their own fins and return early.
    const double h = k.height;
    if (k.body == Body::Flat) {
        // A frill of fin all around the flat body.
        p.Ellipse(56, kCy, 48, h + 7);
        p.FillStroke(FinBrush(k, kCy - h - 7, kCy + h + 7), P::kInk, kLine * 0.5);
        return;
    }
    if (k.body == Body::Puffer) {
        for (int i = 0; i < 16; ++i) {
            // Sixteen steps of 22.5 degrees close the circle, and the 8 turns the whole ring. Each
            // spine has its base 2 units inside the edge, so no gap shows, and its tip 9 outside:
            // radii 32 and 43 for a half height of 34.
            const double a = (22.5 * i + 8) * std::numbers::pi / 180.0;
            const double ca = std::cos(a), sa = std::sin(a);
            const double r = h;
            p.Polygon(
                {{static_cast<float>(58 + (r - 2) * std::cos(a - 0.12)),
                  static_cast<float>(kCy + (r - 2) * std::sin(a - 0.12))},
                 {static_cast<float>(58 + (r + 9) * ca), static_cast<float>(kCy + (r + 9) * sa)},
                 {static_cast<float>(58 + (r - 2) * std::cos(a + 0.12)),
                  static_cast<float>(kCy + (r - 2) * std::sin(a + 0.12))}});
        }
        p.FillStroke(P::Lighten(k.belly, 0.2f), P::kInk, kLine * 0.45);
        p.MoveTo(52, kCy - h + 2);
        p.CurveTo(58, kCy - h - 12, 72, kCy - h - 10, 76, kCy - h + 6);
        p.ClosePath();
        p.FillStroke(FinBrush(k, kCy - h - 12, kCy - h + 6), P::kInk, kLine * 0.5);
        return;
    }
    const double top = kCy - h;
    // The x that the fins are placed around: the peak of the back for Diamond, otherwise 45
    // percent of the body length, which is 48.9 for a fish from 12 to 94.
    const double mid = k.body == Body::Diamond ? 56 : k.nose + (k.tailBase - k.nose) * 0.45;
    // Dorsal fin.
    if (k.body == Body::Diamond) {
        // Two closed shapes in one path: a single spike, then a long low fin that runs towards the
        // tail.
        p.MoveTo(48, top + 4);
        p.LineTo(50, top - 14);
        p.LineTo(55, top + 2);
        p.ClosePath();
        p.MoveTo(60, top + 2);
        p.CurveTo(72, top - 6, 84, top + 8, 90, kCy - 6);
        p.LineTo(70, kCy - 10);
        p.ClosePath();
    } else if (k.spiny) {
        p.MoveTo(mid - 20, top + 5);
        for (int i = 0; i < 5; ++i) {
            // Peaks stand 9 units apart and alternate between 13 and 11 above the back. The
            // valleys stay 2 above it, so the spikes remain joined by a strip of fin.
            p.LineTo(mid - 16 + i * 9, top - 13 + (i % 2) * 2);
            p.LineTo(mid - 12 + i * 9, top - 2);
        }
        p.LineTo(mid + 28, top + 6);
        p.ClosePath();
    } else {
        p.MoveTo(mid - 14, top + 4);
        p.CurveTo(mid - 6, top - 14, mid + 10, top - 14, mid + 20, top + 4);
        p.ClosePath();
    }
    p.FillStroke(FinBrush(k, top - 14, top + 4), P::kInk, kLine * 0.5);
    // Belly fin.
    const double bottom = kCy + h * 0.95;
    p.MoveTo(mid + 4, bottom - 4);
    p.CurveTo(mid + 8, bottom + 10, mid + 22, bottom + 10, mid + 28, bottom - 6);
    p.ClosePath();
    p.FillStroke(FinBrush(k, bottom - 4, bottom + 10), P::kInk, kLine * 0.5);
}

// Eye (and a second one for flatfish, which carry both on the upper side).
void PaintEye(Painter& p, double x, double y, double r) {
    // Pupil and highlight sit left of the centre, so the fish looks the way it swims. For r = 7
    // the pupil reaches 1.26 + 4.34 = 5.6 to the left and stays within the white.
    p.Circle(x, y, r);
    p.FillStroke(P::kSnow, P::kInk, 1.6);
    p.Circle(x - r * 0.18, y + r * 0.05, r * 0.62);
    p.Fill(P::kInk);
    p.Circle(x - r * 0.38, y - r * 0.25, r * 0.25);
    p.Fill(P::kSnow);
}

// Call this only while the clip is set to the body. Several marks run past the outline on purpose,
// such as the stripe that ends 2 units behind the tail base, and would otherwise spill onto the
// background.
void PaintMarks(Painter& p, const Look& k) {
    const double n = k.nose;
    const double t = k.tailBase;
    const double h = k.height;
    const Color c = k.markColor;
    switch (k.mark) {
        case Mark::None:
            break;
        case Mark::Stripe:
            p.MoveTo(n + 18, kCy + 1);
            p.CurveTo(n + 40, kCy - 3, t - 20, kCy - 1, t + 2, kCy);
            p.Stroke(P::WithAlpha(c, 0.9f), 4.5);
            break;
        case Mark::DarkStripe:
            p.MoveTo(n + 20, kCy);
            p.LineTo(t + 2, kCy);
            p.Stroke(P::WithAlpha(c, 0.7f), 5);
            break;
        case Mark::Shoulder:
            p.Circle(n + 30, kCy - h * 0.3, 4.5);
            p.Circle(n + 40, kCy - h * 0.35, 3);
            p.Fill(P::WithAlpha(c, 0.8f));
            break;
        case Mark::Waves:
            for (int i = 0; i < 6; ++i) {
                const double x = n + 26 + i * 10;
                p.MoveTo(x, kCy - h + 2);
                p.CurveTo(x + 6, kCy - h * 0.6, x - 2, kCy - h * 0.4, x + 4, kCy - 4);
            }
            p.Stroke(P::WithAlpha(c, 0.8f), 3);
            break;
        case Mark::Bars:
            for (int i = 0; i < 4; ++i) {
                // Four bars, 14 units apart, each leaning 4 units towards the nose at its lower
                // end.
                const double x = n + 30 + i * 14;
                p.MoveTo(x, kCy - h);
                p.LineTo(x - 4, kCy + h * 0.3);
            }
            p.Stroke(P::WithAlpha(c, 0.55f), 6);
            break;
        case Mark::Spots: {
            // Each entry holds the place along the body from 0 to 1, the offset from the centre
            // line in half heights, and the radius. On a fish from 12 to 94 with height 22, the
            // first spot lands at x 40.7, y 40.1.
            static constexpr std::array<std::array<double, 3>, 12> kSpots = {{{0.35, -0.45, 2.6},
                                                                              {0.5, -0.6, 2.2},
                                                                              {0.62, -0.35, 2.8},
                                                                              {0.75, -0.5, 2.0},
                                                                              {0.45, -0.15, 2.0},
                                                                              {0.85, -0.25, 2.2},
                                                                              {0.55, 0.1, 2.4},
                                                                              {0.3, 0.2, 1.8},
                                                                              {0.7, 0.25, 2.0},
                                                                              {0.4, 0.45, 2.2},
                                                                              {0.6, 0.5, 1.8},
                                                                              {0.25, -0.2, 1.6}}};
            // The round bodies do not follow nose and tailBase, so their spots use a fixed span
            // from 20 to 96 and are 1.4 times larger.
            const bool round = k.body == Body::Puffer || k.body == Body::Flat;
            const double x0 = round ? 20 : n;
            const double x1 = round ? 96 : t;
            for (const auto& s : kSpots) {
                if (k.body == Body::Slim && s[1] > 0.15 && c.r > 0.3f)
                    continue;  // keep bellies light
                p.Circle(x0 + (x1 - x0) * s[0], kCy + h * s[1], s[2] * (round ? 1.4 : 1.0));
            }
            p.Fill(P::WithAlpha(c, 0.85f));
            break;
        }
        case Mark::Scales:
            for (int row = -1; row <= 1; ++row) {
                for (int i = 0; i < 5; ++i) {
                    // The outer rows shift by about half the spacing so the scales interlock. The
                    // test is against zero because -1 % 2 is -1 in C++, and a comparison with 1
                    // would miss the upper row.
                    const double x = n + 34 + i * 11 + (row % 2 != 0 ? 5 : 0);
                    const double y = kCy + row * 10;
                    // Starting a new subpath keeps a line from being drawn from the previous scale
                    // to this one.
                    p.MoveTo(x + 5, y - 5);
                    p.Arc(x, y, 6, -60, 90);
                }
            }
            p.Stroke(P::WithAlpha(c, 0.6f), 2);
            break;
        case Mark::Moon:
            p.Circle(n + 46, kCy - 2, 11);
            p.Circle(n + 51, kCy - 6, 10);
            cairo_set_fill_rule(p.context(), CAIRO_FILL_RULE_EVEN_ODD);
            p.Save();
            p.Circle(n + 46, kCy - 2, 11);
            p.Clip();
            p.Circle(n + 46, kCy - 2, 11);
            p.Circle(n + 51, kCy - 6, 10);
            p.Fill(c);
            p.Restore();
            // The even-odd rule was set before Save, so Restore keeps it. It has to be put back by
            // hand, or overlapping shapes in later fills would show holes.
            cairo_set_fill_rule(p.context(), CAIRO_FILL_RULE_WINDING);
            p.NewPath();
            p.Star(n + 64, kCy - 12, 4, 1.5, 4);
            p.Star(n + 70, kCy + 8, 3, 1, 4);
            p.Fill(c);
            break;
        case Mark::Heart:
            p.MoveTo(n + 50, kCy + 10);
            p.CurveTo(n + 34, kCy, n + 40, kCy - 14, n + 50, kCy - 6);
            p.CurveTo(n + 60, kCy - 14, n + 66, kCy, n + 50, kCy + 10);
            p.ClosePath();
            p.FillStroke(c, P::kSnow, 1.2);
            break;
        case Mark::Flake:
            for (int i = 0; i < 3; ++i) {
                // Each line runs through the centre, so three of them at 60 degree steps give six
                // arms of length 9.
                const double a = (90 + 60 * i) * std::numbers::pi / 180.0;
                p.MoveTo(n + 50 - 9 * std::cos(a), kCy - 9 * std::sin(a));
                p.LineTo(n + 50 + 9 * std::cos(a), kCy + 9 * std::sin(a));
            }
            p.Stroke(c, 3);
            break;
        case Mark::Seeds:
            for (int row = -1; row <= 1; ++row) {
                for (int i = 0; i < 4; ++i) {
                    // The outer rows move by 6, half the spacing of 12, which staggers the seeds.
                    p.Ellipse(n + 32 + i * 12 + (row != 0 ? 6 : 0), kCy + row * 11, 1.8, 2.6);
                }
            }
            p.Fill(P::WithAlpha(c, 0.9f));
            break;
    }
}

}  // namespace

// The order of the steps matters, since each one covers part of what came before.
void Paint(Painter& p, int kind) {
    const Look k = LookOf(kind);
    if (k.glow) {
        // The ellipse spans the full width of 128, while the gradient fades to nothing at radius
        // 62, so the halo has no hard edge at the sides.
        p.Ellipse(64, kCy, 64, 46);
        const Color g = P::Lighten(k.fin, 0.3f);
        p.Fill(Brush::Radial(
            64, kCy, 62,
            {{0, P::WithAlpha(g, 0.55f)}, {0.6, P::WithAlpha(g, 0.25f)}, {1, P::WithAlpha(g, 0)}}));
    }
    if (k.rainbow) {
        p.Ellipse(64, kCy, 64, 46);
        p.Fill(Brush::Radial(
            64, kCy, 62,
            {{0, Color{1, 1, 1, 0.7f}}, {0.6, Color{1, 0.9f, 1, 0.3f}}, {1, Color{1, 1, 1, 0}}}));
    }
    PaintTail(p, k);
    PaintFins(p, k);

    BodyPath(p, k);
    p.FillStroke(Brush::Vertical(kCy - k.height, kCy + k.height, k.back, k.belly), P::kInk,
                 kLine * 0.5);
    // From here to Restore, everything is confined to the body outline.
    p.Save();
    BodyPath(p, k);
    p.Clip();
    // A lighter belly, the markings, then a rainbow sheen for the top kinds.
    p.Ellipse(56, kCy + k.height * 0.9, 60, k.height * 0.65);
    p.Fill(P::WithAlpha(k.belly, 0.7f));
    PaintMarks(p, k);
    if (k.rainbow) {
        // PaintAll has no shape of its own, so the clip alone keeps the sheen on the fish. It
        // comes after the markings and tints them too.
        p.PaintAll(Brush::Linear(20, 20, 100, 80,
                                 {{0.0, P::WithAlpha(P::kRainbow[0], 0)},
                                  {0.3, P::WithAlpha(P::kRainbow[1], 0.35f)},
                                  {0.45, P::WithAlpha(P::kRainbow[2], 0.4f)},
                                  {0.6, P::WithAlpha(P::kRainbow[3], 0.35f)},
                                  {0.75, P::WithAlpha(P::kRainbow[4], 0.35f)},
                                  {1.0, P::WithAlpha(P::kRainbow[5], 0)}}));
    }
    p.Ellipse(50, kCy - k.height * 0.55, 30, k.height * 0.28);
    p.Fill(Color{1, 1, 1, 0.35f});
    p.Restore();
    // The outline waits until the clip is lifted, because the clip would cut off the outer half of
    // the stroke. It also covers the edges of the clipped paint.
    BodyPath(p, k);
    p.Stroke(P::kInk, kLine);

    // Head details: gill, side fin, eye, mouth.
    const bool round = k.body == Body::Puffer || k.body == Body::Flat;
    // Round bodies have no usable nose position, so their eye sits at a fixed x. On the others it
    // follows the nose: 26 for the default nose of 12.
    const double eyeX = round ? 34 : k.nose + 14;
    const double eyeY =
        k.body == Body::Flat ? kCy - k.height * 0.45 : kCy - (round ? 8 : k.height * 0.3);
    // Slim fish with a half height below 16 get a smaller eye, so it does not fill the head.
    const double eyeR = round ? 8 : (k.height < 16 ? 5.5 : 7);
    if (!round) {
        // Angles from 120 to 240 take the left side of the circle, so the gill bulges towards the
        // nose. Its radius grows with the body height.
        p.Arc(k.nose + 28, kCy, k.height * 0.55, 120, 240);
        p.Stroke(Color{0.12f, 0.2f, 0.34f, 0.45f}, 2.2);
        p.MoveTo(k.nose + 32, kCy + 4);
        p.CurveTo(k.nose + 40, kCy + 2, k.nose + 48, kCy + 6, k.nose + 50, kCy + 12);
        p.CurveTo(k.nose + 42, kCy + 14, k.nose + 36, kCy + 10, k.nose + 32, kCy + 4);
        p.ClosePath();
        p.FillStroke(FinBrush(k, kCy, kCy + 14), P::Darken(k.fin, 0.3f), 0.8);
    }
    PaintEye(p, eyeX, eyeY, eyeR);
    // The second eye is drawn after the first, higher, further back and 15 percent smaller.
    if (k.body == Body::Flat) PaintEye(p, eyeX + 10, eyeY - 8, eyeR * 0.85);
    const double mouthX = round ? 24 : k.nose + 4;
    const double mouthY = round ? kCy + 6 : kCy + 4;
    p.MoveTo(mouthX, mouthY);
    p.CurveTo(mouthX + 2, mouthY + 3, mouthX + 6, mouthY + 3, mouthX + 8, mouthY + 1);
    p.Stroke(P::kInk, 2);
    if (round) {
        // A pale red cheek just behind and below the eye. On a puffer the eye is at 34, 42 and the
        // cheek at 40, 54.
        p.Circle(eyeX + 6, eyeY + 12, 4);
        p.Fill(Color{1, 0.4f, 0.45f, 0.35f});
    }

    if (k.rainbow) {
        // Position and outer radius of each star. They are painted last and unclipped, towards the
        // corners of the picture.
        static constexpr std::array<std::array<double, 3>, 4> kSparkles = {
            {{14, 16, 7}, {110, 14, 6}, {100, 86, 5}, {22, 84, 4}}};
        for (const auto& s : kSparkles) {
            p.Star(s[0], s[1], s[2], s[2] * 0.3, 4);
            p.FillStroke(P::kSnow, P::kGold, 1);
        }
    }
}

// The emblem is drawn around the origin, then moved and scaled, so cx, cy is the origin of the
// drawing. The scale must not be zero, because the outline width is divided by it. Save and
// Restore keep the transform from reaching the caller's later drawing.
void PaintEmblem(Painter& p, double cx, double cy, double scale) {
    p.Save();
    p.Translate(cx, cy);
    p.Scale(scale, scale);
    p.MoveTo(28, 0);
    p.LineTo(52, -20);
    p.CurveTo(46, -6, 46, 6, 52, 20);
    p.ClosePath();
    p.Ellipse(-6, 0, 40, 22);
    // Dividing by the scale cancels the scaling of the stroke: at scale 0.5 the width is 6 units,
    // which come out as 3.
    p.FillStroke(Brush::Vertical(-22, 22, P::Lighten(P::kIceDeep, 0.2f), P::kBlueDark), P::kInk,
                 3 / scale);
    p.Ellipse(-10, -9, 22, 6);
    p.Fill(Color{1, 1, 1, 0.35f});
    p.Circle(-28, -4, 6);
    p.Fill(P::kSnow);
    p.Circle(-29, -4, 3.5);
    p.Fill(P::kInk);
    p.Restore();
}

// The fish helpers centre on y 50, so the shift of 14 brings the fish to 64, the middle of a
// picture 128 high. Kind 22 supplies a Deep body and the rainbow flag, which colours the tail and
// fins as well.
void PaintRainbowIcon(Painter& p) {
    p.Save();
    p.Translate(0, 14);
    Look k = LookOf(22);
    k.back = Color::Hex(0xFFFFFF);
    PaintTail(p, k);
    PaintFins(p, k);
    BodyPath(p, k);
    p.FillStroke(P::kSnow, P::kInk, kLine * 0.5);
    p.Save();
    BodyPath(p, k);
    p.Clip();
    for (std::size_t i = 0; i < P::kRainbow.size(); ++i) {
        // For height 25 each band is 50 / 6 = 8.33 high, and the extra 0.5 lets neighbours overlap
        // so no seam shows. The divisor is fixed at 6, so the bands fill the body exactly only
        // while the palette has six colours.
        p.RoundedRect(0, kCy - k.height + static_cast<double>(i) * (2 * k.height / 6.0), 128,
                      2 * k.height / 6.0 + 0.5, 0);
        p.Fill(P::kRainbow[i]);
    }
    p.Ellipse(50, kCy - k.height * 0.55, 30, k.height * 0.28);
    p.Fill(Color{1, 1, 1, 0.45f});
    p.Restore();
    // The inner Restore has lifted the clip but kept the shift, so outline and eye still line up
    // with the body.
    BodyPath(p, k);
    p.Stroke(P::kInk, kLine);
    PaintEye(p, k.nose + 14, kCy - 7, 7.5);
    p.Restore();
    // The shift is undone by now, so the stars use plain picture coordinates.
    p.Star(20, 22, 10, 3, 4);
    p.Star(108, 108, 8, 2.5, 4);
    p.FillStroke(P::kSnow, P::kGold, 1.2);
}

void Register(engine::SpriteLibrary& sprites) {
    // The upper bound goes with LookOf, where 23 is the default case. A further kind needs a case
    // there and a higher bound here.
    for (int kind = 1; kind <= 23; ++kind) {
        // The callback captures the number by value, so it keeps its own kind after the loop has
        // moved on. The size must match the coordinates in Paint, whose halo spans 0 to 128 and
        // reaches down to 96.
        AddPainted(sprites, "fish" + std::to_string(kind), 128, 96, 0,
                   [kind](Painter& p) { Paint(p, kind); });
    }
}

}  // namespace icefish::FishArt

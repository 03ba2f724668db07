/*
 * Draws the staff and guest characters from simple shapes and adds them to the sprite library. A
 * number is first turned into a Figure, a plain record of hat, colours and flags, and PaintFigure
 * then paints that record from back to front, so the order of its calls decides what covers what.
 * Positions are fixed coordinates on a 160 by 200 canvas with y growing downwards. Shapes gather
 * in the painter's current path until a fill, stroke or clip uses them up. Register passes on
 * functions that hold only a number, so the Figure is built again from it whenever one runs.
 */
#include "art/FigureArt.h"

#include <array>
#include <cmath>
#include <string>

#include "art/Painter.h"
#include "art/Palette.h"
#include "engine/SpriteLibrary.h"

namespace icefish::FigureArt {

namespace {

namespace P = Palette;
using engine::Color;

// A new value needs a case in PaintHat. It may also need a place in the fringe test of PaintFace
// and, like Hood, a layer behind the head in PaintFigure.
enum class Hat { Beanie, Ushanka, Earmuffs, LongHat, Hood, Cap, Headscarf, Chef, Crown };

// The field order matters: Guest fills the first six by position, and hair and skin are both
// Colors, so swapping them would still compile and give wrong faces.
struct Figure {
    Hat hat = Hat::Beanie;
    Color hatColor;
    Color coat;
    Color scarf;
    Color hair;
    Color skin;
    bool beard = false;
    bool glasses = false;
    bool braids = false;
    bool happyEyes = false;  // eyes closed in a smile
    bool goldTrim = false;   // the best employees wear a gold-trimmed coat
    bool apron = false;
    bool gift = false;
    bool cape = false;
    double scale = 1.0;
};

// Centre of the head, shared by hair, face and hat. The body uses literal coordinates around x 80,
// so moving this point alone pulls the head off the neck.
constexpr double kHeadX = 80;
constexpr double kHeadY = 76;
// Hats are drawn with fixed offsets that suit this radius, such as the beanie's 36 to each side,
// so they don't follow a change made here.
constexpr double kHeadR = 36;
// Base outline width, mostly used with a factor: 0.6 gives 1.8 for inner parts, while the coat's
// last outline takes the full 3.
constexpr double kLine = 3.0;

// The employee table and Guest pick skins and hair by index, so reordering either array recolours
// existing characters.
const std::array<Color, 5> kSkins = {Color::Hex(0xFFD9BF), Color::Hex(0xF4C29E),
                                     Color::Hex(0xE0A57C), Color::Hex(0xB97D56),
                                     Color::Hex(0x8A5A3C)};
const std::array<Color, 6> kHairs = {Color::Hex(0xF2D27A), Color::Hex(0xC8733A),
                                     Color::Hex(0x6B4226), Color::Hex(0x2E2A2A),
                                     Color::Hex(0xD9D9D9), Color::Hex(0xB24A2E)};

Figure Employee(int e) {
    const auto c = [](unsigned hex) { return Color::Hex(hex); };
    Figure f;
    // Skin and hair are indexes into kSkins and kHairs, and stand here in the opposite order to
    // Figure. That is why the fields are copied one by one below.
    struct Row {
        Hat hat;
        unsigned hatColor, coat, scarf;
        int skin, hair;
        bool beard, glasses, braids, happy;
    };
    // The row position is the identity of the character: row 0 is employee 1. Inserting a row in
    // the middle changes the look of everyone after it.
    static constexpr std::array<Row, 17> kRows = {{
        {Hat::Beanie, 0xF2544F, 0x3D9CEB, 0xFFC531, 0, 0, false, false, false, false},
        {Hat::Earmuffs, 0xFF8DB8, 0xFFFFFF, 0x8ED3F5, 1, 1, false, false, true, true},
        {Hat::Ushanka, 0x8A5A3C, 0x2E8B3B, 0xF2544F, 2, 2, true, false, false, false},
        {Hat::LongHat, 0x9A6BE2, 0xFFB547, 0xFFFFFF, 0, 0, false, false, true, false},
        {Hat::Cap, 0x2363B0, 0xB3302D, 0x5CC65A, 3, 3, false, true, false, true},
        {Hat::Hood, 0x5CC65A, 0x5CC65A, 0xFF8DB8, 1, 5, false, false, false, false},
        {Hat::Beanie, 0xFFC531, 0x24406A, 0xF2544F, 4, 3, false, false, false, true},
        {Hat::Beanie, 0x8ED3F5, 0xFF8DB8, 0xFFFFFF, 0, 1, false, true, true, false},
        {Hat::Ushanka, 0x6B4226, 0x7A4824, 0x3D9CEB, 1, 5, true, false, false, true},
        {Hat::Earmuffs, 0x3D9CEB, 0x9A6BE2, 0xFFC531, 2, 3, false, false, true, false},
        {Hat::LongHat, 0x2E8B3B, 0xF2544F, 0xFFFFFF, 0, 2, false, false, false, true},
        {Hat::Hood, 0xFF9B3D, 0xFF9B3D, 0x24406A, 3, 2, false, false, false, false},
        {Hat::Cap, 0x1E3556, 0x3E98D8, 0xFFC531, 1, 4, true, true, false, false},
        {Hat::LongHat, 0xFFFFFF, 0x1E9E8F, 0xFF5C96, 0, 0, false, false, true, true},
        {Hat::Beanie, 0x2E2A2A, 0xFFC531, 0x2363B0, 2, 3, false, true, false, false},
        {Hat::Hood, 0xC8E9FA, 0x6F8FD8, 0xFFFFFF, 4, 3, false, false, true, true},
        {Hat::Earmuffs, 0xF2544F, 0xE8F4FF, 0xF2544F, 0, 4, false, false, true, false},
    }};
    // Numbers past 17 start over, so 18 looks up row 0. The number must be at least 1: for 0 the
    // remainder is -1, which the cast turns into a huge index.
    const Row& r = kRows[static_cast<std::size_t>((e - 1) % 17)];
    f.hat = r.hat;
    f.hatColor = c(r.hatColor);
    f.coat = c(r.coat);
    f.scarf = c(r.scarf);
    f.skin = kSkins[static_cast<std::size_t>(r.skin)];
    f.hair = kHairs[static_cast<std::size_t>(r.hair)];
    f.beard = r.beard;
    f.glasses = r.glasses;
    f.braids = r.braids;
    f.happyEyes = r.happy;
    // Employees 13 to 17 get the gold trim.
    f.goldTrim = e >= 13;
    return f;
}

Figure Guest(int g) {
    const auto c = [](unsigned hex) { return Color::Hex(hex); };
    Figure f;
    switch (g) {
        case 1:  // a child in a bobble hat
            // Assigning a braced list resets the fields it doesn't name to their defaults, so the
            // flags and the scale have to be set after it, here and in the other cases.
            f = {Hat::Beanie, c(0x5CC65A), c(0xFFC531), c(0xF2544F), kHairs[1], kSkins[0]};
            f.happyEyes = true;
            f.scale = 0.85;
            break;
        case 2:  // a grandmother in a headscarf
            f = {Hat::Headscarf, c(0xB3302D), c(0x9A6BE2), c(0xFFC531), kHairs[4], kSkins[1]};
            f.glasses = true;
            break;
        case 3:  // an old fisherman
            f = {Hat::Cap, c(0x2E8B3B), c(0x7A4824), c(0xE3F0FA), kHairs[4], kSkins[2]};
            f.beard = true;
            break;
        case 4:  // a lady in earmuffs
            f = {Hat::Earmuffs, c(0xFFFFFF), c(0xFF5C96), c(0xFFFFFF), kHairs[2], kSkins[3]};
            f.braids = true;
            break;
        case 5:  // a hiker in a hood
            f = {Hat::Hood, c(0xFF9B3D), c(0xFF9B3D), c(0x24406A), kHairs[3], kSkins[4]};
            break;
        case 6:  // the chef who buys a whole stock
            f = {Hat::Chef, c(0xFFFFFF), c(0xF4F7FA), c(0xF2544F), kHairs[2], kSkins[1]};
            f.apron = true;
            f.beard = true;
            f.happyEyes = true;
            break;
        // Catches every number outside 1 to 6, not just 7.
        default:  // the bonus guest: a king with a gift
            f = {Hat::Crown, c(0xFFC531), c(0xB3302D), c(0xFFFFFF), kHairs[0], kSkins[0]};
            f.cape = true;
            f.gift = true;
            f.happyEyes = true;
            break;
    }
    return f;
}

Brush Shade(Color c, double y0, double y1) {
    // The two heights are the top and bottom of the shape in the coordinates in force when it is
    // painted, light at y0 and dark at y1. An arm drawn around its own pivot therefore passes -14
    // and 26, not canvas heights.
    return Brush::Vertical(y0, y1, P::Lighten(c, 0.18f), P::Mix(c, P::kInk, 0.18f));
}

void PaintGift(Painter& p, double x, double y) {
    // The point (x, y) is the corner of the box, not of the whole picture: the bow's loops rise to
    // 12 above it.
    p.RoundedRect(x, y, 48, 40, 5);
    p.FillStroke(Shade(P::kBlue, y, y + 40), P::kInk, 2);
    p.RoundedRect(x + 19, y, 10, 40, 0);
    p.RoundedRect(x, y + 14, 48, 10, 0);
    p.Fill(P::kGold);
    p.Ellipse(x + 15, y - 5, 10, 7);
    p.Ellipse(x + 33, y - 5, 10, 7);
    p.FillStroke(P::kGold, P::kInk, 1.5);
}

void PaintBody(Painter& p, const Figure& f) {
    // Boots.
    p.RoundedRect(54, 176, 24, 18, 8);
    p.RoundedRect(82, 176, 24, 18, 8);
    p.FillStroke(Shade(Color::Hex(0x5A3A22), 176, 194), P::kInk, 2);
    // Painted before the coat, so only its sides show: the cape reaches from 28 to 132 at the hem,
    // the coat from 42 to 118. The fur edge ends at 188, which leaves the boots visible below it.
    if (f.cape) {
        p.MoveTo(50, 110);
        p.CurveTo(30, 140, 24, 170, 28, 186);
        p.LineTo(132, 186);
        p.CurveTo(136, 170, 130, 140, 110, 110);
        p.ClosePath();
        p.FillStroke(Shade(Color::Hex(0xC0264A), 110, 186), P::kInk, 2);
        p.RoundedRect(28, 176, 104, 12, 6);
        p.Fill(P::kSnow);
    }
    // The parka: a rounded bell.
    const auto coat = [&p] {
        p.MoveTo(56, 108);
        p.CurveTo(44, 130, 40, 160, 42, 178);
        p.CurveTo(60, 186, 100, 186, 118, 178);
        p.CurveTo(120, 160, 116, 130, 104, 108);
        p.ClosePath();
    };
    coat();
    p.FillStroke(Shade(f.coat, 108, 184), P::kInk, kLine * 0.6);
    // The bell is laid down again as a clip because the fill has used up the first path. The hem
    // is a plain rectangle from 30 to 130, and without the clip it would stick out on both sides.
    p.Save();
    coat();
    p.Clip();
    p.RoundedRect(30, 168, 100, 20, 0);  // the fur hem
    p.Fill(f.goldTrim ? P::kGold : P::Mix(f.coat, P::kSnow, 0.65f));
    // The apron takes the place of the front seam and buttons.
    if (f.apron) {
        p.RoundedRect(60, 122, 40, 62, 8);
        p.FillStroke(P::kSnow, Color::Hex(0xB9C6D3), 1.5);
        p.RoundedRect(66, 142, 28, 14, 4);
        p.Stroke(Color::Hex(0xB9C6D3), 2);
    } else {
        p.MoveTo(80, 112);
        p.LineTo(80, 170);
        p.Stroke(P::Mix(f.coat, P::kInk, 0.4f), 2.5);
        for (int i = 0; i < 3; ++i) p.Circle(87, 130 + i * 14, 3);
        p.Fill(f.goldTrim ? P::kGold : P::Mix(f.coat, P::kInk, 0.45f));
    }
    // A gold seam of width 3 hides the dark one of 2.5 beneath it. It would also cross an apron,
    // but no figure here has both: employees never wear an apron and guests never have gold trim.
    if (f.goldTrim) {
        p.MoveTo(80, 112);
        p.LineTo(80, 170);
        p.Stroke(P::kGold, 3);
    }
    p.Restore();
    // Drawn after the clip is lifted, because the hem has painted over the inner half of the first
    // outline and a clipped stroke would lose its outer half.
    coat();
    p.Stroke(P::kInk, kLine);
    // Arms with mittens.
    for (int side = -1; side <= 1; side += 2) {
        p.Save();
        p.Translate(80 + side * 36, 128);
        // The sign mirrors the tilt so both arms swing outwards. On the right the lower end, 26
        // below the pivot, moves about 8 outwards to x 124, next to the mitten at 122.
        p.Rotate(side * -18);
        p.RoundedRect(-10, -14, 20, 40, 10);
        p.FillStroke(Shade(f.coat, -14, 26), P::kInk, kLine * 0.6);
        p.Restore();
        // The mitten is placed in figure coordinates, after the arm's transform is undone. Gift
        // bearers get their hands later, in front of the box.
        if (!f.gift) {
            p.Circle(80 + side * 42, 158, 9);
            p.FillStroke(Shade(f.scarf, 149, 167), P::kInk, kLine * 0.5);
        }
    }
    // Scarf around the neck with a hanging end.
    p.RoundedRect(54, 102, 52, 16, 8);
    p.RoundedRect(88, 108, 14, 30, 5);
    p.FillStroke(Shade(f.scarf, 102, 138), P::kInk, kLine * 0.5);
    p.MoveTo(90, 126);
    p.LineTo(100, 126);
    p.MoveTo(66, 104);
    p.LineTo(62, 116);
    p.MoveTo(78, 104);
    p.LineTo(74, 116);
    p.Stroke(P::Mix(f.scarf, P::kSnow, 0.55f), 3);
    if (f.gift) {
        // Held out in front, over the scarf.
        PaintGift(p, 56, 132);
        p.Circle(56, 154, 8);
        p.Circle(104, 154, 8);
        p.FillStroke(Shade(P::kSnow, 146, 162), P::kInk, kLine * 0.5);
        p.Star(120, 118, 8, 2.5, 4);
        p.Star(38, 110, 6, 2, 4);
        p.FillStroke(P::kSnow, P::kGold, 1.2);
    }
}

void PaintHairBack(Painter& p, const Figure& f) {
    // Each braid is three ellipses 11 apart and 14 high, so they overlap by 3 and read as one
    // plait. They sit at x 46 and 114, inside the head's edge, and the face painted later hides
    // their inner halves.
    if (f.braids) {
        for (int side = -1; side <= 1; side += 2) {
            for (int i = 0; i < 3; ++i) {
                p.Ellipse(kHeadX + side * 34, kHeadY + 10 + i * 11, 8, 7);
            }
        }
        p.FillStroke(Shade(f.hair, kHeadY, kHeadY + 40), P::kInk, 1.5);
    }
}

void PaintFace(Painter& p, const Figure& f) {
    p.Circle(kHeadX, kHeadY, kHeadR);
    p.FillStroke(
        Brush::Radial(
            kHeadX - 12, kHeadY - 14, kHeadX, kHeadY, kHeadR * 1.2,
            {{0, P::Lighten(f.skin, 0.25f)}, {0.7, f.skin}, {1, P::Mix(f.skin, P::kInk, 0.15f)}}),
        P::kInk, kLine * 0.6);
    // Hair fringe peeking out under the hat.
    if (f.hat != Hat::Headscarf && f.hat != Hat::Hood) {
        p.MoveTo(kHeadX - 34, kHeadY - 4);
        p.CurveTo(kHeadX - 30, kHeadY - 26, kHeadX + 30, kHeadY - 26, kHeadX + 34, kHeadY - 4);
        p.CurveTo(kHeadX + 20, kHeadY - 14, kHeadX + 8, kHeadY - 8, kHeadX, kHeadY - 16);
        p.CurveTo(kHeadX - 10, kHeadY - 8, kHeadX - 22, kHeadY - 12, kHeadX - 34, kHeadY - 4);
        p.ClosePath();
        p.Fill(Shade(f.hair, kHeadY - 26, kHeadY));
    }
    const double ey = kHeadY + 4;
    // With y growing downwards, 200 to 340 degrees runs over the top of the circle, giving arched,
    // closed eyes. The mouth uses 20 to 160 degrees and so curves the other way.
    if (f.happyEyes) {
        p.Arc(kHeadX - 13, ey + 2, 6, 200, 340);
        p.NewPath();
        p.Arc(kHeadX - 13, ey + 2, 6, 200, 340);
        p.Stroke(P::kInk, 3.5);
        p.Arc(kHeadX + 13, ey + 2, 6, 200, 340);
        p.Stroke(P::kInk, 3.5);
    } else {
        p.Ellipse(kHeadX - 13, ey, 4.5, 6);
        p.Ellipse(kHeadX + 13, ey, 4.5, 6);
        p.Fill(P::kInk);
        // Both glints are shifted 1.5 to the left of their pupil, not mirrored, in keeping with
        // the light on the face.
        p.Circle(kHeadX - 14.5, ey - 2.5, 1.8);
        p.Circle(kHeadX + 11.5, ey - 2.5, 1.8);
        p.Fill(P::kSnow);
    }
    if (f.glasses) {
        p.Circle(kHeadX - 13, ey, 10);
        p.Circle(kHeadX + 13, ey, 10);
        p.Stroke(P::kInk, 2.5);
        // The lenses have radius 10 around -13 and 13, so their inner edges are at -3 and 3, and
        // the bridge joins just those points.
        p.MoveTo(kHeadX - 3, ey);
        p.LineTo(kHeadX + 3, ey);
        p.Stroke(P::kInk, 2.5);
    }
    // Rosy cheeks from the cold.
    p.Ellipse(kHeadX - 22, ey + 12, 7, 4.5);
    p.Ellipse(kHeadX + 22, ey + 12, 7, 4.5);
    // The alpha of 0.45 lets the skin show through, so one colour works for every skin tone.
    p.Fill(Color{1.0f, 0.42f, 0.45f, 0.45f});
    // The beard is filled with the hair colour and covers the chin, so it brings its own darker
    // mouth line in place of the smile.
    if (f.beard) {
        p.MoveTo(kHeadX - 30, kHeadY + 6);
        p.CurveTo(kHeadX - 28, kHeadY + 44, kHeadX + 28, kHeadY + 44, kHeadX + 30, kHeadY + 6);
        p.CurveTo(kHeadX + 18, kHeadY + 22, kHeadX - 18, kHeadY + 22, kHeadX - 30, kHeadY + 6);
        p.ClosePath();
        p.FillStroke(Shade(f.hair, kHeadY + 6, kHeadY + 40), P::kInk, 1.5);
        p.MoveTo(kHeadX - 10, kHeadY + 22);
        p.CurveTo(kHeadX - 4, kHeadY + 17, kHeadX + 4, kHeadY + 17, kHeadX + 10, kHeadY + 22);
        p.Stroke(P::Mix(f.hair, P::kInk, 0.5f), 2.5);
    } else {
        p.Arc(kHeadX, kHeadY + 17, 7, 20, 160);
        p.Stroke(P::kInk, 2.5);
    }
    p.Ellipse(kHeadX, kHeadY + 13, 3.5, 2.5);
    // Mixing with the skin keeps the nose a shade redder than the face, whatever its tone.
    p.Fill(P::Mix(f.skin, Color::Hex(0xE0705A), 0.5f));
}

// Each case paints from back to front and has to use up its own path, or its shapes would join the
// next thing painted.
void PaintHat(Painter& p, const Figure& f) {
    const Brush hat = Shade(f.hatColor, kHeadY - 60, kHeadY - 10);
    const Color trim = P::Mix(f.hatColor, P::kSnow, 0.6f);
    switch (f.hat) {
        case Hat::Beanie:
            p.MoveTo(kHeadX - 36, kHeadY - 12);
            p.CurveTo(kHeadX - 36, kHeadY - 58, kHeadX + 36, kHeadY - 58, kHeadX + 36, kHeadY - 12);
            p.ClosePath();
            p.FillStroke(hat, P::kInk, kLine * 0.6);
            // The ribs run down to 16 above the head's centre, and the band painted next covers 22
            // to 6 above it, hiding their ends.
            p.MoveTo(kHeadX - 14, kHeadY - 48);
            p.LineTo(kHeadX - 16, kHeadY - 16);
            p.MoveTo(kHeadX + 14, kHeadY - 48);
            p.LineTo(kHeadX + 16, kHeadY - 16);
            p.MoveTo(kHeadX, kHeadY - 52);
            p.LineTo(kHeadX, kHeadY - 16);
            p.Stroke(P::Mix(f.hatColor, P::kInk, 0.25f), 2);
            p.RoundedRect(kHeadX - 40, kHeadY - 22, 80, 16, 8);
            p.FillStroke(Shade(trim, kHeadY - 22, kHeadY - 6), P::kInk, kLine * 0.6);
            p.Circle(kHeadX, kHeadY - 56, 11);
            p.FillStroke(Brush::Radial(kHeadX - 4, kHeadY - 60, kHeadX, kHeadY - 56, 12,
                                       {{0, P::kSnow}, {1, trim}}),
                         P::kInk, kLine * 0.6);
            break;
        case Hat::Ushanka:
            // The flaps go first, so the dome and the fur band cover their upper ends.
            for (int side = -1; side <= 1; side += 2) {
                p.RoundedRect(kHeadX + side * 36 - 11, kHeadY - 18, 22, 40, 10);
            }
            p.FillStroke(Shade(P::Mix(f.hatColor, P::kSnow, 0.5f), kHeadY - 18, kHeadY + 22),
                         P::kInk, kLine * 0.6);
            p.MoveTo(kHeadX - 38, kHeadY - 14);
            p.CurveTo(kHeadX - 38, kHeadY - 60, kHeadX + 38, kHeadY - 60, kHeadX + 38, kHeadY - 14);
            p.ClosePath();
            p.FillStroke(hat, P::kInk, kLine * 0.6);
            p.RoundedRect(kHeadX - 42, kHeadY - 26, 84, 18, 9);
            p.FillStroke(Shade(P::Mix(f.hatColor, P::kSnow, 0.5f), kHeadY - 26, kHeadY - 8),
                         P::kInk, kLine * 0.6);
            break;
        case Hat::Earmuffs:
            // The same arc is stroked twice, 9 wide in ink and 5 wide in colour, which leaves an
            // outline of 2 on each side. The pads then hide both ends.
            p.Arc(kHeadX, kHeadY - 4, 40, 190, 350);
            p.Stroke(P::kInk, 9);
            p.Arc(kHeadX, kHeadY - 4, 40, 190, 350);
            p.Stroke(P::Mix(f.hatColor, P::kInk, 0.2f), 5);
            for (int side = -1; side <= 1; side += 2) p.Circle(kHeadX + side * 36, kHeadY + 2, 13);
            p.FillStroke(Brush::Radial(kHeadX - 40, kHeadY - 4, kHeadX, kHeadY + 2, 50,
                                       {{0, P::Lighten(f.hatColor, 0.5f)}, {1, f.hatColor}}),
                         P::kInk, kLine * 0.6);
            break;
        case Hat::LongHat:
            p.MoveTo(kHeadX - 37, kHeadY - 14);
            p.CurveTo(kHeadX - 30, kHeadY - 60, kHeadX + 20, kHeadY - 74, kHeadX + 52, kHeadY - 48);
            p.CurveTo(kHeadX + 40, kHeadY - 44, kHeadX + 36, kHeadY - 30, kHeadX + 37, kHeadY - 14);
            p.ClosePath();
            p.FillStroke(hat, P::kInk, kLine * 0.6);
            // The outline is repeated as a clip, since the stripes run from 40 left to 60 right of
            // the head's centre, well past the hat. Each rises by 14, the same as the step between
            // them, so one begins at the height where the last ended.
            p.Save();
            p.MoveTo(kHeadX - 37, kHeadY - 14);
            p.CurveTo(kHeadX - 30, kHeadY - 60, kHeadX + 20, kHeadY - 74, kHeadX + 52, kHeadY - 48);
            p.CurveTo(kHeadX + 40, kHeadY - 44, kHeadX + 36, kHeadY - 30, kHeadX + 37, kHeadY - 14);
            p.ClosePath();
            p.Clip();
            for (int i = 0; i < 3; ++i) {
                p.MoveTo(kHeadX - 40, kHeadY - 30 - i * 14);
                p.LineTo(kHeadX + 60, kHeadY - 44 - i * 14);
            }
            p.Stroke(Color{1, 1, 1, 0.65f}, 5);
            p.Restore();
            p.RoundedRect(kHeadX - 40, kHeadY - 22, 80, 14, 7);
            p.FillStroke(Shade(trim, kHeadY - 22, kHeadY - 8), P::kInk, kLine * 0.6);
            p.Circle(kHeadX + 54, kHeadY - 44, 9);
            p.FillStroke(P::kSnow, P::kInk, kLine * 0.6);
            break;
        case Hat::Hood:
            // A ring drawn as thick strokes on a circle of radius 38. Ink covers 27 to 49 and fur
            // covers 30 to 46, leaving an outline of 3 on both edges and the face free inside.
            p.Circle(kHeadX, kHeadY, kHeadR + 2);
            p.Stroke(P::kInk, 22);
            p.Circle(kHeadX, kHeadY, kHeadR + 2);
            p.Stroke(
                Brush::Radial(kHeadX, kHeadY, kHeadR + 14, {{0.7, P::kSnow}, {1, P::kSnowShade}}),
                16);
            // Sixteen tufts 22.5 degrees apart close the full circle. At radius 44 and size 3.5
            // they reach 47.5, just past the fur's edge at 46, which makes it look uneven.
            for (int i = 0; i < 16; ++i) {
                const double a = i * 22.5 * 3.14159265 / 180.0;
                p.Circle(kHeadX + (kHeadR + 8) * std::cos(a), kHeadY + (kHeadR + 8) * std::sin(a),
                         3.5);
            }
            p.Fill(P::kSnow);
            break;
        case Hat::Cap:
            p.MoveTo(kHeadX - 35, kHeadY - 12);
            p.CurveTo(kHeadX - 34, kHeadY - 54, kHeadX + 34, kHeadY - 54, kHeadX + 35, kHeadY - 12);
            p.ClosePath();
            p.FillStroke(hat, P::kInk, kLine * 0.6);
            p.MoveTo(kHeadX - 44, kHeadY - 10);
            p.CurveTo(kHeadX - 40, kHeadY - 20, kHeadX - 10, kHeadY - 20, kHeadX - 2, kHeadY - 12);
            p.CurveTo(kHeadX - 14, kHeadY - 6, kHeadX - 36, kHeadY - 4, kHeadX - 44, kHeadY - 10);
            p.ClosePath();
            p.FillStroke(Shade(P::Mix(f.hatColor, P::kInk, 0.3f), kHeadY - 20, kHeadY - 4), P::kInk,
                         kLine * 0.5);
            p.Circle(kHeadX + 6, kHeadY - 44, 4);
            p.Fill(P::kGold);
            break;
        case Hat::Headscarf:
            p.MoveTo(kHeadX - 40, kHeadY + 18);
            p.CurveTo(kHeadX - 46, kHeadY - 56, kHeadX + 46, kHeadY - 56, kHeadX + 40, kHeadY + 18);
            p.CurveTo(kHeadX + 30, kHeadY - 6, kHeadX + 20, kHeadY - 20, kHeadX, kHeadY - 20);
            p.CurveTo(kHeadX - 20, kHeadY - 20, kHeadX - 30, kHeadY - 6, kHeadX - 40, kHeadY + 18);
            p.ClosePath();
            p.FillStroke(hat, P::kInk, kLine * 0.6);
            // The remainder moves every second dot down by 6, so the five of them zigzag.
            for (int i = 0; i < 5; ++i)
                p.Circle(kHeadX - 24 + i * 12, kHeadY - 34 + (i % 2) * 6, 3);
            p.Fill(P::kSnow);
            p.Polygon({{static_cast<float>(kHeadX - 6), static_cast<float>(kHeadY + 34)},
                       {static_cast<float>(kHeadX + 6), static_cast<float>(kHeadY + 34)},
                       {static_cast<float>(kHeadX + 14), static_cast<float>(kHeadY + 46)},
                       {static_cast<float>(kHeadX - 14), static_cast<float>(kHeadY + 46)}});
            break;
        case Hat::Chef:
            p.Circle(kHeadX - 19, kHeadY - 46, 15);
            p.Circle(kHeadX, kHeadY - 54, 18);
            p.Circle(kHeadX + 19, kHeadY - 46, 15);
            p.RoundedRect(kHeadX - 30, kHeadY - 46, 60, 30, 4);
            p.FillStroke(Brush::Vertical(kHeadY - 72, kHeadY - 16, P::kSnow, P::kSnowShade),
                         P::kInk, kLine * 0.6);
            p.MoveTo(kHeadX - 30, kHeadY - 28);
            p.LineTo(kHeadX + 30, kHeadY - 28);
            p.Stroke(Color::Hex(0xB9C6D3), 2);
            break;
        case Hat::Crown:
            p.Polygon({{static_cast<float>(kHeadX - 32), static_cast<float>(kHeadY - 20)},
                       {static_cast<float>(kHeadX - 36), static_cast<float>(kHeadY - 58)},
                       {static_cast<float>(kHeadX - 16), static_cast<float>(kHeadY - 40)},
                       {static_cast<float>(kHeadX), static_cast<float>(kHeadY - 66)},
                       {static_cast<float>(kHeadX + 16), static_cast<float>(kHeadY - 40)},
                       {static_cast<float>(kHeadX + 36), static_cast<float>(kHeadY - 58)},
                       {static_cast<float>(kHeadX + 32), static_cast<float>(kHeadY - 20)}});
            p.FillStroke(Brush::Vertical(kHeadY - 66, kHeadY - 20, P::kGoldLight, P::kGoldDark),
                         P::kInk, kLine * 0.6);
            p.Circle(kHeadX, kHeadY - 32, 5);
            p.Fill(P::kRed);
            p.Circle(kHeadX - 20, kHeadY - 28, 3.5);
            p.Circle(kHeadX + 20, kHeadY - 28, 3.5);
            p.Fill(Color::Hex(0x4FCBF2));
            // The pearls repeat the heights of the crown's tips, 58 at the sides and 66 in the
            // middle, and must be moved along with the polygon.
            for (const double dx : {-36.0, 0.0, 36.0})
                p.Circle(kHeadX + dx, kHeadY - (dx == 0 ? 66 : 58), 4);
            p.FillStroke(P::kSnow, P::kInk, 1.2);
            break;
    }
}

void PaintFigure(Painter& p, const Figure& f) {
    // Painted before the transform, so the shadow keeps its full size under a smaller figure.
    p.SoftShadow(80, 192, 50, 8, 0.3f);
    p.Save();
    // Smaller figures stand on the same spot.
    p.Translate(80 * (1 - f.scale), 196 * (1 - f.scale));
    p.Scale(f.scale, f.scale);
    // The hood's cloth is a disc of radius 50 behind everything else. PaintHat adds only the fur
    // ring, so without this layer nothing would show around it.
    if (f.hat == Hat::Hood) {
        p.Circle(kHeadX, kHeadY + 2, kHeadR + 14);
        p.FillStroke(Shade(f.hatColor, kHeadY - 50, kHeadY + 50), P::kInk, kLine * 0.6);
    }
    PaintHairBack(p, f);
    PaintBody(p, f);
    PaintFace(p, f);
    PaintHat(p, f);
    p.Restore();
}

}  // namespace

void PaintEmployee(Painter& p, int employee) {
    // Employee numbers start at 1, as the table lookup requires.
    PaintFigure(p, Employee(employee));
}

void PaintGuest(Painter& p, int guest) {
    PaintFigure(p, Guest(guest));
}

void PaintNoEmployee(Painter& p) {
    // An empty stool waiting by the hole, with a question mark above it.
    p.SoftShadow(80, 190, 46, 8, 0.3f);
    p.MoveTo(56, 150);
    p.LineTo(48, 188);
    p.MoveTo(104, 150);
    p.LineTo(112, 188);
    p.MoveTo(80, 150);
    p.LineTo(80, 190);
    // The legs are stroked twice along the same lines, 11 wide in ink and 6 wide in wood, leaving
    // an outline of 2.5. The path is built again because the first stroke has used it up.
    p.Stroke(P::kInk, 11);
    p.MoveTo(56, 150);
    p.LineTo(48, 188);
    p.MoveTo(104, 150);
    p.LineTo(112, 188);
    p.MoveTo(80, 150);
    p.LineTo(80, 190);
    p.Stroke(P::kWood, 6);
    // The seat spans 136 to 160 and hides the tops of the legs, which start at 150.
    p.Ellipse(80, 148, 40, 12);
    p.FillStroke(Brush::Vertical(136, 160, P::kWoodLight, P::kWood), P::kInk, 2.5);
    p.Ellipse(80, 140, 34, 7);
    p.Fill(P::kSnow);
    p.Circle(80, 66, 42);
    p.FillStroke(Brush::Radial(66, 48, 80, 66, 46, {{0, P::kSnow}, {1, P::kIceLight}}), P::kInk,
                 2.5);
    // The question mark is a path, not a glyph, so it looks the same on every machine.
    const auto hook = [&p] {
        // The arc sweeps 205 degrees from the left over the top and ends at 40 degrees on the
        // right, from where the curve leads down to the stem.
        p.Arc(80, 52, 15, 195, 400);
        p.CurveTo(86, 70, 80, 70, 80, 82);
    };
    hook();
    // The wider pale stroke leaves a rim of 3 around the blue one.
    p.Stroke(P::kSnow, 17);
    hook();
    p.Stroke(Brush::Vertical(36, 84, P::kBlue, P::kBlueDark), 11);
    p.Circle(80, 98, 7);
    p.Fill(P::kBlueDark);
}

void PaintHeadIcon(Painter& p) {
    // The icon shows whoever is in the first table row. It paints only face and hat, so a braided
    // or hooded figure there would lose the parts that PaintFigure adds behind the head.
    const Figure f = Employee(1);
    // The cap's bobble to the shoulders spans y 9..130 of the figure; fit that into the icon.
    constexpr double kScale = 0.98;
    p.Save();
    // Puts the figure's point (80, 70) at (64, 62). The bobble's top at y 9 lands at about 2.2,
    // and y 130 at 120.8.
    p.Translate(64 - kHeadX * kScale, 62 - 70 * kScale);
    p.Scale(kScale, kScale);
    p.RoundedRect(44, 100, 72, 34, 16);
    p.FillStroke(Shade(f.coat, 100, 134), P::kInk, 2.5);
    p.RoundedRect(54, 102, 52, 16, 8);
    p.FillStroke(Shade(f.scarf, 102, 118), P::kInk, 1.5);
    PaintFace(p, f);
    PaintHat(p, f);
    p.Restore();
}

void Register(engine::SpriteLibrary& sprites) {
    // The bound matches the number of table rows; a larger one would register repeats under new
    // names.
    for (int e = 1; e <= 17; ++e) {
        AddPainted(sprites, "empl" + std::to_string(e), 160, 200, 0,
                   [e](Painter& p) { PaintEmployee(p, e); });
    }
    AddPainted(sprites, "emplNone", 160, 200, 0, PaintNoEmployee);
    for (int g = 1; g <= 7; ++g) {
        // The number is captured by value because the function can run after the loop has ended,
        // when a reference to g would no longer be valid.
        AddPainted(sprites, "guest" + std::to_string(g), 160, 200, 0,
                   [g](Painter& p) { PaintGuest(p, g); });
    }
}

}  // namespace icefish::FigureArt

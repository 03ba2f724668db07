#pragma once

namespace engine {
class SpriteLibrary;
}

namespace icefish {

class Painter;

// The people: "empl1".."empl17", "emplNone" and "guest1".."guest7", 160 x 200, in winter clothes.
namespace FigureArt {

void Register(engine::SpriteLibrary& sprites);
void PaintEmployee(Painter& p, int employee);
void PaintGuest(Painter& p, int guest);
void PaintNoEmployee(Painter& p);
// A head in a knit cap on a 128 x 128 picture, for the employee menu button.
void PaintHeadIcon(Painter& p);

}  // namespace FigureArt

}  // namespace icefish

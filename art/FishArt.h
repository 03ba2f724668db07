#pragma once

namespace engine {
class SpriteLibrary;
}

namespace icefish {

class Painter;

// The fish: "fish1".."fish23" by kind, side view, facing left, 128 x 96.
namespace FishArt {

void Register(engine::SpriteLibrary& sprites);
// One fish of a kind 1..23 on a 128 x 96 picture.
void Paint(Painter& p, int kind);
// A simple fish mark about 100 px long at scale 1, for signs and icons.
void PaintEmblem(Painter& p, double cx, double cy, double scale);
// The rainbow fish currency, 128 x 128.
void PaintRainbowIcon(Painter& p);

}  // namespace FishArt

}  // namespace icefish

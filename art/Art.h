#pragma once

namespace engine {
class SpriteLibrary;
}

namespace icefish {

// Registers every sprite of the game by name ("fish1".."fish23", "empl1".."empl17", "emplNone",
// "guest1".."guest7", currency, weather, world and interface pictures). All are painted by code
// on first use; there are no image files.
void RegisterArt(engine::SpriteLibrary& sprites);

}  // namespace icefish

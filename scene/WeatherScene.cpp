#include "scene/SceneContext.h"

namespace icefish {

void BuildWeather(SceneContext&) {}

}  // namespace icefish

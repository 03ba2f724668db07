#include "scene/SceneContext.h"

namespace icefish {

void BuildStorage(SceneContext&) {}

}  // namespace icefish

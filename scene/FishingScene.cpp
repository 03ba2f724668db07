#include "scene/SceneContext.h"

namespace icefish {

void BuildFishing(SceneContext&) {}

}  // namespace icefish

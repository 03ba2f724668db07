#include "scene/SceneContext.h"

namespace icefish {

void BuildEmployees(SceneContext&) {}

}  // namespace icefish

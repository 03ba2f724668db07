#include "scene/SceneContext.h"

namespace icefish {

void BuildOrders(SceneContext&) {}

}  // namespace icefish

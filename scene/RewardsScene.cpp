#include "scene/SceneContext.h"

namespace icefish {

void BuildRewards(SceneContext&) {}

}  // namespace icefish

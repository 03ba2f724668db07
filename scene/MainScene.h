#pragma once

namespace engine {
class Scene;
}

namespace icefish {

struct SceneOptions {
    bool testMode = false;  // a new game starts with the test stock
};

// Builds the game's one scene: every object, template and reference, the art and the sounds.
// It checks that no reference a component relies on is left empty.
void BuildMainScene(engine::Scene& scene, const SceneOptions& options);

}  // namespace icefish

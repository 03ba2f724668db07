#include "scene/MainScene.h"

#include "core/GameManager.h"
#include "engine/Scene.h"

namespace icefish {

void BuildMainScene(engine::Scene& scene, const SceneOptions& options) {
    engine::GameObject& managers = scene.CreateObject("GameManager");
    GameManager& gm = managers.AddComponent<GameManager>();
    gm.testMode = options.testMode;
    gm.emplName = {"",      "Olaf",   "Freya", "Sven", "Ingrid", "Lars", "Astrid", "Nils", "Greta",
                   "Bjorn", "Sigrid", "Erik",  "Liv",  "Magnus", "Elsa", "Kai",    "Runa", "Tove"};
}

}  // namespace icefish

/*
 * Fills an engine scene in a fixed order: art and sounds first, then the GameManager, then the
 * builders, which pass what they make to one another through one SceneContext.
 */
#include "scene/MainScene.h"

#include "art/Art.h"
#include "audio/Sounds.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "scene/SceneContext.h"

namespace icefish {

void BuildMainScene(engine::Scene& scene, const SceneOptions& options) {
    RegisterArt(scene.sprites);
    RegisterSounds(scene.audio);
    SceneContext ctx(scene, options);
    engine::GameObject& managers = scene.CreateObject("GameManager");
    GameManager& gm = managers.AddComponent<GameManager>();
    gm.testMode = options.testMode;
    // Indexed by employee number from 1. BuildRewards reads a name from here, so the list is set
    // first.
    gm.emplName = {"",      "Olaf",   "Freya", "Sven", "Ingrid", "Lars", "Astrid", "Nils", "Greta",
                   "Bjorn", "Sigrid", "Erik",  "Liv",  "Magnus", "Elsa", "Kai",    "Runa", "Tove"};
    ctx.gm = &gm;

    BuildShell(ctx);
    BuildFishing(ctx);
    BuildStorage(ctx);
    BuildUpgrades(ctx);
    BuildEmployees(ctx);
    BuildOrders(ctx);
    BuildWeather(ctx);
    BuildRewards(ctx);
    BuildSaveNotice(ctx);
    FinishShell(ctx);
}

}  // namespace icefish

#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "session/GameSession.h"

namespace engine {
class Scene;
}

namespace icefish {

class GameManager;

// The walk behind `icefish check layout`: every screen state a player can reach, entered the way
// play enters it and checked by the layout audit. The states are walked from a new game and
// again from a game at the widest values long play reaches, or from a given save instead of
// both; the tutorial always from its start. The walk then names every text and control of the
// scene that no state showed.
class LayoutWalk {
public:
    struct Options {
        // Walk from this save file's game instead of a new game's and the widest one.
        std::filesystem::path save{};
        // Draw each state there too, as a picture named after it (software renderer, as
        // --screenshot draws).
        std::filesystem::path shots{};
        // For the audit's own tests: only the states of these names (without their cases; the
        // walk then does not ask what it never saw), and a change made to every scene before it
        // is walked (a planted fault).
        std::vector<std::string> only{};
        std::function<void(engine::Scene&)> alter{};
    };

    // Prints the states and the findings. Returns the exit code: 0 when clean, 1 on findings, 2
    // when it cannot run.
    static int Run(const GameOptions& options, const Options& walk);

    // Puts every saved member at the widest value long play reaches, by the save's limits and
    // the balance tables: the figures the screens must still show whole.
    static void ApplyWidest(GameManager& gm);
};

}  // namespace icefish

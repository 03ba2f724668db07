#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace icefish {

class GameManager;

// A player that acts only through the game's controls, by name, exactly as a tap of the
// automation script does: it sees the real bindings, the tutorial gates and the refusals.
class Bot {
public:
    virtual ~Bot() = default;

    // Called between frames. A bot taps at most one control a frame, as a player would, so each
    // tap sees the screen that the one before it left; it plans its next taps every
    // `planEvery` frames.
    void Act(engine::Scene& scene);
    int planEvery = 15;

    // The names of the bots `Make` knows.
    static std::vector<std::string> Names();
    static std::unique_ptr<Bot> Make(std::string_view name);

protected:
    // Plans what the bot does once the tutorial is over.
    virtual void Play() = 0;

    // Adds a tap to the plan.
    void Then(std::string control) { plan_.push_back(std::move(control)); }
    bool CanTap(std::string_view control) const;
    GameManager& gm() const { return *gm_; }

    // Collects every pile that the boxes can take.
    void CollectPiles();
    // Sells every full box through the storage menu, and the fullest one when a pile waits for
    // room.
    void MakeRoom();
    // Serves every guest whose order the stock covers.
    void ServeGuests();
    // Puts hired employees who do not work at the open holes that have none.
    void PlaceIdleEmployees();
    // Buys the cheapest thing it can pay for, if any; returns whether it bought.
    bool BuyCheapest();

private:
    bool Tap(std::string_view control);
    void Plan();
    void PlayTutorial();
    // Closes the top menu or popup that a broken-off plan left open, as the panel stack knows
    // them; returns whether there was one.
    bool CloseLeftovers();

    engine::Scene* scene_ = nullptr;
    GameManager* gm_ = nullptr;
    std::vector<std::string> plan_;  // taps still to make, first in front
    std::size_t next_ = 0;
    int pageTurns_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace icefish

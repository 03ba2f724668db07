#pragma once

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

    // Called a few times a second of game time, between frames.
    void Act(engine::Scene& scene);

    // The names of the bots `Make` knows.
    static std::vector<std::string> Names();
    static std::unique_ptr<Bot> Make(std::string_view name);

  protected:
    // What the bot does once the tutorial is over.
    virtual void Play() = 0;

    // Taps a control if it is shown and would react; returns whether it did.
    bool Tap(std::string_view control);
    bool CanTap(std::string_view control) const;
    GameManager& gm() const { return *gm_; }

    // Collects every pile that the boxes can take.
    void CollectPiles();
    // Sells every full box through the storage menu.
    void SellFullBoxes();
    // Serves every guest whose order the stock covers.
    void ServeGuests();
    // Puts hired employees who do not work at the open holes that have none.
    void PlaceIdleEmployees();
    // Buys the cheapest thing it can pay for, if any; returns whether it bought.
    bool BuyCheapest();

  private:
    void PlayTutorial();
    // Opens a bottom menu by its button, runs `inside`, and closes it again.
    template <class F>
    void InMenu(std::string_view button, F inside);
    bool MenuOpen(std::string_view button) const;

    engine::Scene* scene_ = nullptr;
    GameManager* gm_ = nullptr;
};

}  // namespace icefish

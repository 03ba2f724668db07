#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace icefish {

// The few shapes every screen is built from: nodes, panels, pictures, labels, buttons and
// gauges on the canvas, and sprites and labels in the world. Positions are the centres, in
// canvas units on the canvas and world units in the world.
class SceneKit {
public:
    explicit SceneKit(engine::Scene& scene) : scene_(scene) {}

    engine::Scene& scene() const { return scene_; }
    // A sprite by name; 0 (a plain rectangle) while the art has none of that name.
    engine::SpriteId Sprite(std::string_view name) const { return scene_.sprites.Find(name); }

    engine::GameObject& Node(engine::GameObject* parent, std::string name,
                             engine::Vector2 pos = {});
    // A picture that catches taps, so what lies under it does not react: backgrounds, panels.
    engine::Image& Panel(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                         engine::Vector2 size, std::string_view sprite,
                         engine::Color color = engine::Color::White());
    engine::Image& Picture(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                           engine::Vector2 size, std::string_view sprite,
                           engine::Color color = engine::Color::White());
    engine::Text& Label(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                        engine::Vector2 size, std::string_view text, float fontSize,
                        engine::Color color = engine::Color::White(),
                        engine::TextAlign align = engine::TextAlign::Center);
    // A left-aligned label whose box starts at `left.x`.
    engine::Text& LeftLabel(engine::GameObject* parent, std::string name, engine::Vector2 left,
                            engine::Vector2 size, std::string_view text, float fontSize,
                            engine::Color color);
    // A currency icon with its amount to the right of it, centred together on `pos`.
    engine::Text& PriceTag(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                           const char* icon, float fontSize, engine::Color colour,
                           engine::Image** iconImage = nullptr);
    // A button with its picture and, when the caption is not empty, a "Text" label child.
    engine::Button& MakeButton(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                               engine::Vector2 size, std::string_view sprite,
                               std::string_view caption, std::function<void()> onClick);
    // A bar that fills from the left: a "Back" picture with the filling image as its child.
    engine::Image& Gauge(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                         engine::Vector2 size, engine::Color fill);

    engine::SpriteRenderer& WorldSprite(engine::GameObject* parent, std::string name,
                                        engine::Vector2 pos, engine::Vector2 size,
                                        std::string_view sprite, int sortingOrder = 0);
    engine::Text& WorldLabel(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                             engine::Vector2 size, std::string_view text, float fontSize,
                             int sortingOrder, engine::Color color = engine::Color::White());

    // The centre of item `index` of `count` items laid out in rows of `columns`, from the top
    // left, `pitch` apart, the whole grid centred on `centre`: a row or grid that centres itself
    // from its count.
    static engine::Vector2 GridSlot(int index, int count, int columns, engine::Vector2 pitch,
                                    engine::Vector2 centre = {});

    // The scene's own check that a reference a component relies on was wired.
    template <class T>
    static T* Need(T* reference, std::string_view what) {
        if (reference == nullptr) Missing(what);
        return reference;
    }

private:
    [[noreturn]] static void Missing(std::string_view what);
    engine::Scene& scene_;
};

}  // namespace icefish

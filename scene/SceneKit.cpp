/*
 * Builds scene objects in small steps: a placed node first, then a size and one visible component
 * on it, and finally composites such as buttons, gauges and price tags made from those pieces. The
 * builders return a reference to the part a caller is likely to adjust next, so defaults set here
 * can be overridden afterwards. The kit keeps only a reference to the scene and no record of what
 * it made. Grid placement is pure arithmetic, and a missing required reference ends the program.
 */
#include "scene/SceneKit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/RectSize.h"

namespace icefish {

engine::GameObject& SceneKit::Node(engine::GameObject* parent, std::string name,
                                   engine::Vector2 pos) {
    engine::GameObject& object = scene_.CreateObject(std::move(name), parent);
    // The position is relative to the parent, so moving a parent carries along everything built
    // under it.
    object.transform().localPosition = {pos.x, pos.y, 0.0f};
    return object;
}

engine::Image& SceneKit::Panel(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                               engine::Vector2 size, std::string_view sprite, engine::Color color) {
    engine::Image& image = Picture(parent, std::move(name), pos, size, sprite, color);
    // Set after Picture returns, so it overrides the border test there: a panel is sliced even if
    // its sprite has no border or was not found.
    image.type = engine::ImageType::Sliced;
    image.raycastTarget = true;
    return image;
}

engine::Image& SceneKit::Picture(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                                 engine::Vector2 size, std::string_view sprite,
                                 engine::Color color) {
    engine::GameObject& object = Node(parent, std::move(name), pos);
    object.AddComponent<engine::RectSize>(size.x, size.y);
    engine::Image& image = object.AddComponent<engine::Image>();
    image.sprite = Sprite(sprite);
    image.color = color;
    // Zero means no sprite was found, so it is tested before the id is looked up. Without a border
    // the image keeps its default type.
    if (image.sprite != 0 && scene_.sprites.Get(image.sprite).border > 0) {
        image.type = engine::ImageType::Sliced;
    }
    return image;
}

engine::Text& SceneKit::Label(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                              engine::Vector2 size, std::string_view text, float fontSize,
                              engine::Color color, engine::TextAlign align) {
    engine::GameObject& object = Node(parent, std::move(name), pos);
    object.AddComponent<engine::RectSize>(size.x, size.y);
    engine::Text& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.color = color;
    label.align = align;
    return label;
}

engine::Button& SceneKit::MakeButton(engine::GameObject* parent, std::string name,
                                     engine::Vector2 pos, engine::Vector2 size,
                                     std::string_view sprite, std::string_view caption,
                                     std::function<void()> onClick) {
    engine::Image& image = Picture(parent, std::move(name), pos, size, sprite);
    engine::GameObject& object = image.gameObject();
    // An empty caption adds no child, leaving the caller free to add its own. Callers find this
    // label by the name "Text". Its font follows the height: 84 high gives about 31.9.
    if (!caption.empty()) {
        engine::Text& label = Label(&object, "Text", {}, size, caption, size.y * 0.38f);
        label.outline = 2.0f;
    }
    engine::Button& button = object.AddComponent<engine::Button>();
    button.onClick = std::move(onClick);
    return button;
}

engine::Image& SceneKit::Gauge(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                               engine::Vector2 size, engine::Color fill) {
    engine::Image& back = Picture(parent, std::move(name), pos, size, "gaugeBack");
    engine::Image& bar = Picture(&back.gameObject(), "Fill", {}, size, "gaugeFill", fill);
    // Replaces the sliced type Picture may have chosen. The bar is returned rather than its
    // backing, which remains reachable as the bar's parent.
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    return bar;
}

engine::Text& SceneKit::LeftLabel(engine::GameObject* parent, std::string name,
                                  engine::Vector2 left, engine::Vector2 size, std::string_view text,
                                  float fontSize, engine::Color color) {
    // Label expects a centre, so half the width is added: a left edge at 10 and a width of 100
    // give 60.
    return Label(parent, std::move(name), {left.x + size.x * 0.5f, left.y}, size, text, fontSize,
                 color, engine::TextAlign::Left);
}

engine::Text& SceneKit::PriceTag(engine::GameObject* parent, const std::string& name,
                                 engine::Vector2 pos, const char* icon, float fontSize,
                                 engine::Color colour, engine::Image** iconImage) {
    engine::GameObject& tag = Node(parent, name, pos);
    // Around the tag's node the icon spans x from -62 to -18 and the text box from -12 to 108, a
    // gap of 6.
    engine::Image& picture = Picture(&tag, "Icon", {-40.0f, 0.0f}, {44.0f, 44.0f}, icon);
    if (iconImage != nullptr) *iconImage = &picture;
    engine::Text& amount = Label(&tag, name + "Text", {48.0f, 0.0f}, {120.0f, 44.0f}, "", fontSize,
                                 colour, engine::TextAlign::Left);
    // Only exactly white text gets an outline.
    amount.outline = colour == engine::Color::White() ? 2.0f : 0.0f;
    return amount;
}

engine::SpriteRenderer& SceneKit::WorldSprite(engine::GameObject* parent, std::string name,
                                              engine::Vector2 pos, engine::Vector2 size,
                                              std::string_view sprite, int sortingOrder) {
    engine::GameObject& object = Node(parent, std::move(name), pos);
    engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
    // The size lives on the renderer and no RectSize is added, so code that measures objects by
    // RectSize finds none here.
    renderer.sprite = Sprite(sprite);
    renderer.size = size;
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

engine::Text& SceneKit::WorldLabel(engine::GameObject* parent, std::string name,
                                   engine::Vector2 pos, engine::Vector2 size, std::string_view text,
                                   float fontSize, int sortingOrder, engine::Color color) {
    engine::Text& label = Label(parent, std::move(name), pos, size, text, fontSize, color);
    label.sortingOrder = sortingOrder;
    // Scales with the font because world fonts are fractions of a unit: 0.24 gives an outline of
    // about 0.019.
    label.outline = fontSize * 0.08f;
    return label;
}

engine::Vector2 SceneKit::GridSlot(int index, int count, int columns, engine::Vector2 pitch,
                                   engine::Vector2 centre) {
    // Also keeps the divisions below from dividing by zero. The index is not checked against the
    // count.
    if (columns < 1 || count < 1) return centre;
    // A single short row centres on its own items: 2 items in 3 columns sit half a pitch either
    // side. With several rows, a partly filled last row still starts at the left column.
    const int across = std::min(count, columns);
    const int rows = (count + columns - 1) / columns;
    const int column = index % columns;
    const int row = index / columns;
    // Rows go downwards, so y is subtracted. With 5 items, 3 columns, a pitch of 100 and centre 0,
    // item 0 lands at (-100, 50) and item 4 at (0, -50).
    return {
        centre.x + (static_cast<float>(column) - static_cast<float>(across - 1) * 0.5f) * pitch.x,
        centre.y - (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * pitch.y};
}

void SceneKit::Missing(std::string_view what) {
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "icefish: the scene left %.*s unset\n", static_cast<int>(what.size()),
                 what.data());
    std::abort();
}

}  // namespace icefish

#include "engine/DrawList.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectSize.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace engine {
namespace {

bool Shows(const GameObject& object) {
    for (const auto& component : object.components()) {
        const Component* c = component.get();
        if (dynamic_cast<const SpriteRenderer*>(c) != nullptr ||
            dynamic_cast<const Image*>(c) != nullptr || dynamic_cast<const Text*>(c) != nullptr ||
            dynamic_cast<const Slider*>(c) != nullptr ||
            dynamic_cast<const Button*>(c) != nullptr) {
            return true;
        }
    }
    return false;
}

struct Walker {
    std::vector<DrawItem> screen;
    struct WorldItem {
        DrawItem item;
        int order;
        std::size_t sequence;
    };
    std::vector<WorldItem> world;

    void Visit(GameObject& object, DrawSpace space, int order, bool greyed) {
        if (object.destroyed() || !object.activeInHierarchy()) return;
        if (const auto* canvas = object.GetComponent<Canvas>()) {
            space = canvas->worldSpace ? DrawSpace::World : DrawSpace::Screen;
            if (canvas->worldSpace) order = canvas->sortingOrder;
        }
        if (const auto* sprite = object.GetComponent<SpriteRenderer>()) {
            order = sprite->sortingOrder;
        } else if (const auto* text = object.GetComponent<Text>();
                   text != nullptr && space == DrawSpace::World && text->sortingOrder != 0) {
            order = text->sortingOrder;
        }
        if (const auto* button = object.GetComponent<Button>(); button && !button->interactable) {
            greyed = true;
        }
        if (Shows(object)) {
            const DrawItem item{&object, space, greyed};
            if (space == DrawSpace::Screen) {
                screen.push_back(item);
            } else {
                world.push_back({item, order, world.size()});
            }
        }
        for (GameObject* child : object.children()) Visit(*child, space, order, greyed);
    }
};

bool CatchesTaps(const GameObject& object) {
    if (object.GetComponent<Button>() != nullptr) return true;
    const auto* image = object.GetComponent<Image>();
    return image != nullptr && image->raycastTarget;
}

}  // namespace

std::vector<DrawItem> BuildDrawList(const Scene& scene) {
    Walker walker;
    for (GameObject* root : scene.roots()) walker.Visit(*root, DrawSpace::World, 0, false);
    std::stable_sort(
        walker.world.begin(), walker.world.end(),
        [](const Walker::WorldItem& a, const Walker::WorldItem& b) { return a.order < b.order; });
    std::vector<DrawItem> items;
    items.reserve(walker.world.size() + walker.screen.size());
    for (const auto& entry : walker.world) items.push_back(entry.item);
    items.insert(items.end(), walker.screen.begin(), walker.screen.end());
    return items;
}

Rect ObjectRect(const GameObject& object) {
    Vector2 size{0.0f, 0.0f};
    if (const auto* rect = object.GetComponent<RectSize>()) {
        size = rect->size();
    } else if (const auto* sprite = object.GetComponent<SpriteRenderer>()) {
        size = sprite->size;
    }
    const Vector2 scale = object.transform().lossyScale();
    size = {size.x * std::abs(scale.x), size.y * std::abs(scale.y)};
    const Vector3 centre = object.transform().position();
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

GameObject* HitTest(const Scene& scene, Vector2 screenPoint) {
    const Camera* camera = scene.mainCamera();
    if (camera == nullptr) return nullptr;
    const Vector2 onCanvas = Canvas::ScreenToCanvas(*camera, screenPoint);
    const Vector3 inWorld = camera->ScreenToWorldPoint(screenPoint);
    GameObject* owner = scene.input.pointerOwner ? scene.input.pointerOwner() : nullptr;
    if (owner != nullptr && !owner->activeInHierarchy()) owner = nullptr;
    const auto held = [owner](GameObject* hit) {
        if (owner == nullptr || (hit != nullptr && (hit == owner || hit->IsDescendantOf(*owner)))) {
            return hit;
        }
        return owner;
    };
    const std::vector<DrawItem> items = BuildDrawList(scene);
    for (DrawSpace space : {DrawSpace::Screen, DrawSpace::World}) {
        const Vector2 point = space == DrawSpace::Screen ? onCanvas : Vector2{inWorld.x, inWorld.y};
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (it->space != space || !CatchesTaps(*it->object)) continue;
            if (ObjectRect(*it->object).Contains(point)) return held(it->object);
        }
    }
    return held(nullptr);
}

bool Tap(Scene& scene, Vector2 screenPoint) {
    GameObject* hit = HitTest(scene, screenPoint);
    if (hit == nullptr) return false;
    auto* button = hit->GetComponent<Button>();
    return button != nullptr && button->Click();
}

}  // namespace engine

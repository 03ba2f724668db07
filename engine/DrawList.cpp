/*
 * Lists the scene's active objects from back to front and uses that order to find what a tap hits.
 * Build walks the tree with Visit, which hands space, order and greying down from parent to child,
 * then sorts the world items and appends the screen ones. HitTest makes a fresh list, converts the
 * tap to canvas and world units and searches from the front, and Tap clicks the button on the
 * object found.
 */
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

// A button counts even without a picture, since HitTest finds only listed objects.
bool Shows(const GameObject& object) {
    return object.GetComponent<SpriteRenderer>() != nullptr ||
           object.GetComponent<Image>() != nullptr || object.GetComponent<Text>() != nullptr ||
           object.GetComponent<Slider>() != nullptr || object.GetComponent<Button>() != nullptr;
}

// A button that is not interactable still catches the tap and so shields what lies behind it.
bool CatchesTaps(const GameObject& object) {
    if (object.GetComponent<Button>() != nullptr) return true;
    const auto* image = object.GetComponent<Image>();
    return image != nullptr && image->raycastTarget;
}

}  // namespace

void DrawList::Visit(GameObject& object, DrawSpace space, int order, bool greyed) {
    // Returning here leaves out the whole subtree.
    if (object.destroyed() || !object.activeInHierarchy()) return;
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        space = canvas->worldSpace ? DrawSpace::World : DrawSpace::Screen;
        if (canvas->worldSpace) order = canvas->sortingOrder;
    }
    if (const auto* sprite = object.GetComponent<SpriteRenderer>()) {
        // Children inherit this order until they set their own. A sprite's 0 counts as a setting,
        // while a text's 0 means it keeps the inherited order.
        order = sprite->sortingOrder;
    } else if (const auto* text = object.GetComponent<Text>();
               text != nullptr && space == DrawSpace::World && text->sortingOrder != 0) {
        order = text->sortingOrder;
    }
    if (const auto* button = object.GetComponent<Button>(); button && !button->interactable) {
        // Greying is only ever switched on, so an interactable button inside a greyed one stays
        // greyed.
        greyed = true;
    }
    if (Shows(object)) {
        const DrawItem item{&object, space, greyed};
        if (space == DrawSpace::Screen) {
            screen_.push_back(item);
        } else {
            // The size before the push is the item's place in scene order; being unique, it leaves
            // the sort no ties.
            world_.push_back({item, order, world_.size()});
        }
    }
    for (GameObject* child : object.children()) Visit(*child, space, order, greyed);
}

void DrawList::Build(const Scene& scene) {
    items_.clear();
    screen_.clear();
    world_.clear();
    for (GameObject* root : scene.roots()) Visit(*root, DrawSpace::World, 0, false);
    // Drawing order, then scene order: a sort in place, where a stable sort would take a buffer.
    std::sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const WorldItem& entry : world_) items_.push_back(entry.item);
    items_.insert(items_.end(), screen_.begin(), screen_.end());
}

std::vector<DrawItem> BuildDrawList(const Scene& scene) {
    DrawList list;
    list.Build(scene);
    return list.items();
}

Rect ObjectRect(const GameObject& object) {
    Vector2 size{0.0f, 0.0f};
    // RectSize wins over the sprite's size; an object with neither gets an empty box at its
    // position.
    if (const auto* rect = object.GetComponent<RectSize>()) {
        size = rect->size();
    } else if (const auto* sprite = object.GetComponent<SpriteRenderer>()) {
        size = sprite->size;
    }
    const Vector2 scale = object.transform().lossyScale();
    // A mirrored object has a negative scale, which would give a negative width. Size 4 by 2 at
    // (10, 5) with scale (-2, 1) gives an 8 by 2 box from (6, 4).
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
    // A hidden owner must not hold the pointer, or it would swallow every tap.
    if (owner != nullptr && !owner->activeInHierarchy()) owner = nullptr;
    // With an owner, only hits on it or its descendants pass; everything else, a miss included,
    // becomes the owner.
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
            // The first catcher under the point ends the search, so an image with raycastTarget
            // covers the buttons behind it.
            if (ObjectRect(*it->object).Contains(point)) return held(it->object);
        }
    }
    return held(nullptr);
}

bool Tap(Scene& scene, Vector2 screenPoint) {
    GameObject* hit = HitTest(scene, screenPoint);
    if (hit == nullptr) return false;
    // Only the object hit is asked, not its parents: a catching image on a child in front of a
    // button keeps the tap from that button.
    auto* button = hit->GetComponent<Button>();
    return button != nullptr && button->Click();
}

}  // namespace engine

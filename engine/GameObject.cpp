/*
 * Keeps the links of the scene tree, the active state and the components of each node. A node
 * without a parent belongs in the scene's roots_, so SetParent and SetAsLastSibling work on that
 * list or on the parent's children_. activeInHierarchy_ is a stored result that
 * RefreshHierarchyActive pushes down the tree when a node's own flag or parent changes.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectSize.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace engine {

// Only the token's existence matters, not the char in it: destroyed() tests life_ for null.
GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this), life_(std::make_shared<char>(0)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
    const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    // An unchanged result ends the walk, since it is all the children take from this node:
    // switching off a node under an inactive parent touches no child.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (GameObject* child : children_) child->RefreshHierarchyActive();
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ || parent == this) return;
    // Chosen while parent_ still names the old parent.
    auto& from = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    from.erase(std::remove(from.begin(), from.end(), this), from.end());
    parent_ = parent;
    auto& to = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    to.push_back(this);
    RefreshHierarchyActive();
}

void GameObject::SetAsLastSibling() {
    auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->destroyed() || child->name_ != first) continue;
        if (slash == std::string_view::npos) return child;
        // For "Panel/Title" the child Panel is searched for "Title"; if it has none, the loop goes
        // on to the next sibling named Panel.
        if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* up = parent_; up != nullptr; up = up->parent_) {
        path.insert(0, up->name_ + "/");
    }
    return path;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* up = parent_; up != nullptr; up = up->parent_) {
        if (up == &ancestor) return true;
    }
    return false;
}

namespace {

// Keeps the first widget of its type that is added.
template <class T>
void Note(Component& component, T*& slot) {
    if (slot == nullptr) slot = dynamic_cast<T*>(&component);
}

}  // namespace

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    // The move below empties `component` but leaves the object where it is, so `ref` and the
    // widget slots stay good.
    Component& ref = *component;
    components_.push_back(std::move(component));
    Note(ref, widgets_.button);
    Note(ref, widgets_.camera);
    Note(ref, widgets_.canvas);
    Note(ref, widgets_.image);
    Note(ref, widgets_.rect);
    Note(ref, widgets_.slider);
    Note(ref, widgets_.sprite);
    Note(ref, widgets_.text);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&ref)) scene_->Register(*behaviour);
}

}  // namespace engine

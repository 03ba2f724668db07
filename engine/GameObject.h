#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Button;
class Camera;
class Canvas;
class Image;
class RectSize;
class Scene;
class Slider;
class SpriteRenderer;
class Text;

// A node of the scene tree: a name, an active flag, a transform and components.
// Objects are created and destroyed through their Scene.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool destroyed() const { return life_ == nullptr; }
    // A template is never shown itself, only copied (Scene::Instantiate); copies are not
    // templates. Checks of what the player sees leave templates and all under them aside.
    void MarkTemplate() { template_ = true; }
    bool isTemplate() const { return template_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents the object; its local position is kept, not its world position.
    void SetParent(GameObject* parent);
    // Moves the object to the end of its siblings, so it is drawn over them.
    void SetAsLastSibling();
    // Finds a descendant by a relative path such as "Panel/Title".
    GameObject* FindChild(std::string_view path) const;
    // The names from the root down to this object, joined by '/'.
    std::string Path() const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    std::weak_ptr<const void> life() const { return life_; }

private:
    friend class Scene;
    // The widgets that the platform draws and taps look for, found once as they are added: the
    // walk over the scene that every frame makes asks no component for its type.
    struct Widgets {
        Button* button = nullptr;
        Camera* camera = nullptr;
        Canvas* canvas = nullptr;
        Image* image = nullptr;
        RectSize* rect = nullptr;
        Slider* slider = nullptr;
        SpriteRenderer* sprite = nullptr;
        Text* text = nullptr;
    };
    template <class T>
    static constexpr bool kFoundOnAdd =
        std::is_same_v<T, Button> || std::is_same_v<T, Camera> || std::is_same_v<T, Canvas> ||
        std::is_same_v<T, Image> || std::is_same_v<T, RectSize> || std::is_same_v<T, Slider> ||
        std::is_same_v<T, SpriteRenderer> || std::is_same_v<T, Text>;
    template <class T>
    T* FoundWidget() const;

    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshHierarchyActive();

    Scene* scene_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Widgets widgets_;
    std::shared_ptr<const void> life_;
};

// Widgets are final classes, so the first component of the type is the first that is one.
template <class T>
T* GameObject::FoundWidget() const {
    if constexpr (std::is_same_v<T, Button>) return widgets_.button;
    if constexpr (std::is_same_v<T, Camera>) return widgets_.camera;
    if constexpr (std::is_same_v<T, Canvas>) return widgets_.canvas;
    if constexpr (std::is_same_v<T, Image>) return widgets_.image;
    if constexpr (std::is_same_v<T, RectSize>) return widgets_.rect;
    if constexpr (std::is_same_v<T, Slider>) return widgets_.slider;
    if constexpr (std::is_same_v<T, SpriteRenderer>) return widgets_.sprite;
    if constexpr (std::is_same_v<T, Text>) return widgets_.text;
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (kFoundOnAdd<T>) {
        return FoundWidget<T>();
    } else {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (auto* own = GetComponent<T>()) return own;
    for (const GameObject* child : children_) {
        if (auto* found = child->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* CloneMap::Remap(T* original) const {
    if (original == nullptr) return nullptr;
    const GameObject& owner = original->gameObject();
    GameObject* copy = Find(&owner);
    if (copy == nullptr) return original;
    const auto& from = owner.components();
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i].get() == original) return dynamic_cast<T*>(copy->components()[i].get());
    }
    return original;
}

}  // namespace engine

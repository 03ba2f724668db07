#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Analytics.h"
#include "engine/Announcer.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Clipboard.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/SpriteLibrary.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace engine {

class Camera;

// A scene owns a tree of objects and the services its scripts use, and runs the frame loop.
// A thread has one current scene: the one created or ticked last on it; lookups that need
// "the loaded scene" use it.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Services, declared before the objects so that they outlive them.
    Time time;
    Random random;
    Clock clock;
    Log log;
    Settings settings;
    Audio audio;
    Analytics analytics;
    Input input;
    Screen screen;
    Application application;
    SpriteLibrary sprites;
    Tweens tweens;
    Clipboard clipboard;
    Announcer announcer;

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Copies an object with its components and children. The copy keeps the original's local
    // transform under its new parent; its scripts start before their first Update.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Marks the object and its children destroyed at once (handles to them read empty); they
    // are removed at the end of the frame.
    void Destroy(GameObject& object);

    // Finds an object by its full path from a root, such as "Hud/GoldText".
    GameObject* Find(std::string_view path) const;
    // The first object in creation order with this name, shown or not.
    GameObject* FindByName(std::string_view name) const;
    // Every object with this name, in creation order (those destroyed this frame included).
    const std::vector<GameObject*>& ObjectsNamed(std::string_view name) const;
    // The first object, in creation order, whose component is of type T and active in the
    // hierarchy.
    template <class T>
    T* FindObjectOfType() const;
    Camera* mainCamera() const;

    // One frame, in this order:
    //  1. Awake, then Start, of scripts that have not had them and whose object is active;
    //  2. FixedUpdate as many times as the fixed step fits into the time gathered so far;
    //  3. Update of every enabled script whose object is active, in creation order;
    //  4. due delayed calls, then per-frame sequences, then tweens;
    //  5. LateUpdate; then destroyed objects are removed; then the frame-end calls.
    // The platform then calls PreRender and draws.
    void Tick(float deltaTime);
    void PreRender();

    const std::vector<GameObject*>& roots() const { return roots_; }
    // Visits every object, parents before children, in scene order.
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;
    std::size_t objectCount() const { return objects_.size(); }

    static Scene* Current();
    void MakeCurrent();

    void Invoke(Behaviour& owner, std::string_view method, float seconds, std::function<void()> fn);
    void StartSequence(Behaviour& owner, std::function<bool()> step);
    // Calls `fn` at the end of every frame, once all of the frame has run, for as long as the
    // owner's object lives: what must see the whole frame's changes (the save) goes here.
    void AtFrameEnd(Behaviour& owner, std::function<void()> fn);
    std::size_t pendingCalls() const { return calls_.size(); }

private:
    friend class GameObject;

    struct DelayedCall {
        Handle<GameObject> owner;
        double due;
        std::uint64_t order;
        std::string method;
        std::function<void()> fn;
    };
    struct Sequence {
        Handle<GameObject> owner;
        std::function<bool()> step;
    };
    struct FrameEndCall {
        Handle<GameObject> owner;
        std::function<void()> fn;
    };

    void Register(Behaviour& behaviour);
    void StartPending();
    void RunDueCalls();
    void RunSequences();
    void RemoveDestroyed();
    void RunFrameEnd();
    GameObject& CopyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                         std::vector<Component*>& copies);
    template <class Step>
    void ForEachRunning(Step step);

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Objects by name, for the lookups of controls by name, which bots make every frame.
    std::unordered_map<std::string_view, std::vector<GameObject*>> byName_;
    std::vector<GameObject*> roots_;
    std::vector<Behaviour*> behaviours_;  // creation order
    std::vector<Behaviour*> pending_;     // not yet awoken or started
    std::vector<DelayedCall> calls_;
    std::vector<Sequence> sequences_;
    std::vector<FrameEndCall> frameEnd_;
    bool anyDestroyed_ = false;
    double fixedTime_ = 0.0;
    std::uint64_t callOrder_ = 0;
};

template <class T>
T* Scene::FindObjectOfType() const {
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        for (Behaviour* behaviour : behaviours_) {
            if (auto* match = dynamic_cast<T*>(behaviour);
                match != nullptr && !behaviour->gameObject().destroyed() &&
                behaviour->gameObject().activeInHierarchy()) {
                return match;
            }
        }
    } else {
        for (const auto& object : objects_) {
            if (object->destroyed() || !object->activeInHierarchy()) continue;
            if (auto* match = object->GetComponent<T>()) return match;
        }
    }
    return nullptr;
}

}  // namespace engine

#pragma once

#include <functional>
#include <string_view>

#include "engine/Component.h"

namespace engine {

// A script component: the scene calls its steps in the order Scene::Tick writes down.
class Behaviour : public Component {
public:
    // The keep-alive step: once, when the object is first active, before any Start of the frame.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // Called by the platform just before it draws the frame.
    virtual void OnPreRender() {}

    bool enabled = true;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

protected:
    // Calls fn once, `seconds` of game time from now, unless this object is destroyed first.
    // The name says which method the call stands for; it shows in the log when a call is dropped.
    void Invoke(std::string_view method, float seconds, std::function<void()> fn);
    // Runs step once now and then once per frame after Update while it returns true.
    // It waits while this object is inactive and ends when the object is destroyed.
    void StartSequence(std::function<bool()> step);

private:
    friend class Scene;
    bool awoken_ = false;
    bool started_ = false;
};

// Base of the game's scripts: Script<FishPoint> gives FishPoint its copy operation.
template <class Derived>
using Script = Cloneable<Derived, Behaviour>;

// Base of the widgets, which hold state for the platform to draw and take no frame steps.
template <class Derived>
using Widget = Cloneable<Derived, Component>;

}  // namespace engine

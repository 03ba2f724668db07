/*
 * Owns the objects and drives their scripts through each frame. objects_ holds the ownership,
 * while the other object and script lists point into it. Destroy only marks; the memory stays
 * until RemoveDestroyed, late in Tick, so references used earlier in the frame do not dangle.
 * Scripts enter through Register, wait in pending_ until StartPending has run their Awake and
 * Start, and are then reached by the ForEachRunning passes. Delayed calls, sequences and frame-end
 * calls are tied to an owner object by handle.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Camera.h"

namespace engine {
namespace {
thread_local Scene* currentScene = nullptr;
}  // namespace

Scene::Scene() {
    MakeCurrent();
}

Scene::~Scene() {
    // Objects go first, while the services their components may call are still there.
    roots_.clear();
    behaviours_.clear();
    pending_.clear();
    // Closures are released while the objects they may refer to still exist.
    calls_.clear();
    sequences_.clear();
    objects_.clear();
    if (currentScene == this) currentScene = nullptr;
}

Scene* Scene::Current() {
    return currentScene;
}

void Scene::MakeCurrent() {
    currentScene = this;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    objects_.push_back(std::move(object));
    byName_[ref.name()].push_back(&ref);
    roots_.push_back(&ref);
    if (parent != nullptr) ref.SetParent(parent);
    return ref;
}

GameObject& Scene::CopyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                            std::vector<Component*>& copies) {
    GameObject& copy = CreateObject(original.name(), parent);
    map.Add(&original, &copy);
    copy.transform_.localPosition = original.transform_.localPosition;
    copy.transform_.localRotation = original.transform_.localRotation;
    copy.transform_.localScale = original.transform_.localScale;
    // Copies the object's own flag, not the state it inherits from its parents.
    copy.SetActive(original.activeSelf());
    for (const auto& component : original.components()) {
        std::unique_ptr<Component> clone = component->CloneComponent();
        copies.push_back(clone.get());
        copy.AttachComponent(std::move(clone));
    }
    for (const GameObject* child : original.children()) CopyTree(*child, &copy, map, copies);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    std::vector<Component*> copies;
    GameObject& copy = CopyTree(original, parent, map, copies);
    // Runs only once the whole tree is copied, so the map already holds every pair: a script can
    // swap a reference to an object that was copied after it.
    for (Component* component : copies) component->OnCloned(map);
    return copy;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed()) return;
    object.life_.reset();
    anyDestroyed_ = true;
    for (GameObject* child : object.children_) Destroy(*child);
}

GameObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    // For "Hud/GoldText" the root name is "Hud" and "GoldText" goes to FindChild. If one root of
    // that name has no such child, the next is tried.
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->destroyed() || root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* Scene::FindByName(std::string_view name) const {
    for (GameObject* object : ObjectsNamed(name)) {
        if (!object->destroyed()) return object;
    }
    return nullptr;
}

// The reference is to the live list, or to a shared empty one for an unknown name. Creating or
// removing objects can change it, so do not keep it across frames.
const std::vector<GameObject*>& Scene::ObjectsNamed(std::string_view name) const {
    static const std::vector<GameObject*> kNone;
    const auto found = byName_.find(name);
    return found == byName_.end() ? kNone : found->second;
}

Camera* Scene::mainCamera() const {
    for (const auto& object : objects_) {
        if (object->destroyed()) continue;
        if (auto* camera = object->GetComponent<Camera>(); camera != nullptr && camera->isMain) {
            return camera;
        }
    }
    return nullptr;
}

// visit may destroy objects, which only marks them, but must not create any: CreateObject grows
// roots_ during the loop over it.
void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject&)> walk = [&](GameObject& object) {
        if (object.destroyed()) return;
        visit(object);
        for (GameObject* child : object.children()) walk(*child);
    };
    for (GameObject* root : roots_) walk(*root);
}

// The flags are reset so that Awake and Start run for this script even if it was cloned from a
// started one.
void Scene::Register(Behaviour& behaviour) {
    behaviour.awoken_ = false;
    behaviour.started_ = false;
    behaviours_.push_back(&behaviour);
    pending_.push_back(&behaviour);
}

void Scene::StartPending() {
    // Awake and Start may create objects of their own; those start in the same pass.
    while (true) {
        std::vector<Behaviour*> ready;
        std::erase_if(pending_, [&](Behaviour* behaviour) {
            if (behaviour->gameObject().destroyed()) return true;
            // Stays in pending_ and is looked at again on a later pass, so a hidden object's
            // scripts wake when it is first shown.
            if (!behaviour->gameObject().activeInHierarchy()) return false;
            ready.push_back(behaviour);
            return true;
        });
        if (ready.empty()) return;
        // Every Awake of the batch comes before its first Start, so Start can rely on what the
        // others' Awake set up. The destroyed test is repeated since an earlier script may have
        // destroyed this one.
        for (Behaviour* behaviour : ready) {
            if (behaviour->awoken_ || behaviour->gameObject().destroyed()) continue;
            behaviour->awoken_ = true;
            behaviour->Awake();
        }
        for (Behaviour* behaviour : ready) {
            if (behaviour->started_ || behaviour->gameObject().destroyed()) continue;
            behaviour->started_ = true;
            behaviour->Start();
        }
    }
}

template <class Step>
void Scene::ForEachRunning(Step step) {
    // Scripts created during the pass have not started yet and are not reached: the pass only
    // runs up to the count at its beginning.
    const std::size_t count = behaviours_.size();
    // By index, since a script that creates another makes behaviours_ grow. Entries are erased
    // only in RemoveDestroyed, outside the passes, so count stays within the list.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        const GameObject& object = behaviour->gameObject();
        if (!behaviour->started_ || !behaviour->enabled || object.destroyed() ||
            !object.activeInHierarchy()) {
            continue;
        }
        step(*behaviour);
    }
}

void Scene::Tick(float deltaTime) {
    MakeCurrent();
    // The cap also limits how many fixed steps a long stall can cause; a negative delta becomes
    // zero.
    time.deltaTime = std::clamp(deltaTime, 0.0f, Time::kMaxDeltaTime);
    time.time += static_cast<double>(time.deltaTime);
    ++time.frameCount;
    clock.Advance(static_cast<double>(time.deltaTime));

    StartPending();

    time.fixedDeltaTime = Time::kFixedDeltaTime;
    fixedTime_ += static_cast<double>(time.deltaTime);
    constexpr auto kFixedStep = static_cast<double>(Time::kFixedDeltaTime);
    // The remainder carries over: with a step of 0.02 and 0.05 gathered, two passes would run and
    // 0.01 be left.
    while (fixedTime_ >= kFixedStep) {
        fixedTime_ -= kFixedStep;
        ForEachRunning([](Behaviour& behaviour) { behaviour.FixedUpdate(); });
    }

    ForEachRunning([](Behaviour& behaviour) { behaviour.Update(); });

    RunDueCalls();
    RunSequences();
    tweens.Update(time.deltaTime);

    ForEachRunning([](Behaviour& behaviour) { behaviour.LateUpdate(); });
    // Frees objects only when no pass is running, and before the frame-end calls, which then see
    // the tree without them.
    RemoveDestroyed();
    RunFrameEnd();
    input.EndFrame();
}

void Scene::PreRender() {
    ForEachRunning([](Behaviour& behaviour) { behaviour.OnPreRender(); });
}

// The due time counts in clamped scene time. A zero delay asked for in Update still runs this
// frame; one asked for by a due call waits for the next.
void Scene::Invoke(Behaviour& owner, std::string_view method, float seconds,
                   std::function<void()> fn) {
    calls_.push_back({&owner.gameObject(), time.time + static_cast<double>(seconds), callOrder_++,
                      std::string(method), std::move(fn)});
}

// The first step runs at once, and false means finished. RunSequences calls a copy, so a step must
// keep its progress outside captures held by value, or each frame would start from the same state.
void Scene::StartSequence(Behaviour& owner, std::function<bool()> step) {
    if (!step()) return;
    sequences_.push_back({&owner.gameObject(), std::move(step)});
}

void Scene::AtFrameEnd(Behaviour& owner, std::function<void()> fn) {
    frameEnd_.push_back({&owner.gameObject(), std::move(fn)});
}

void Scene::RunFrameEnd() {
    std::erase_if(frameEnd_, [](const FrameEndCall& call) { return !call.owner; });
    for (std::size_t i = 0; i < frameEnd_.size(); ++i) frameEnd_[i].fn();
}

void Scene::RunDueCalls() {
    if (calls_.empty()) return;
    std::vector<DelayedCall> due;
    // Due calls move out first, so a call may Invoke another without disturbing the loop below.
    std::erase_if(calls_, [&](DelayedCall& call) {
        if (call.due > time.time) return false;
        due.push_back(std::move(call));
        return true;
    });
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        // Calls due at 1.1 and 1.2 that come up in the same frame run in that order; equal times
        // follow the order of Invoke.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (DelayedCall& call : due) {
        // Checked just before each call, as an earlier one may have destroyed the owner. An
        // inactive owner is still called.
        if (call.owner) {
            call.fn();
        } else {
            log.Write("delayed call " + call.method + " dropped: its object was destroyed");
        }
    }
}

void Scene::RunSequences() {
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Sequence& sequence = sequences_[i];
        GameObject* owner = sequence.owner.get();
        if (owner == nullptr || !sequence.step) {
            sequence.step = nullptr;
            continue;
        }
        // Paused, not ended, while its object is inactive.
        if (!owner->activeInHierarchy()) continue;
        // The step may start another sequence, which can move this one: run it from a copy.
        auto step = sequence.step;
        // Looked up again by index, as the reference may be stale after the step. Finished entries
        // are only blanked here, so the indices hold until the erase below.
        if (!step()) sequences_[i].step = nullptr;
    }
    std::erase_if(sequences_, [](const Sequence& sequence) { return !sequence.step; });
}

void Scene::RemoveDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    // These tests read the objects themselves, so the lists are thinned before the last line frees
    // anything.
    std::erase_if(behaviours_, [](Behaviour* b) { return b->gameObject().destroyed(); });
    std::erase_if(pending_, [](Behaviour* b) { return b->gameObject().destroyed(); });
    std::erase_if(roots_, [](GameObject* root) { return root->destroyed(); });
    for (const auto& object : objects_) {
        if (object->destroyed() || object->children_.empty()) continue;
        std::erase_if(object->children_, [](GameObject* child) { return child->destroyed(); });
    }
    for (const auto& object : objects_) {
        if (!object->destroyed()) continue;
        const auto named = byName_.find(object->name());
        std::erase(named->second, object.get());
        if (named->second.empty()) byName_.erase(named);
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
}

}  // namespace engine

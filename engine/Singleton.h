#pragma once

#include "engine/Handle.h"
#include "engine/Scene.h"

namespace engine {

// The single-instance pattern of a scene's managers: a script class with one live instance that
// everyone reaches through Instance(). The reference is thread-local, so scenes on different
// threads keep apart.
template <class T>
class Singleton {
public:
    // The instance, found in the current scene on first use. While there is none, every
    // access writes "no Singleton obj" to the log and returns null.
    static T* Instance() {
        Scene* scene = Scene::Current();
        if (!_instance && scene != nullptr) _instance = scene->template FindObjectOfType<T>();
        if (!_instance && scene != nullptr) scene->log.Write("no Singleton obj");
        return _instance.get();
    }

    // The keep-alive step: the first object of the class becomes the instance and a later one
    // destroys its own object. Returns false for the one that destroyed itself. (There is one
    // scene per run, so surviving scene loads needs nothing more.)
    static bool KeepAlive(T& self) {
        if (!_instance) {
            _instance = &self;
            return true;
        }
        if (_instance.get() != &self) {
            self.scene().Destroy(self.gameObject());
            return false;
        }
        return true;
    }

private:
    static inline thread_local Handle<T> _instance;
};

}  // namespace engine

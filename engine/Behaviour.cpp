/*
 * Hands a script's delayed calls and sequences to the scene, with the script as their owner.
 */
#include "engine/Behaviour.h"

#include "engine/Scene.h"

namespace engine {

void Behaviour::Invoke(std::string_view method, float seconds, std::function<void()> fn) {
    scene().Invoke(*this, method, seconds, std::move(fn));
}

void Behaviour::StartSequence(std::function<bool()> step) {
    scene().StartSequence(*this, std::move(step));
}

}  // namespace engine

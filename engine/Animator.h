#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"

namespace engine {

// An animation controller's named true/false parameters; scene scripts play what they mean.
class Animator final : public Widget<Animator> {
public:
    void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool GetBool(std::string_view name) const {
        const auto found = bools_.find(name);
        return found != bools_.end() && found->second;
    }

private:
    std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace engine

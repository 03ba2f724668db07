/*
 * Keeps sprite recipes in a growing list whose index is the sprite id, with a map from name to id
 * beside it.
 */
#include "engine/SpriteLibrary.h"

#include <stdexcept>

namespace engine {

SpriteLibrary::SpriteLibrary() {
    // Takes index 0, so the first added sprite gets id 1 and 0 stays free to mean no sprite.
    recipes_.push_back({"none", 0, 0, 0, {}});
}

SpriteId SpriteLibrary::Add(SpriteRecipe recipe) {
    if (byName_.count(recipe.name) != 0) {
        throw std::logic_error("sprite registered twice: " + recipe.name);
    }
    const auto id = static_cast<SpriteId>(recipes_.size());
    // The map copies the name here, before the recipe is moved from on the next line.
    byName_.emplace(recipe.name, id);
    recipes_.push_back(std::move(recipe));
    return id;
}

SpriteId SpriteLibrary::Find(std::string_view name) const {
    const auto found = byName_.find(std::string(name));
    return found == byName_.end() ? 0 : found->second;
}

const SpriteRecipe& SpriteLibrary::Get(SpriteId id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= recipes_.size()) {
        throw std::out_of_range("no sprite " + std::to_string(id));
    }
    return recipes_[static_cast<std::size_t>(id)];
}

}  // namespace engine

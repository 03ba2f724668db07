#pragma once

#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "rewards/RoulettePieceData.h"

namespace icefish {

// The view of one wheel segment: its picture and its text.
class RoulettePiece final : public engine::Script<RoulettePiece> {
public:
    engine::Image* imageIcon = nullptr;
    engine::Text* textDescription = nullptr;

    void Setup(const RoulettePieceData& pieceData);
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace icefish

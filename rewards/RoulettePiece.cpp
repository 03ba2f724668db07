/*
 * Fills one wheel segment with its icon and text.
 */
#include "rewards/RoulettePiece.h"

#include "engine/GameObject.h"

namespace icefish {

void RoulettePiece::Setup(const RoulettePieceData& pieceData) {
    if (imageIcon != nullptr) imageIcon->sprite = pieceData.icon;
    if (textDescription != nullptr) textDescription->SetText(pieceData.description);
}

// Points the copy at its own image and text; otherwise Setup would write to the template's.
void RoulettePiece::OnCloned(const engine::CloneMap& map) {
    imageIcon = map.Remap(imageIcon);
    textDescription = map.Remap(textDescription);
}

}  // namespace icefish

#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "rewards/RoulettePieceData.h"

namespace icefish {

// The prize wheel: lays out its segments, draws a weighted result and turns so that it stops
// on it, then hands the segment to whoever asked for the spin.
class Roulette final : public engine::Script<Roulette> {
public:
    using SpinAction = std::function<void(const RoulettePieceData&)>;

    engine::GameObject* piecePrefab = nullptr;
    engine::GameObject* linePrefab = nullptr;
    engine::GameObject* pieceParent = nullptr;
    engine::GameObject* lineParent = nullptr;
    std::vector<RoulettePieceData> roulettePieceData;
    int spinDuration = 3;
    engine::GameObject* spinningRoulette = nullptr;
    engine::Ease spinningCurve = engine::Ease::OutQuart;
    float pieceAngle = 0.0f;
    float halfPieceAngle = 0.0f;
    float halfPieceAngleWithPaddings = 0.0f;
    int accumulatedWeight = 0;
    bool isSpinning = false;
    int selectedIndex = 0;

    void Awake() override;
    void Spin(SpinAction action);

    int GetRandomIndex();

private:
    void SpawnPieces();
    void CalculateWeightsAndIndices();
};

}  // namespace icefish

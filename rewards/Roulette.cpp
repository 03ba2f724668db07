/*
 * Builds the wheel in Awake, then serves spins. Awake sets the angles first because SpawnPieces
 * places the pieces by them, and the weights built last are what GetRandomIndex draws from. Spin
 * picks the result before the wheel moves, so selectedIndex can be read as soon as a spin has
 * started; the sequence then only turns the wheel there and hands over the segment.
 */
#include "rewards/Roulette.h"

#include <cmath>
#include <memory>

#include "engine/Scene.h"
#include "rewards/RoulettePiece.h"

namespace icefish {

void Roulette::Awake() {
    const int n = static_cast<int>(roulettePieceData.size());
    pieceAngle = n > 0 ? static_cast<float>(360 / n) : 360.0f;
    halfPieceAngle = pieceAngle * 0.5f;
    // A quarter of the half is kept free so that the wheel stops clear of the lines: six segments
    // give 60, 30 and 22.5 degrees.
    halfPieceAngleWithPaddings = halfPieceAngle - halfPieceAngle * 0.25f;
    SpawnPieces();
    CalculateWeightsAndIndices();
}

void Roulette::SpawnPieces() {
    for (std::size_t i = 0; i < roulettePieceData.size(); ++i) {
        const float turn = pieceAngle * static_cast<float>(i);
        // Segments run clockwise from the top, where the pointer is.
        if (piecePrefab != nullptr && pieceParent != nullptr) {
            engine::GameObject& piece = scene().Instantiate(*piecePrefab, pieceParent);
            piece.SetActive(true);
            piece.transform().localPosition = {};
            piece.transform().localRotation = -turn;
            if (auto* view = piece.GetComponent<RoulettePiece>()) view->Setup(roulettePieceData[i]);
        }
        if (linePrefab != nullptr && lineParent != nullptr) {
            engine::GameObject& line = scene().Instantiate(*linePrefab, lineParent);
            line.SetActive(true);
            line.transform().localPosition = {};
            // Half a segment on from the piece's centre, on its border with the next one.
            line.transform().localRotation = -(halfPieceAngle + turn);
        }
    }
}

void Roulette::CalculateWeightsAndIndices() {
    for (std::size_t i = 0; i < roulettePieceData.size(); ++i) {
        RoulettePieceData& piece = roulettePieceData[i];
        piece.index = static_cast<int>(i);
        // A segment always keeps some chance.
        if (piece.chance <= 0) piece.chance = 1;
        // Chances 10, 20 and 5 become weights 10, 30 and 35. The sum is not reset here, so a
        // second run would add to the first.
        accumulatedWeight += piece.chance;
        piece.weight = accumulatedWeight;
    }
}

int Roulette::GetRandomIndex() {
    const int r = scene().random.Range(0, accumulatedWeight);
    for (std::size_t i = 0; i < roulettePieceData.size(); ++i) {
        // The comparison is strict: with weights 10, 30 and 35, draws 0 to 9 pick the first
        // segment and 10 picks the second.
        if (roulettePieceData[i].weight > r) return static_cast<int>(i);
    }
    return 0;
}

void Roulette::Spin(SpinAction action) {
    if (isSpinning || roulettePieceData.empty()) return;
    selectedIndex = GetRandomIndex();
    const float centre = pieceAngle * static_cast<float>(selectedIndex);
    // Segment 2 of six gives 97.5 to 142.5. For segment 0 fmod keeps the sign, giving -22.5 to
    // 22.5, so lo stays below hi.
    const float lo = std::fmod(centre - halfPieceAngleWithPaddings, 360.0f);
    const float hi = std::fmod(centre + halfPieceAngleWithPaddings, 360.0f);
    const float stopAngle = scene().random.Range(lo, hi);
    // Two full turns for every second of the spin.
    const float endAngle = stopAngle + static_cast<float>(spinDuration) * 720.0f;
    isSpinning = true;

    // The sequence's step is copied from frame to frame, so its clock lives outside it.
    struct SpinClock {
        float elapsed = 0.0f;
        float progress = 0.0f;
    };
    auto clock = std::make_shared<SpinClock>();
    StartSequence([this, endAngle, action = std::move(action), clock] {
        // Ends one step after the final angle was set. isSpinning drops first, so the callback may
        // ask for another spin.
        if (clock->progress >= 1.0f) {
            isSpinning = false;
            if (action) action(roulettePieceData[static_cast<std::size_t>(selectedIndex)]);
            return false;
        }
        clock->elapsed += scene().time.deltaTime;
        // A duration of 0 goes straight to the end instead of dividing by zero.
        clock->progress =
            spinDuration > 0 ? clock->elapsed / static_cast<float>(spinDuration) : 1.0f;
        const float turned =
            engine::Clamp01(engine::Evaluate(spinningCurve, engine::Clamp01(clock->progress)));
        if (spinningRoulette != nullptr) {
            spinningRoulette->transform().localRotation = turned * endAngle;
        }
        return true;
    });
}

}  // namespace icefish

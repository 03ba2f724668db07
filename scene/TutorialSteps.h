#pragma once

#include <array>

namespace icefish {

// Where a tutorial arrow sits around its control, pointing at it.
enum class ArrowSide { Above, Below, Right };

// The tutorial's steps, once: the control each step points at, and the line of guidance by its
// arrow. The scene puts the arrows on these controls and the layout audit plays them. The arrows
// keep clear of the texts next to their controls ("Hire to start fishing", the box capacity, the
// title of the employee choice).
struct TutorialStep {
    const char* target;
    const char* guidance;
    ArrowSide side;
};
inline constexpr std::array<TutorialStep, 11> kTutorialSteps{{
    {"GetFish0", "Collect the catch", ArrowSide::Above},
    {"ClickStoreMenu", "Open your storage", ArrowSide::Above},
    {"ClickBox1", "Tap the first box", ArrowSide::Below},
    {"SellFish", "Sell the fish", ArrowSide::Above},
    {"ClickGuest0", "Serve the guest", ArrowSide::Right},
    {"ClickStoreMenu", "Close the storage", ArrowSide::Above},
    {"OpenHole1", "Open a new hole", ArrowSide::Above},
    {"ClickEmplMenu", "Meet your staff", ArrowSide::Above},
    {"GetEmplIce2", "Hire a helper", ArrowSide::Right},
    {"ClickHole1", "Tap the new hole", ArrowSide::Above},
    {"SelectEmpl2", "Send them fishing", ArrowSide::Below},
}};

}  // namespace icefish

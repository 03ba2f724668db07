#pragma once

#include <array>

namespace icefish {

// Where a tutorial arrow sits around its control, pointing at it.
enum class ArrowSide { Above, Below, Right, Left };

// The tutorial's steps, once: the control each step points at, and the line of guidance by its
// arrow. The scene puts the arrows on these controls and the layout audit plays them. An arrow and
// its line cross no other picture or control: where a window's contents leave no room beside
// the arrow (the grid of boxes), the line takes the window's title bar while the step runs.
struct TutorialStep {
    const char* target;  // a control's name, or "Window/Control" where the name repeats
    const char* guidance;
    ArrowSide side;
    bool lineInTitle = false;
};
inline constexpr std::array<TutorialStep, 11> kTutorialSteps{{
    {"GetFish0", "Collect the catch", ArrowSide::Below},
    {"ClickStoreMenu", "Open your storage", ArrowSide::Above},
    {"ClickBox1", "Tap the first box", ArrowSide::Above, true},
    {"SellFish", "Sell the fish", ArrowSide::Left, true},
    {"ClickGuest0", "Serve the guest", ArrowSide::Right, true},
    {"StoreMenu/ClosePopup", "Close the storage", ArrowSide::Left, true},
    {"OpenHole1", "Open a new hole", ArrowSide::Below},
    {"ClickEmplMenu", "Meet your staff", ArrowSide::Above},
    {"GetEmplIce2", "Hire a helper", ArrowSide::Right},
    {"ClickHole1", "Tap the new hole", ArrowSide::Below},
    {"SelectEmpl2", "Send them fishing", ArrowSide::Below},
}};

}  // namespace icefish

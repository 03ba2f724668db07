#include "ui/FollowSlider.h"

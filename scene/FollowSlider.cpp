#include "scene/FollowSlider.h"

#include "scene/ShowWhen.h"

#include "ui/ShowWhen.h"

#include "ui/TextWhen.h"

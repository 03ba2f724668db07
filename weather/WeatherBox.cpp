#include "weather/WeatherBox.h"

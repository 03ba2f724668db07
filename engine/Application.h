#pragma once

#include <filesystem>
#include <string>

namespace engine {

// How the device's culture writes numbers.
struct NumberFormat {
    std::string decimalPoint = ".";
    std::string groupSeparator = ",";
};

// Facts about the running application.
struct Application {
    int targetFrameRate = -1;  // -1: the platform's default
    int vSyncCount = 1;        // 0: vertical sync off
    std::filesystem::path persistentDataPath;
    std::string version = "0.0.0";
    NumberFormat numberFormat;
    bool quitRequested = false;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace icefish {

struct SimCommandOptions {
    std::string bot = "greedy";
    double hours = 1.0;
    int runs = 1;
    std::uint64_t seed = 1;
    std::filesystem::path csv;
    std::filesystem::path plot;
    // Where the runs keep their saves; a temporary folder when empty.
    std::optional<std::filesystem::path> dataDir;
};

// `icefish sim`: plays the runs on every core, shows the progress on a terminal and prints the
// report. Returns the exit code.
int RunSimCommand(const SimCommandOptions& options);

}  // namespace icefish

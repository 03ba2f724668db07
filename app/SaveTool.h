#pragma once

#include <filesystem>

namespace icefish {

// The "icefish save ..." commands. Each returns the process exit code.
int SaveShow(const std::filesystem::path& dataDir);
int SaveCheck(const std::filesystem::path& dataDir);
int SaveExport(const std::filesystem::path& dataDir, const std::filesystem::path& file);
int SaveImport(const std::filesystem::path& dataDir, const std::filesystem::path& file);

}  // namespace icefish

#pragma once

#include <filesystem>

namespace icefish {

// The "icefish save ..." commands. Each returns the process exit code.
int SaveShow(const std::filesystem::path& dataDir);
int SaveCheck(const std::filesystem::path& dataDir);
int SaveExport(const std::filesystem::path& dataDir, const std::filesystem::path& file);
int SaveImport(const std::filesystem::path& dataDir, const std::filesystem::path& file);
// Lists the backups, newest first and numbered from 1, with their time, level and gold.
int SaveListBackups(const std::filesystem::path& dataDir);
// Replaces the save with backup `number` of that list, once it has been validated; the current
// save is kept as a backup first.
int SaveRestore(const std::filesystem::path& dataDir, int number);

}  // namespace icefish

#include "core/SaveBackups.h"

#include <ctime>
#include <string>
#include <system_error>

#include "engine/Files.h"

namespace icefish {

SaveBackups::SaveBackups(std::filesystem::path dataFolder)
    : folder_(std::move(dataFolder) / "backups") {}

std::optional<std::filesystem::path> SaveBackups::Keep(std::string_view fileText) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return std::nullopt;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = folder_ / (std::string("playerData-") + stamp + ".json");
    for (int n = 2; std::filesystem::exists(path); ++n) {
        path = folder_ / (std::string("playerData-") + stamp + "-" + std::to_string(n) + ".json");
    }
    if (!engine::WriteFileAtomic(path, fileText)) return std::nullopt;
    return path;
}

}  // namespace icefish

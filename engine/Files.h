#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads a whole file; nothing when it is missing, unreadable or larger than maxBytes.
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::size_t maxBytes = 16u << 20);

// Writes the bytes to "<path>.tmp" and renames that over the path, so a reader sees either the
// old or the new content, never a torn file. Returns false (and leaves the old file) on failure.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

}  // namespace engine

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kMaxReadBytes = 16u << 20;

// Reads an open descriptor to its end; nothing when a read fails or the bytes pass maxBytes.
// `failure`, when given, receives why: the errno of the failed call, or EFBIG for too many bytes.
std::optional<std::string> ReadAll(int fd, std::size_t maxBytes = kMaxReadBytes,
                                   int* failure = nullptr);
// Reads a whole file; nothing when it is missing (ENOENT), unreadable or larger than maxBytes.
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::size_t maxBytes = kMaxReadBytes, int* failure = nullptr);

// Writes the bytes to "<path>.tmp" and renames that over the path, so a reader sees either the
// old or the new content, never a torn file. Returns false (and leaves the old file) on failure.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

}  // namespace engine

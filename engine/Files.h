#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

inline constexpr std::size_t kMaxReadBytes = 16u << 20;

// The failure a read gives for a name that holds something other than a regular file or a folder
// (a FIFO, a device, a socket; for ReadOwnFile also a symbolic link). Every other failure is an
// errno, EISDIR for a folder.
inline constexpr int kNotRegularFile = -1;
// What a read's failure means, for a message.
std::string ReadFailureText(int failure);

// Writes all of `bytes` to an open descriptor, through interrupted and partial writes. Returns 0,
// or the errno of the write that failed (ENOSPC for one that wrote nothing).
int WriteAll(int fd, std::string_view bytes);

// Reads an open descriptor to its end; nothing when a read fails or the bytes pass maxBytes.
// `failure`, when given, receives why: the errno of the failed call, or EFBIG for too many bytes.
std::optional<std::string> ReadAll(int fd, std::size_t maxBytes = kMaxReadBytes,
                                   int* failure = nullptr);
// Reads a whole regular file (following links); nothing when it is missing (ENOENT), unreadable,
// not a regular file or larger than maxBytes. It never waits: a FIFO is refused, not read.
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::size_t maxBytes = kMaxReadBytes, int* failure = nullptr);
// The same for a file of the game's own folder, where anyone may have planted something: a
// symbolic link is not followed but refused like any other file that is not regular.
std::optional<std::string> ReadOwnFile(const std::filesystem::path& path,
                                       std::size_t maxBytes = kMaxReadBytes,
                                       int* failure = nullptr);

// Replaces the file's content durably and without writing through anything planted (see
// FileReplacer). Returns why it failed; the old file then stands.
std::optional<std::string> ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// Opens a file of the game's own folder to append to (or, with `truncate`, to begin again),
// creating it if needed: never through a link, never waiting, and only a regular file. Returns
// the descriptor, or -1.
int OpenOwnFileToAppend(const std::filesystem::path& path, bool truncate = false);

// Renames a file the game will not use (a damaged save or settings file) to a name beside it
// that nothing holds yet, "<path>.bad-<local time>" with "-2", "-3" ... after it when needed,
// so that its bytes are kept and never overwritten. Returns the new name, or sets `error`.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::error_code& error);

// What holds a name, for messages: "a regular file", "a symbolic link", "a FIFO", "a folder",
// "a device", "a socket", or "nothing".
std::string KindOfFile(const std::filesystem::path& path);

}  // namespace engine

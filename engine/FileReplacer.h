#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file's whole content so that neither a killed process nor a power cut leaves it torn
// or empty. The bytes go into a temp file of their own beside the file and are flushed to the
// disk; only then does a rename put them in the file's place, and the folder is flushed after it
// so the rename itself is on the disk. A reader sees the old content or the new, never a mix.
//
// Nothing someone else put in the folder is written through: every write makes a new temp file
// ("<name>.tmp-<pid>-<n>"), created exclusively and never through a link, and a name held by
// anything but a regular file (a FIFO, a device, a link) is never renamed over.
//
// Replace allocates nothing once made, so it can run at the end of every frame.
class FileReplacer {
public:
    explicit FileReplacer(std::filesystem::path target);

    const std::filesystem::path& target() const { return target_; }

    // Writes `bytes` as the file's new content. Returns why it failed; the file is then as it
    // was, and no temp file is left.
    std::optional<std::string> Replace(std::string_view bytes);

    // Whether `name` is a temp file name of the file named `targetName`: what a run killed in a
    // write leaves ("<target>.tmp-<pid>-<n>", and the "<target>.tmp" and "<target>.tmp-<pid>" of
    // earlier versions).
    static bool IsTempName(std::string_view name, std::string_view targetName);

private:
    // Puts the written temp file in the target's place: 0, an errno, or kNotRegularFile when
    // what holds the name is not a regular file (it is left there).
    int PutInPlace();

    std::filesystem::path target_;
    std::filesystem::path folder_;
    std::string temp_;  // the temp file's name, rewritten in place for each write
    pid_t pid_;
    std::uint64_t written_ = 0;  // the temp files made so far: each write's name is new
};

}  // namespace engine

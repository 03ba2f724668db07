#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace icefish {

// The game's log file in the data folder. It never grows past its limit: when a line would take
// it over, the file is renamed to NAME.1 (replacing the one before) and a new file is begun, at
// start-up and while the game runs alike. Neither name is ever written through a link someone
// planted or waited on as a FIFO: the log then goes without its file.
class LogFile {
public:
    static constexpr std::uintmax_t kDefaultLimit = 4u << 20;

    // Opens the file for appending; a file that cannot be opened leaves the log without it.
    explicit LogFile(std::filesystem::path path, std::uintmax_t limit = kDefaultLimit);

    bool isOpen() const { return file_ != nullptr; }
    // Appends the line and a line feed, and flushes, so a crash loses nothing written.
    void Write(std::string_view line);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    void Open(bool truncate);
    void Rotate();

    std::filesystem::path path_;
    std::uintmax_t limit_;
    std::uintmax_t size_ = 0;
    std::unique_ptr<std::FILE, FileCloser> file_;
};

}  // namespace icefish

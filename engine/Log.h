#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// From the least to the most urgent. Debug is for traces (every tap, every window change), Info
// for what a run did (start-up, a new day), Warning for what went wrong and was worked around
// (a refused save, no sound device), Error for what could not be done at all.
enum class LogLevel { Debug, Info, Warning, Error };

// The engine log: free-text diagnostics. It keeps the latest lines for tests to read and hands
// every line to its sinks (the log file in the data folder and the terminal, set up by the app;
// each sink chooses the levels it shows).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void Write(std::string_view line, LogLevel level = LogLevel::Info);
    void Debug(std::string_view line) { Write(line, LogLevel::Debug); }
    void Warning(std::string_view line) { Write(line, LogLevel::Warning); }
    void Error(std::string_view line) { Write(line, LogLevel::Error); }

    void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    // "debug", "info", "warning" or "error".
    static const char* LevelName(LogLevel level);

    const std::deque<std::string>& lines() const { return lines_; }
    // How many kept lines contain the text.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { lines_.clear(); }

    static constexpr std::size_t kKeptLines = 512;

private:
    std::deque<std::string> lines_;
    std::vector<Sink> sinks_;
};

}  // namespace engine

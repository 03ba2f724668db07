/*
 * Keeps the latest lines, at most kKeptLines, and hands each new one with its level to the sinks
 * in order.
 */
#include "engine/Log.h"

namespace engine {

void Log::Write(std::string_view line, LogLevel level) {
    if (lines_.size() == kKeptLines) lines_.pop_front();
    lines_.emplace_back(line);
    for (const Sink& sink : sinks_) sink(level, line);
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            break;
    }
    return "error";
}

int Log::Count(std::string_view text) const {
    int count = 0;
    for (const std::string& line : lines_) {
        // A line counts once however often it holds the text; lines already dropped are not
        // counted.
        if (line.find(text) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace engine

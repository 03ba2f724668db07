#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Analytics.h"

namespace engine {

// Appends each event as one JSON line {"event": ..., "time": ..., "params": {...}} to a file.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    JsonLinesAnalyticsSink(std::filesystem::path file, std::function<std::string()> now);

    // Available when the file can be opened for appending.
    DependencyStatus CheckDependencies() override;
    void Send(std::string_view event, std::span<const AnalyticsParameter> parameters) override;

private:
    std::filesystem::path file_;
    std::function<std::string()> now_;
};

}  // namespace engine
